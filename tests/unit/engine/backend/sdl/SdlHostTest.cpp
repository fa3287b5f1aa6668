// tests/unit/engine/backend/sdl/SdlHostTest.cpp: the desktop frame loop on the offscreen video driver.
#include "engine/backend/sdl/SdlRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/detail/SdlEvents.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "tests/support/EngineFixture.h"
#include "tests/unit/engine/backend/sdl/SdlTestApp.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Tests change `app` and `options` first and then run the host, which blocks until the loop ends;
// what happened is read from `app.events` afterwards.
class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::resetEngine();
        // A native message box would wait for someone to close it and hang the test.
        options.nativeMessageBoxes = false;
    }
    void TearDown() override { test_support::resetEngine(); }

    /// Runs the host with `script(frame)` called before each frame; the hook ends the run at frame 10.
    int run(const std::function<void(uint64_t)>& script) {
        // The script runs before the frame number is checked, so it is still called for frame 10,
        // the one that ends the run.
        options.onFrame = [&](uint64_t frame) {
            script(frame);
            return frame < 10;
        };
        return runSdlHost(app, options);
    }

    test::SdlTestApp app;
    SdlHostOptions options;
};

TEST_F(SdlHostTest, MouseBecomesOneTouchInDesignPoints) {
    // The window is 320 x 180 pixels for a 128 x 72 design area: 2.5 pixels a point, y flipped.
    EXPECT_EQ(run([](uint64_t frame) {
                  // 80 / 2.5 = 32 across, and 72 - 45 / 2.5 = 54 up from the bottom.
                  if (frame == 1) test::pushMouseButton(true, 80, 45);
                  if (frame == 2) test::pushMouseMotion(160, 90, true);
                  if (frame == 3) test::pushMouseButton(false, 160, 90);
                  if (frame == 4) test::pushMouseButton(false, 10, 10);  // a release with no press
                  if (frame == 5) test::pushMouseMotion(20, 20, false);  // moving with no press
                  // The window's corners map to those of the design area: (320, 180) is the bottom
                  // right, 128,0, and (0, 0) the top left, 0,72.
                  if (frame == 6) test::pushMouseButton(true, 320, 180);
                  if (frame == 7) test::pushMouseButton(false, 0, 0);
              }),
              0);
    EXPECT_EQ(app.events, (Events{"began 32,54", "moved 64,36", "ended 64,36", "began 128,0", "ended 0,72"}));
}

TEST_F(SdlHostTest, ShowAllCentresTheDesignAreaInTheWindow) {
    // A square design area in a 320 x 180 window: 180 x 180 pixels from x = 70, bars either side.
    app.designSize = Size(100, 100);
    // The scale is 180 / 100 = 1.8 pixels a point, and the bars are (320 - 180) / 2 = 70 pixels
    // wide, so the design area covers x from 70 to 250.
    app.policy = ResolutionPolicy::ShowAll;
    Color4B bar, inside, rightEdge;
    run([&](uint64_t frame) {
        // By frame 3 there are drawn frames to read. The colours are kept in locals and checked
        // once the run is over.
        if (frame == 3) {
            // The offscreen driver's surface keeps the last frame drawn, so it can be read back here.
            bar = test::readWindowPixel(60, 90);
            inside = test::readWindowPixel(75, 5);
            rightEdge = test::readWindowPixel(255, 90);
            // The bar is taken off before scaling: (160 - 70) / 1.8 = 50.
            test::pushMouseButton(true, 160, 90);
        }
    });
    EXPECT_EQ(bar, Color4B(0, 0, 0, 255));
    EXPECT_EQ(inside, Color4B(30, 60, 90, 255));
    EXPECT_EQ(rightEdge, Color4B(0, 0, 0, 255));
    EXPECT_EQ(app.events, (Events{"began 50,50"}));
}

