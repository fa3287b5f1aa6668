// app/StartScene.h: the title scene: a looping animated layout with a play button and the exit prompt.
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Widget;
}  // namespace engine

/// The first scene. Its layout "scene/StartScene.csb" loops its timeline; "btn_play" plays the click
/// animation and then fades in 1 s to the loading scene for the home screen. Once its entering transition
/// has ended, the back key (escape or backspace, released) asks the Java side for its exit prompt; the
/// scene never closes by itself.
class StartScene : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "scene/StartScene.csb";
    static constexpr const char* kPlayButton = "btn_play";
    static constexpr float kFadeSeconds = 1.0f;

    /// A new scene holding a new StartScene layer.
    static engine::Scene* createScene();
    /// Autoreleased; nullptr when set-up fails.
    static StartScene* create();

    void onEnterTransitionDidFinish() override;
    const char* kindName() const override { return "StartScene"; }

protected:
    StartScene() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void bindPlayButton(engine::Node* layout);

    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
};
