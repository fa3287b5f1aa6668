// A running scene with touch taps and frame steps, for widget tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/action/ActionManager.h"
#include "engine/core/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

// Each test runs on a scene of its own that SetUp has already entered, so widgets can be added and
// touched at once. Input goes down one path: tap calls drag, drag calls touch, and touch hands the
// event to the dispatcher with the scene as its root. The dispatcher, scheduler and action manager
// are shared by the whole process, so TearDown leaves and cleans up the scene first, then resets
// them and drains the release pool last.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _scene = engine::Scene::create();
        _scene->onEnter();
        _scene->onEnterTransitionDidFinish();
    }
    void TearDown() override {
        // A test may have left the scene itself, and onExit must not run twice.
        if (_scene->isRunning()) _scene->onExit();
        _scene->cleanup();
        _scene.reset();
        engine::ActionManager::instance().reset();
        engine::Scheduler::instance().reset();
        engine::EventDispatcher::instance().reset();
        engine::ReleasePool::drain();
    }

    void touch(engine::TouchPhase phase, engine::Vec2 location, int id = 0) {
        engine::EventDispatcher::instance().dispatchTouch(_scene.get(), phase, id, location);
    }
    // Sends Began, Moved and Ended, all at the same point.
    void tap(engine::Vec2 location) { drag({location, location}); }
    /// A touch that begins at the first point, moves through the others and ends at the last.
    void drag(std::initializer_list<engine::Vec2> points) {
        // The list needs at least one point, because the first is read without a check.
        const engine::Vec2* point = points.begin();
        touch(engine::TouchPhase::Began, *point);
        for (++point; point != points.end(); ++point) touch(engine::TouchPhase::Moved, *point);
        touch(engine::TouchPhase::Ended, *(points.end() - 1));
    }
    static void frames(int count, float dt = 1 / 60.f) {
        for (int i = 0; i < count; ++i) {
            engine::Scheduler::instance().tick(dt);
            engine::ActionManager::instance().update(dt);
        }
    }

    engine::RefPtr<engine::Scene> _scene;
};
