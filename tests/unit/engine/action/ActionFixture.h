// A running scene to run actions in, stepped frame by frame by hand.
#pragma once

#include <gtest/gtest.h>

#include "engine/action/ActionManager.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _scene = engine::Scene::create();
        _scene->onEnter();
        _scene->onEnterTransitionDidFinish();
    }
    void TearDown() override {
        _scene->onExit();
        _scene->cleanup();
        _scene.reset();
        engine::ActionManager::instance().reset();
        engine::ReleasePool::drain();
    }
    /// A fresh node in the running scene.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        _scene->addChild(node);
        return node;
    }
    /// One frame of actions.
    static void frame(float dt) { engine::ActionManager::instance().update(dt); }
    /// `count` frames of dt each.
    static void frames(int count, float dt = 1 / 60.f) {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    static std::size_t running() { return engine::ActionManager::instance().getNumberOfRunningActions(); }

    engine::RefPtr<engine::Scene> _scene;
};
