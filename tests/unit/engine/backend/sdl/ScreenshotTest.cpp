// tests/unit/engine/backend/sdl/ScreenshotTest.cpp: scenes drawn headless through offscreen GL, as goldens.
#include "engine/backend/sdl/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/assets/FileSystem.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/OffscreenGl.h"
#include "engine/core/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/director/WindowView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineFixture.h"
#include "tests/unit/engine/render/GoldenImage.h"

namespace engine {
namespace {

using test::colorNear;

constexpr Size kDesign(128, 72);

/// Launches with a 128 x 72 design area on the runner's frame and runs the scene `makeScene` builds.
class SceneApp : public Application {
public:
    explicit SceneApp(std::function<Scene*()> makeScene) : _makeScene(std::move(makeScene)) {}
    bool applicationDidFinishLaunching() override {
        WindowView* view = WindowView::createWithRect("screenshot test", Rect(0, 0, 256, 144));
        Director::instance().setWindowView(view);
        view->setDesignResolutionSize(kDesign.width, kDesign.height, ResolutionPolicy::ExactFit);
        Director::instance().runWithScene(_makeScene());
        return true;
    }

private:
    std::function<Scene*()> _makeScene;
};

LayerColor* colorLayer(Color4B color, Rect rect) {
    LayerColor* layer = LayerColor::create(color, rect.size.width, rect.size.height);
    layer->setPosition(rect.origin);
    return layer;
}

/// A 24 x 24 disc, opaque inside radius 8 and fading out to radius 12.
Texture* discTexture() {
    Image image(24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const float distance = std::hypot(x - 11.5f, y - 11.5f);
            const float alpha = std::clamp((12 - distance) / 4, 0.0f, 1.0f);
            image.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(alpha * 255)});
        }
    }
    return Texture::create(std::move(image), "disc");
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::resetEngine();
        gl = OffscreenGl::create();
        ASSERT_TRUE(gl) << "offscreen GL is needed (SDL_VIDEODRIVER=offscreen)";
        runner = std::make_unique<HeadlessRunner>(Size(256, 144));
    }
    void TearDown() override {
        if (runner) runner->shutdown();
        runner.reset();
        gl.reset();
        test_support::resetEngine();
    }

    void launch(std::function<Scene*()> makeScene) {
        app = std::make_unique<SceneApp>(std::move(makeScene));
        ASSERT_TRUE(runner->launch(*app));
        attachOffscreenRendering(*runner, *gl);
    }
    /// The runner's screenshot of the current frame, read back from its PNG file.
    Image capture(const std::string& name) {
        const std::string path = ::testing::TempDir() + name + ".png";
        EXPECT_TRUE(runner->screenshot(path));
        return Image::load(path).value_or(Image());
    }
    static Color4B at(const Image& image, int x, int y) { return image.pixelAt(x, image.height() - 1 - y); }

    std::unique_ptr<OffscreenGl> gl;
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<SceneApp> app;
};

TEST_F(ScreenshotTest, CapturesTheDesignAreaTheSameEveryTime) {
    launch([] {
        Scene* scene = Scene::create();
        scene->addChild(colorLayer({200, 40, 40, 255}, Rect(0, 0, 64, 72)));
        return scene;
    });
    runner->step(2);
    Image first = capture("same_a");
    Image second = capture("same_b");
    EXPECT_EQ(first.width(), 128);  // the design size, though the frame is 256 x 144
    EXPECT_EQ(first.height(), 72);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(colorNear(at(first, 10, 10), {200, 40, 40, 255}));
    EXPECT_TRUE(colorNear(at(first, 100, 10), Color4B::BLACK));
}

