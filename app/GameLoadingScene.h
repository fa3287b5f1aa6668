// app/GameLoadingScene.h: the loading scene between the big screens: a fixed layout for 1.5 s, then a fade
// on.
#pragma once

#include "app/LayerId.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

/// Shows "Dwellcraft/roomUIs/LoadingScene_0.csb" while it adds up frame time; once 1.5 s have passed it
/// stores the home indices (GameData::home_save), builds the screen named by its LAYER_ID and fades to it
/// through black in 0.5 s, once. Callers run its scene with their own transition (a 1 s fade).
class GameLoadingScene : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "Dwellcraft/roomUIs/LoadingScene_0.csb";
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.5f;

    /// A new scene holding a loading layer that leads to `destination`.
    static engine::Scene* createScene(LAYER_ID destination);
    /// Autoreleased; nullptr when set-up fails.
    static GameLoadingScene* create();

    /// The destination screen, built now: the level screen for LAYER_GAME, the home screen for LAYER_HOME
    /// and LAYER_HOME_AFTER_LEVEL, the title scene for LAYER_START and for any value without a screen.
    static engine::Scene* createDestinationScene(LAYER_ID destination);
    /// The destination scene without a transition; none for LAYER_START. Nothing calls it.
    engine::Scene* onLoadFinish() const;

    void update(float dt) override;

    LAYER_ID getDestination() const { return _destination; }
    float getElapsed() const { return _elapsed; }
    /// True once the destination was handed to the director.
    bool isDone() const { return _done; }
    engine::Node* getLayout() const { return _layout; }
    const char* kindName() const override { return "GameLoadingScene"; }

protected:
    GameLoadingScene() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    LAYER_ID _destination = LAYER_HOME;
    engine::Node* _layout = nullptr;  // a child
    float _elapsed = 0;
    bool _done = false;
};
