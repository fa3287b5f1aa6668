// app/TemporaryHomeScene.h: TEMPORARY stand-in for the screens not built yet (the room screen, the level
// screen).
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

/// TEMPORARY: a plain screen that says which screen will stand here. The loading scene leads here for
/// LAYER_HOME and LAYER_HOME_AFTER_LEVEL until the room screen (RoomLayer::scene) exists, and for
/// LAYER_GAME until the level screen (GamePlayScene::createScene) exists. Remove it with the last of them.
class TemporaryHomeScene : public engine::Layer {
public:
    static constexpr const char* kHomeText = "Home screen coming soon";
    static constexpr const char* kLevelText = "Level screen coming soon";
    static constexpr const char* kFontFile = "fonts/Cooper Black.ttf";

    /// A new scene holding a TemporaryHomeScene layer that shows `text`.
    static engine::Scene* createScene(const std::string& text);
    static TemporaryHomeScene* create(const std::string& text);

    const std::string& getText() const { return _text; }
    const char* kindName() const override { return "TemporaryHomeScene"; }

protected:
    TemporaryHomeScene() = default;
    bool initWithText(const std::string& text);

private:
    std::string _text;
};
