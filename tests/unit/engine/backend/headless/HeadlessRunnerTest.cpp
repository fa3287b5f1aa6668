// The headless runner: launching a small application, fixed frames, virtual clock, input and lifecycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Clock.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

/// The smallest game: a window view, a design size and one scene that records input.
class TinyApp : public Application {
public:
    // A value the launch test can find again in surfaceAttributes().
    void initGLContextAttrs(SurfaceAttributes& attributes) override { attributes.stencilBits = 1; }
    bool applicationDidFinishLaunching() override {
        Director& director = Director::instance();
        if (!director.hasWindowView()) director.setWindowView(WindowView::createWithRect("Tiny", Rect(0, 0, 800, 400)));
        // The design area differs from the 800 x 400 frame on both axes (factors 1.2 and 1.6), so
        // a mix-up of frame pixels and design points shows in the tests.
        director.getWindowView()->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* touch, Event*) {
            log.push_back("began " + std::to_string(int(touch->getLocation().x)) + "," +
                          std::to_string(int(touch->getLocation().y)));
            return true;
        };
        touches->onTouchEnded = [this](Touch*, Event*) { log.push_back("ended"); };
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode code, Event*) { log.push_back("key " + std::to_string(int(code))); };
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, scene);
        // Interval 0 runs the callback on every frame, so `time` sums up the frame times the scene
        // has really seen.
        scene->schedule([this](float dt) { time += dt; }, 0, "clock");
        director.runWithScene(scene);
        // Returned only after the view and scene are set up, so even a launch reported as failed
        // leaves a director that can be stepped and ended.
        return launchResult;
    }
    // The runner only reports the change; it is this pause that stops the scene's clock. Without
    // it, frames stepped in the background would add to `time`.
    void applicationDidEnterBackground() override {
        log.push_back("background");
        Director::instance().pause();
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        Director::instance().resume();
    }

    bool launchResult = true;
    std::vector<std::string> log;
    double time = 0;
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    // Runs before and after each test because the director and the event dispatcher are shared by
    // the whole process.
    static void resetAll() {
        test_support::resetEngine();
    }
};

TEST_F(HeadlessRunnerTest, LaunchesWithAnInMemoryViewAndRunsFixedFrames) {
    // Declared before the runner so that it is destroyed after it; the scene's callbacks hold a
    // pointer to the app.
    TinyApp app;
    HeadlessRunner runner;
    ASSERT_TRUE(runner.launch(app));
    EXPECT_EQ(app.surfaceAttributes().stencilBits, 1);
    WindowView* view = Director::instance().getWindowView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize(), Size(800, 400));
    EXPECT_EQ(view->getTitle(), "Tiny");
    EXPECT_EQ(Director::instance().getWinSize(), Size(960, 640));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(960, 640));  // new scenes take the design size

    EXPECT_EQ(runner.step(120), 120);
    EXPECT_EQ(runner.frameCount(), 120u);
    // 120 frames of 1/60 s each. The app's own sum adds up float steps, hence the looser tolerance
    // for it below.
    EXPECT_DOUBLE_EQ(runner.seconds(), 2.0);
    EXPECT_NEAR(app.time, 2.0, 1e-4);  // the scene entered at the start of the first frame
}

TEST_F(HeadlessRunnerTest, VirtualWallClockFollowsTheFrames) {
    TinyApp app;
    {
        // The inner scope ends the runner's life, and with it the virtual clock, before the last
        // check.
        HeadlessRunner runner;
        runner.setClockStart(1000);
        runner.launch(app);
        // Launching runs no frame, so the clock still stands at its start.
        EXPECT_EQ(Clock::nowSeconds(), 1000);
        runner.step(150);
        // 150 frames are 2.5 s, and the clock reports whole seconds rounded down: 1002, not 1003.
        EXPECT_EQ(Clock::nowSeconds(), 1002);
    }
    EXPECT_GT(Clock::nowSeconds(), 1000000000);  // the system clock again
}

TEST_F(HeadlessRunnerTest, InjectedTouchesAndKeysReachTheRunningScene) {
    TinyApp app;
    HeadlessRunner runner;
    runner.launch(app);
    // The scene enters with the first frame, so its listeners need one step before input is sent.
    runner.step(1);
    // Given in design points: had it been taken as frame pixels, x would arrive as 640 * 1.2 =
    // 768.
    runner.touchBegan(Vec2(640, 360));
    runner.step(1);
    runner.touchEnded(Vec2(640, 360));
    runner.keyReleased(KeyCode::Escape);
    // No step follows the last two inputs, so they must be delivered within the calls themselves.
    EXPECT_EQ(app.log, (std::vector<std::string>{"began 640,360", "ended", "key 6"}));
}

TEST_F(HeadlessRunnerTest, BackgroundPausesThroughTheAppOncePerChange) {
    TinyApp app;
    HeadlessRunner runner;
    runner.launch(app);
    runner.step(1);
    runner.enterBackground();
    // Repeats the state the runner is already in, so the app must not be told again.
    runner.enterBackground();
    runner.step(60);
    runner.enterForeground();
    runner.enterForeground();
    runner.step(1);
    EXPECT_EQ(app.log, (std::vector<std::string>{"background", "foreground"}));
    // One frame before and one after the background count; with the 60 between them it would be
    // 62/60.
    EXPECT_NEAR(app.time, 2.0 / 60, 1e-6);  // the frames in the background added nothing
}

TEST_F(HeadlessRunnerTest, FailedLaunchAndEndedGameStopTheRun) {
    TinyApp app;
    app.launchResult = false;
    HeadlessRunner runner;
    EXPECT_FALSE(runner.launch(app));

    runner.step(1);
    Director::instance().end();
    // Returns the number of frames run, which is none of the ten asked for once the director has
    // ended.
    EXPECT_EQ(runner.step(10), 0);
    EXPECT_TRUE(runner.isEnded());
}

TEST_F(HeadlessRunnerTest, ScreenshotsGoThroughTheHandler) {
    TinyApp app;
    HeadlessRunner runner;
    runner.launch(app);
    EXPECT_FALSE(runner.canTakeScreenshots());
    EXPECT_FALSE(runner.screenshot("a.png"));
    std::vector<std::string> written;
    // The handler's result becomes that of screenshot(). A failed path is still listed in
    // `written`, while the earlier call made without a handler is not.
    runner.setScreenshotHandler([&](const std::string& path) {
        written.push_back(path);
        return path != "bad.png";
    });
    EXPECT_TRUE(runner.screenshot("a.png"));
    EXPECT_FALSE(runner.screenshot("bad.png"));
    EXPECT_EQ(written, (std::vector<std::string>{"a.png", "bad.png"}));
}

}  // namespace
