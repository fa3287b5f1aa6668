// The level screen's HUD and goal banners drawn through offscreen GL from their real layouts: the HUD keeps
// to the sides so the board's columns stay clear, and the banner band covers the middle of the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "dialogs/LevelStartGoalsDialog.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/OffscreenGl.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "match/Level.h"
#include "play/screen/TargetBar.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Pictures.h"

namespace {

using engine::Color4B;
using engine::Node;

// Compares red, green and blue and ignores alpha. The limit is inclusive and holds for each
// channel by itself: with tolerance 3, a red of 100 against 103 passes, while 104 fails even if
// green and blue match exactly.
bool colorNear(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// A small level screen: the background, the two bars taken out of the layout and a bound target bar.
class HudApp : public engine::Application {
public:
    explicit HudApp(Level* level) : _level(level) {}
    // Returns false as soon as the layout can't be read, before a bar is touched or a scene is
    // run. The target bar is bound last but one, since it needs the bar already standing in the
    // scene.
    bool applicationDidFinishLaunching() override {
        engine::WindowView* view = engine::WindowView::createWithRect("hud", engine::Rect(0, 0, 1280, 720));
        engine::Director::instance().setWindowView(view);
        // The design size equals the window size, so one design point is one pixel and the
        // coordinates in the tests can be read straight from a captured image.
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ExactFit);
        // The goal icons come from img_ui_level.plist, so the sheets are in the cache before the
        // target bar looks up its frames.
        for (const char* sheet :
             {"images/img_ui_level.plist", "images/img_mapnav.plist", "images/img_game_candy.plist"}) {
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        }
        scene = engine::Scene::create();
        engine::Sprite* background = engine::Sprite::create("images/background/1.jpg");
        // The middle of the 1280 x 720 screen: the picture then lines up pixel for pixel with the
        // file that the first test compares it with.
        background->setPosition(640, 360);
        scene->addChild(background);
        Node* root = engine::LayoutReader::createNode("scene/GameScene.csb");
        if (!root) return false;
        for (const char* bar : {"top_bar", "bottom_bar"}) {
            // The reference keeps the bar alive between leaving the layout's root and joining the
            // scene, when no parent holds it.
            engine::RefPtr<Node> node = root->getChildByName(bar);
            node->removeFromParent();
            scene->addChild(node.get(), 2);
        }
        targetBar.initWithLevel(_level, scene->getChildByName("top_bar"));
        engine::Director::instance().runWithScene(scene);
        return true;
    }

    engine::Scene* scene = nullptr;
    TargetBar targetBar;

private:
    // Not owned: the fixture keeps the level, and it has to outlive this app because the target
    // bar was bound to it.
    Level* _level;
};

class HudScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::resetEngine();
        engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
        gl = engine::OffscreenGl::create();
        ASSERT_TRUE(gl) << "offscreen GL is needed (SDL_VIDEODRIVER=offscreen)";
        runner = std::make_unique<engine::HeadlessRunner>(engine::Size(1280, 720));
        level = std::make_unique<Level>();
        // The level is filled before the app is launched, because launching binds the target bar
        // to its goals and star scores.
        ASSERT_TRUE(level->initWithText(
            12, R"({"movecount": 18, "targets": [{"target": 12, "count": 9}, {"target": 4, "count": 30}],
                    "scores": [1000, 2000, 4000]})",
            "test.txt"));
        app = std::make_unique<HudApp>(level.get());
        ASSERT_TRUE(runner->launch(*app));
        attachOffscreenRendering(*runner, *gl);
    }
    void TearDown() override {
        // A failed assertion in SetUp still leads here, so the runner may not exist yet.
        if (runner) runner->shutdown();
        // The runner was attached to the GL object for drawing, so it goes first.
        runner.reset();
        gl.reset();
        test_support::resetEngine();
    }
    engine::Image capture(const std::string& name) { return test_support::capture(*runner, name); }
    static Color4B at(const engine::Image& image, int x, int y) { return test_support::pixelUp(image, x, y); }

    std::unique_ptr<engine::OffscreenGl> gl;
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::unique_ptr<Level> level;
    // Declared after the level, so it is destroyed before the level it points to.
    std::unique_ptr<HudApp> app;
};

TEST_F(HudScreenshotTest, TheHudLeavesTheBoardColumnsClear) {
    // Puts the HUD in a mixed state: 2500 lies between the second and third star scores, goal 0 is
    // complete and goal 1 has 7 left of 30.
    app->targetBar.updateScore(2500);
    app->targetBar.updateTarget(0, 0);
    app->targetBar.updateTarget(1, 7);
    runner->step(40);
    engine::Image hud = capture("hud_level_screen");
    ASSERT_EQ(hud.width(), 1280);
    // Board columns (x 302..978) show the background from top to bottom, the side panels do not.
    engine::Image plain =
        engine::Image::load(engine::FileSystem::instance().fullPath("images/background/1.jpg"))
            .value_or(engine::Image());
    // A picture that failed to load was replaced by an empty image, so the failure shows here and
    // not in the pixel reads below.
    ASSERT_EQ(plain.width(), 1280);
    // Five heights and three columns. 305 and 975 lie 3 pixels inside the board's edges, so a side
    // panel that grows inwards by a few pixels is caught.
    for (int y : {10, 120, 360, 600, 710}) {
        for (int x : {305, 640, 975}) {
            EXPECT_TRUE(colorNear(at(hud, x, y), at(plain, x, y), 3)) << x << "," << y;
        }
    }
    EXPECT_FALSE(colorNear(at(hud, 150, 360), at(plain, 150, 360), 3));    // the information panel
    EXPECT_FALSE(colorNear(at(hud, 1130, 300), at(plain, 1130, 300), 3));  // the booster column
}

TEST_F(HudScreenshotTest, TheStartBannerCrossesTheScreen) {
    LevelStartGoalsDialog* banner = LevelStartGoalsDialog::create();
    banner->initWithLevel(level.get());
    banner->show(app->scene, 5);
    runner->step(40);  // shown, before it closes by itself
    engine::Image shot = capture("hud_start_banner");
    // The band at the screen's edges, beyond the dark mask above and below it.
    const Color4B band = at(shot, 20, 300);
    // Both samples share the column x 20: bright at height 300, dark at height 60, so the band
    // reaches the edge while the mask still darkens the screen below it.
    EXPECT_GT(band.b, 150);
    EXPECT_LT(at(shot, 20, 60).b, 60);
}

}  // namespace
