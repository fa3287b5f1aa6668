// A running scene and a frame step (scheduler, then actions), as the director runs them.
#pragma once

#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

// Gives each test a scene that has already entered, so nodes added to it run at once. Time passes
// only through frame() and frames(), and drawing happens only in draw(), which visits the scene
// with a recording renderer. The scheduler, action manager and event dispatcher are shared by the
// whole process, so they are reset after each test.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _scene = engine::Scene::create();
        _scene->onEnter();
        _scene->onEnterTransitionDidFinish();
    }
    // A test may have exited the scene itself, hence the check. The scene is cleaned up and
    // released before the managers are reset, and the pool is drained last.
    void TearDown() override {
        if (_scene->isRunning()) _scene->onExit();
        _scene->cleanup();
        _scene.reset();
        engine::ActionManager::instance().reset();
        engine::Scheduler::instance().reset();
        engine::EventDispatcher::instance().reset();
        engine::ReleasePool::drain();
    }
    // The parent keeps the node alive; the returned pointer is only borrowed.
    engine::Node* addNode(engine::Node* parent = nullptr) {
        engine::Node* node = engine::Node::create();
        (parent ? parent : _scene.get())->addChild(node);
        return node;
    }
    static void frame(float dt = 1 / 60.f) {
        engine::Scheduler::instance().tick(dt);
        engine::ActionManager::instance().update(dt);
    }
    static void frames(int count, float dt = 1 / 60.f) {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    /// Draws the scene into a fresh recording.
    engine::testing::RecordingRenderer& draw() {
        _renderer.beginFrame(engine::Scene::getDefaultSize(), engine::Color4B::BLACK);
        _scene->visit(_renderer, engine::AffineTransform::IDENTITY);
        _renderer.endFrame();
        return _renderer;
    }

    engine::RefPtr<engine::Scene> _scene;
    engine::testing::RecordingRenderer _renderer;
};
