// Shared pieces of the director tests: a scene that records its hooks and a clean director per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "tests/support/EngineFixture.h"

namespace director_test {

using Log = std::vector<std::string>;

/// A scene that appends "NAME:hook" to a log for each lifecycle hook.
class RecordingScene : public engine::Scene {
public:
    // Gives the director tests scenes that log their hooks, a renderer that draws nothing, and a
    // fixture that resets the engine around each test. A scene's hook runs the engine's version
    // first and logs afterwards, so an entry means that the base work is done. create() sets the
    // name and log before init() and returns an autoreleased scene, which a test must hand to the
    // director or retain before the pool drains.
    static RecordingScene* create(const std::string& name, Log* log) {
        auto* scene = new RecordingScene();
        scene->setName(name);
        scene->_log = log;
        if (!scene->init()) {
            scene->release();
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        record("onEnter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        record("onEnterTransitionDidFinish");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        record("onExitTransitionDidStart");
    }
    void onExit() override {
        Scene::onExit();
        record("onExit");
    }
    void cleanup() override {
        Scene::cleanup();
        record("cleanup");
    }

private:
    // Writes without a null check, so the log must be set and must outlive the scene.
    void record(const char* hook) { _log->push_back(getName() + ":" + hook); }
    Log* _log = nullptr;
};

/// A renderer that only counts frames.
class CountingRenderer : public engine::Renderer {
public:
    void beginFrame(engine::Size, engine::Color4B) override { ++frames; }
    void endFrame() override {}
    void drawQuads(engine::Texture*, const engine::Quad* quads, std::size_t count, engine::BlendMode) override {
        // Ends with the top-left alpha of the last quad, so a cover drawn on top of the scenes is
        // the one a test reads.
        for (std::size_t i = 0; i < count; ++i) lastQuadAlpha = quads[i].tl.color.a;
        quadCount += count;
    }
    void drawTriangleStrip(engine::Texture*, const engine::Vertex*, std::size_t, engine::BlendMode) override {}
    void beginStencil(bool, float) override {}
    void beginClippedContent() override {}
    void endStencil() override {}
    int frames = 0;
    std::size_t quadCount = 0;
    int lastQuadAlpha = -1;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    // Runs while `_log` still exists, so scenes torn down here can write their last hooks to it.
    void TearDown() override { resetAll(); }
    static void resetAll() {
        test_support::resetEngine();
    }
    static engine::Director& director() { return engine::Director::instance(); }
    static void frames(int count) {
        // A fixed step makes time countable: 30 frames are half a second.
        for (int i = 0; i < count; ++i) director().mainLoop(1.0f / 60);
    }
    Log _log;
};

}  // namespace director_test
