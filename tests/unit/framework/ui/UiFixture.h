// A clean director per test with an 800 x 400 window on a 1280 x 720 design, a running scene and helpers
// to step frames and inject touches and keys.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "framework/ScaledLayer.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

inline constexpr float kFrame = 1.0f / 60;

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        useWindow(engine::Size(800, 400));
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        director().runWithScene(scene);
        frames(1);
    }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        test_support::resetEngine();
        pro::ScaledLayer::_rateYX = 0;
    }
    /// A window of `frameSize` pixels showing the 1280 x 720 design stretched to fit exactly.
    static void useWindow(engine::Size frameSize) {
        engine::WindowView* view = engine::WindowView::createHeadless(frameSize);
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ExactFit);
        director().setWindowView(view);
    }
    static engine::Director& director() { return engine::Director::instance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) director().mainLoop(kFrame);
    }
    /// Frames for `s` seconds of game time, rounded to the nearest frame.
    static void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }

    void touch(engine::Vec2 at) {
        auto& dispatcher = engine::EventDispatcher::instance();
        dispatcher.dispatchTouch(scene, engine::TouchPhase::Began, 0, at);
        dispatcher.dispatchTouch(scene, engine::TouchPhase::Ended, 0, at);
    }
    void key(engine::KeyCode code) {
        auto& dispatcher = engine::EventDispatcher::instance();
        dispatcher.dispatchKey(scene, code, true);
        dispatcher.dispatchKey(scene, code, false);
    }

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};

}  // namespace ui_test
