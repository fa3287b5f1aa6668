// The pause menu drawn over a running level screen through offscreen GL: the menu's panel covers the board in
// the middle of the screen and the HUD stays beside it, undarkened (the menu shows no mask).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "engine/assets/Image.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/OffscreenGl.h"
#include "engine/director/Application.h"
#include "tests/support/Pictures.h"

namespace {

/// Opens the level screen for the current level in a 1280 x 720 window.
class LevelApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::WindowView* view = engine::WindowView::createWithRect("level", engine::Rect(0, 0, 1280, 720));
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ExactFit);
        engine::Director::instance().setWindowView(view);
        engine::Director::instance().runWithScene(GamePlayScene::createScene());
        return true;
    }
};

class PauseMenuScreenshotTest : public screen_test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        resetEngine();
        ASSERT_TRUE(pro::LevelManager::getInstance()->setCurrentLevel(kLevel));
        gl = engine::OffscreenGl::create();
        ASSERT_TRUE(gl) << "offscreen GL is needed (SDL_VIDEODRIVER=offscreen)";
        runner = std::make_unique<engine::HeadlessRunner>(engine::Size(1280, 720));
        ASSERT_TRUE(runner->launch(app));
        attachOffscreenRendering(*runner, *gl);
    }
    void TearDown() override {
        if (runner) runner->shutdown();
        runner.reset();
        gl.reset();
        ScreenFixture::TearDown();
    }
    engine::Image capture(const std::string& name) { return test_support::capture(*runner, name); }
    static engine::Color4B at(const engine::Image& image, int x, int y) {
        return test_support::pixelUp(image, x, y);
    }
    GamePlayScene* shown() const {
        engine::Scene* scene = runningScene();
        return dynamic_cast<GamePlayScene*>(scene->getChildren().front());
    }

    LevelApp app;
    std::unique_ptr<engine::OffscreenGl> gl;
    std::unique_ptr<engine::HeadlessRunner> runner;
};

TEST_F(PauseMenuScreenshotTest, TheMenuStandsOverTheBoardWithTheHudBeside) {
    runner->step(300);  // the intro pan and the start banner are over
    GamePlayScene* screen = shown();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(GameState::_isPaused);
    engine::Image playing = capture("level_screen_playing");
    screen->pauseGame(true);
    runner->step(40);  // the menu has dropped in
    engine::Image paused = capture("level_screen_pause_menu");
    ASSERT_EQ(paused.width(), 1280);
    // The menu's cream panel stands over the rug under the board (x 640, 140 points up), and over the
    // background beside the board; the information panel on the left is unchanged.
    for (int x : {400, 640}) {
        const engine::Color4B panel = at(paused, x, 140);
        EXPECT_GT(panel.r, 240) << x;
        EXPECT_GT(panel.g, 230) << x;
        EXPECT_GT(panel.b, 205) << x;
        EXPECT_LT(at(playing, x, 140).g, 225) << x;
    }
    const engine::Color4B hud = at(paused, 150, 360);
    const engine::Color4B hudBefore = at(playing, 150, 360);
    EXPECT_NEAR(hud.r, hudBefore.r, 3);
    EXPECT_NEAR(hud.b, hudBefore.b, 3);
}

}  // namespace