TEST_F(SdlHostTest, KeysArriveWithTheEngineCodes) {
    run([](uint64_t frame) {
        // All keys are pushed in one frame, so the list below also shows that they keep their
        // order.
        if (frame != 1) return;
        test::pushKey(SDLK_ESCAPE, true);
        test::pushKey(SDLK_ESCAPE, false);
        test::pushKey(SDLK_BACKSPACE, true);
        test::pushKey(SDLK_a, true);  // no engine code: not delivered
        test::pushKey(SDLK_RETURN, true);
        test::pushKey(SDLK_7, true);
        test::pushKey(SDLK_UP, true);
    });
    EXPECT_EQ(app.events,
              (Events{"key 6 down", "key 6 up", "key 7 down", "key 35 down", "key 83 down", "key 28 down"}));
}

TEST_F(SdlHostTest, KeyCodesCoverTheGameKeys) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode engine;
    };
    // Several SDL keys may share one engine code, as the Back key does with Escape and the
    // keypad's Enter with Return. Keys the engine has no code for give None.
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_RETURN, KeyCode::Enter},  {SDLK_KP_ENTER, KeyCode::Enter}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_0, KeyCode::Digit0},      {SDLK_9, KeyCode::Digit9},       {SDLK_LEFT, KeyCode::Left},
        {SDLK_RIGHT, KeyCode::Right},   {SDLK_UP, KeyCode::Up},          {SDLK_DOWN, KeyCode::Down},
        {SDLK_a, KeyCode::None},        {SDLK_F1, KeyCode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        EXPECT_EQ(detail::keyCodeFor(c.sdl), c.engine);
    }
    // The tests that log keys as numbers expect these values, such as "key 6" for Escape, so
    // renumbering the enum breaks them too.
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 6);
    EXPECT_EQ(static_cast<int>(KeyCode::Backspace), 7);
}

TEST_F(SdlHostTest, MinimiseAndFocusLossAreOneTripToTheBackground) {
    run([](uint64_t frame) {
        if (frame == 1) test::pushMouseButton(true, 80, 45);
        // The comma makes both pushes one statement under the `if`; with a semicolon the second
        // would run on every frame.
        if (frame == 2)
            test::pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                test::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame == 3) test::pushMouseButton(false, 80, 45);  // the held press was cancelled already
        // The hook goes on being called in the background, or this frame would never come to
        // restore the window.
        if (frame == 4)
            test::pushWindowEvent(SDL_WINDOWEVENT_RESTORED),
                test::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (frame == 5) test::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame == 6) test::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    // Two events in one frame make one "background", and focus loss alone makes another. The held
    // touch is cancelled before the app is told.
    EXPECT_EQ(app.events, (Events{"began 32,54", "cancelled 32,54", "background", "foreground", "background",
                                  "foreground"}));
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheDirector) {
    uint64_t lastFrame = 0;
    EXPECT_EQ(run([&](uint64_t frame) {
                  lastFrame = frame;
                  if (frame == 3) test::pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
              }),
              0);
    // The run stopped at the close event and not at the hook's own end at frame 10.
    EXPECT_EQ(lastFrame, 3u);
    EXPECT_TRUE(Director::instance().isEnded());
    EXPECT_EQ(Director::instance().getRunningScene(), nullptr);
    EXPECT_FALSE(Director::instance().hasWindowView());  // the window is gone with its view
}

TEST_F(SdlHostTest, StopsAtTheFrameLimit) {
    // Calls the host without run(), so no hook is set and this limit alone ends the loop.
    options.maxFrames = 4;
    EXPECT_EQ(runSdlHost(app, options), 0);
    EXPECT_EQ(Director::instance().frameCount(), 4u);
}

TEST_F(SdlHostTest, ALaunchWithoutAWindowFails) {
    app.makeWindow = false;
    LogCapture log;
    // A failed launch shows as exit code 1, whereas closing the window counts as a normal end with
    // 0.
    EXPECT_EQ(runSdlHost(app, options), 1);
    EXPECT_TRUE(log.contains("no desktop window view", LogLevel::Error));
}

}  // namespace
}  // namespace engine
