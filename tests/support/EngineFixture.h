// The shared test fixture: one engine reset between tests, frame steps, and a running scene.
#pragma once

#include <gtest/gtest.h>

#include "engine/action/ActionManager.h"
#include "engine/core/Ref.h"
#include "engine/director/Shutdown.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

namespace test_support {

/// The engine's teardown between tests (engine::shutdown, in its written order). Parsed layouts, sprite
/// frames, textures and fonts stay loaded: they hold no state of a test, and the fixtures that use them
/// load what they need in their set-up.
inline void resetEngine() { engine::shutdown(engine::ShutdownScope::KeepCaches); }

/// One frame of `dt` seconds as the director runs it, without drawing: the scheduler, then the actions.
inline void stepFrame(float dt = 1 / 60.f) {
    engine::Scheduler::instance().tick(dt);
    engine::ActionManager::instance().update(dt);
}
/// `count` frames of `dt` seconds each.
inline void stepFrames(int count, float dt = 1 / 60.f) {
    for (int i = 0; i < count; ++i) stepFrame(dt);
}
/// Frames of 1/60 s until `seconds` of game time have passed.
inline void stepSeconds(float seconds) { stepFrames(int(seconds * 60 + 0.5f)); }

/// A scene that has entered (transition finished) without the director, for tests that put nodes in a
/// running scene and step frames by hand. Exits and is cleaned up after the test, then the engine is reset.
class RunningSceneTest : public ::testing::Test {
protected:
    void SetUp() override { enterScene(); }
    void TearDown() override {
        exitScene();
        resetEngine();
    }

    void enterScene() {
        _scene = engine::Scene::create();
        _scene->onEnter();
        _scene->onEnterTransitionDidFinish();
    }
    /// Exits the scene (unless a test already did), cleans it up and lets it go.
    void exitScene() {
        if (!_scene) return;
        if (_scene->isRunning()) _scene->onExit();
        _scene->cleanup();
        _scene.reset();
    }

    static void frame(float dt = 1 / 60.f) { stepFrame(dt); }
    static void frames(int count, float dt = 1 / 60.f) { stepFrames(count, dt); }

    engine::RefPtr<engine::Scene> _scene;
};

}  // namespace test_support