TEST_F(ScreenshotTest, APictureHasTheWindowsShapeAtTheDesignHeight) {
    // A 256 x 96 window (8:3) stretches the 128 x 72 design area: the picture is 192 x 72, the design area
    // stretched over it as the window stretches it, so the left half of the design is the left half here.
    runner.reset();  // the old runner's end takes its window factory away
    test_support::resetEngine();
    runner = std::make_unique<HeadlessRunner>(Size(256, 96));
    launch([] {
        Scene* scene = Scene::create();
        scene->addChild(colorLayer({200, 40, 40, 255}, Rect(0, 0, 64, 72)));
        return scene;
    });
    runner->step(2);
    Image picture = capture("window_shape");
    EXPECT_EQ(picture.width(), 192);
    EXPECT_EQ(picture.height(), 72);
    EXPECT_TRUE(colorNear(at(picture, 94, 10), {200, 40, 40, 255}));
    EXPECT_TRUE(colorNear(at(picture, 98, 10), Color4B::BLACK));
}

TEST_F(ScreenshotTest, WithoutAFrameSizeAViewGetsTheSizeTheApplicationAsksFor) {
    runner.reset();
    test_support::resetEngine();
    runner = std::make_unique<HeadlessRunner>();
    launch([] { return Scene::create(); });  // the app asks for a 256 x 144 window
    EXPECT_EQ(Director::instance().getWindowView()->getFrameSize(), Size(256, 144));
}

TEST_F(ScreenshotTest, TintAndOpacityCascadeToChildren) {
    launch([] {
        Scene* scene = Scene::create();
        scene->addChild(colorLayer({40, 60, 160, 255}, Rect(0, 0, 128, 72)));
        // A half-opaque orange-tinted group: its white child shows orange at half opacity, and the
        // grandchild multiplies its own half opacity in.
        Node* group = Node::create();
        group->setOpacity(128);
        group->setColor(Color3B(255, 160, 0));
        scene->addChild(group);
        LayerColor* child = colorLayer(Color4B::WHITE, Rect(8, 8, 56, 56));
        group->addChild(child);
        child->addChild(colorLayer({255, 255, 255, 128}, Rect(28, 28, 20, 20)));
        // A node that keeps its opacity and colour to itself: its child is drawn as it is.
        Node* closed = Node::create();
        closed->setOpacity(60);
        closed->setColor(Color3B(0, 0, 0));
        closed->setCascadeOpacityEnabled(false);
        closed->setCascadeColorEnabled(false);
        scene->addChild(closed);
        closed->addChild(colorLayer({240, 240, 240, 255}, Rect(80, 8, 40, 56)));
        return scene;
    });
    runner->step(1);
    Image image = capture("cascade");
    EXPECT_TRUE(colorNear(at(image, 12, 12), {148, 110, 80, 255}));    // orange, half over blue
    EXPECT_TRUE(colorNear(at(image, 40, 40), {175, 122, 60, 255}));    // a quarter orange over that
    EXPECT_TRUE(colorNear(at(image, 100, 30), {240, 240, 240, 255}));  // cascading off
    EXPECT_TRUE(test::matchesGolden(image, "scene_tint_opacity"));
}

TEST_F(ScreenshotTest, FadeTransitionCoversTheSceneSwitch) {
    launch([] {
        Scene* scene = Scene::create();
        scene->addChild(colorLayer({220, 50, 50, 255}, Rect(0, 0, 128, 72)));
        scene->addChild(colorLayer({250, 230, 80, 255}, Rect(16, 16, 40, 40)));
        return scene;
    });
    runner->step(1);
    Scene* next = Scene::create();
    next->addChild(colorLayer({50, 80, 220, 255}, Rect(0, 0, 128, 72)));
    RefPtr<TransitionFade> fade = TransitionFade::create(1.0f, next, Color3B::WHITE);
    Director::instance().replaceScene(fade.get());

    auto stepTo = [&](float progress) {
        for (int i = 0; i < 120 && fade->getProgress() < progress; ++i) runner->step(1);
    };
    stepTo(0.25f);  // the old scene under half of the colour
    Image quarter = capture("fade_quarter");
    EXPECT_TRUE(colorNear(at(quarter, 100, 60), {238, 153, 153, 255}, 2));
    EXPECT_TRUE(test::matchesGolden(quarter, "scene_fade_quarter"));
    stepTo(0.5f);  // the switch: nothing but the colour
    Image midpoint = capture("fade_midpoint");
    EXPECT_TRUE(colorNear(at(midpoint, 30, 30), Color4B::WHITE));
    EXPECT_TRUE(colorNear(at(midpoint, 100, 60), Color4B::WHITE));
    stepTo(0.75f);  // the new scene under half of the colour
    Image threeQuarters = capture("fade_three_quarters");
    EXPECT_TRUE(colorNear(at(threeQuarters, 30, 30), {153, 168, 238, 255}, 2));
}

