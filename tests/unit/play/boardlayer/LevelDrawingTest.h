// The base of the tests that draw a built level through offscreen GL: a fresh engine and game state, the
// hidden GL context, LevelApp on the test's level in a 1280 x 720 headless run, and its teardown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "LevelApp.h"
#include "engine/assets/FileSystem.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/OffscreenGl.h"
#include "engine/core/Random.h"
#include "match/GameState.h"
#include "pieces/SpawnManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Pictures.h"

template <typename Base = ::testing::Test>
class LevelDrawingTest : public Base {
protected:
    /// A fresh engine on the game's resources, the game state reset, the random source seeded, and the GL
    /// context; false without one.
    bool prepareDrawing(uint32_t seed) {
        test_support::resetEngine();
        engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
        GameState::reset();
        engine::Random::seed(seed);
        gl = engine::OffscreenGl::create();
        return gl != nullptr;
    }
    /// Runs LevelApp on `level`, drawing through the GL context.
    bool launchLevel(Level* level) {
        runner = std::make_unique<engine::HeadlessRunner>(engine::Size(1280, 720));
        app = std::make_unique<LevelApp>(level);
        if (!runner->launch(*app)) return false;
        engine::attachOffscreenRendering(*runner, *gl);
        return true;
    }
    /// Ends the run and lets go of the pools.
    void stopDrawing() {
        if (runner) runner->shutdown();
        runner.reset();
        gl.reset();
        app.reset();
        test_support::resetEngine();
        SpawnManager::destroyInstance();
    }
    engine::Image capture(const std::string& name) { return test_support::capture(*runner, name); }

    std::unique_ptr<engine::OffscreenGl> gl;
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::unique_ptr<LevelApp> app;
};