TEST_F(ScreenshotTest, LabelsDrawTheirText) {
    FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
    launch([] {
        Scene* scene = Scene::create();
        scene->addChild(colorLayer({70, 40, 110, 255}, Rect(0, 0, 128, 72)));
        Label* title = Label::createWithTTF("Roomvista", "fonts/Cooper Black.ttf", 20);
        title->setPosition(64, 52);
        title->enableOutline({40, 20, 60, 255}, 2);
        scene->addChild(title);
        Label* tinted = Label::createWithTTF("level 12", "fonts/Berlin Sans FB Demi.ttf", 14);
        tinted->setPosition(64, 30);
        tinted->setColor(Color3B(255, 220, 90));
        tinted->setOpacity(200);
        scene->addChild(tinted);
        Label* digits = Label::createWithBMFont("fonts/fnt_common.fnt", "1280");
        digits->setPosition(64, 11);
        digits->setScale(0.4f);
        scene->addChild(digits);
        return scene;
    });
    runner->step(1);
    EXPECT_TRUE(test::matchesGolden(capture("labels"), "scene_labels"));
}

TEST_F(ScreenshotTest, ClippingNodesShowContentInsideOrOutsideTheirStencil) {
    launch([] {
        Scene* scene = Scene::create();
        scene->addChild(colorLayer({60, 140, 90, 255}, Rect(0, 0, 128, 72)));
        scene->addChild(colorLayer({230, 230, 230, 255}, Rect(0, 30, 128, 12)));
        // Left: a disc-shaped window onto a striped layer, soft edge cut at half alpha.
        Sprite* disc = Sprite::createWithTexture(discTexture());
        disc->setPosition(32, 36);
        disc->setScale(2);
        ClippingNode* window = ClippingNode::create(disc);
        window->setAlphaThreshold(0.5f);
        window->addChild(colorLayer({200, 60, 40, 255}, Rect(0, 0, 64, 72)));
        window->addChild(colorLayer({250, 200, 50, 255}, Rect(0, 32, 64, 8)));
        scene->addChild(window);
        // Right: a darkening overlay with a disc-shaped hole, as a tutorial step shows.
        Sprite* hole = Sprite::createWithTexture(discTexture());
        hole->setPosition(96, 36);
        hole->setScale(1.5f);
        ClippingNode* overlay = ClippingNode::create(hole);
        overlay->setInverted(true);
        overlay->setAlphaThreshold(0.95f);
        overlay->addChild(colorLayer({0, 0, 0, 180}, Rect(64, 0, 64, 72)));
        scene->addChild(overlay);
        return scene;
    });
    runner->step(1);
    Image image = capture("clipping");
    EXPECT_TRUE(colorNear(at(image, 32, 50), {200, 60, 40, 255}));  // inside the window
    EXPECT_TRUE(colorNear(at(image, 4, 4), {60, 140, 90, 255}));    // outside it
    EXPECT_TRUE(colorNear(at(image, 96, 44), {60, 140, 90, 255}));  // in the hole
    EXPECT_TRUE(colorNear(at(image, 124, 4), {18, 41, 26, 255}));   // under the overlay
    EXPECT_TRUE(test::matchesGolden(image, "scene_clipping"));
}

TEST_F(ScreenshotTest, NoGlRendererNoScreenshot) {
    LogCapture log;
    EXPECT_FALSE(saveScreenshot(::testing::TempDir() + "none.png"));
    EXPECT_TRUE(log.contains("no GL renderer", LogLevel::Error));
}

}  // namespace
}  // namespace engine
