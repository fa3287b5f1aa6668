// The level-flow dialogs drawn through offscreen GL in the game's default 800 x 400 window: each stands
// centred over the screen with its cream panel in the middle and the mask darkening the screen around it;
// the pictures are written to the test's temporary folder for a look.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "LevelDialogFixture.h"
#include "dialogs/CompleteLevelDialog.h"
#include "dialogs/LevelFailDialog.h"
#include "dialogs/LevelRetryDialog.h"
#include "dialogs/LevelStartDialog.h"
#include "dialogs/OutofMovesDialog.h"
#include "engine/assets/Image.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/OffscreenGl.h"
#include "engine/director/Application.h"
#include "engine/scene/Layer.h"
#include "tests/support/Pictures.h"

namespace {

/// A plain screen in a light colour, in an 800 x 400 window over the 1280 x 720 design.
class PlainApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::WindowView* view =
            engine::WindowView::createWithRect("dialogs", engine::Rect(0, 0, 800, 400));
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ExactFit);
        engine::Director::instance().setWindowView(view);
        scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(120, 200, 240, 255)));
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    engine::Scene* scene = nullptr;
};

class DialogScreenshotTest : public level_dialog_test::LevelDialogFixture {
protected:
    void SetUp() override {
        LevelDialogFixture::SetUp();
        resetEngine();
        gl = engine::OffscreenGl::create();
        ASSERT_TRUE(gl) << "offscreen GL is needed (SDL_VIDEODRIVER=offscreen)";
        runner = std::make_unique<engine::HeadlessRunner>(engine::Size(800, 400));
        ASSERT_TRUE(runner->launch(app));
        attachOffscreenRendering(*runner, *gl);
        runner->step(1);
    }
    void TearDown() override {
        if (runner) runner->shutdown();
        runner.reset();
        gl.reset();
        LevelDialogFixture::TearDown();
    }
    engine::Image capture(const std::string& name) { return test_support::capture(*runner, name); }
    static engine::Color4B at(const engine::Image& image, float xShare, float yShare) {
        return image.pixelAt(static_cast<int>(image.width() * xShare),
                             image.height() - 1 - static_cast<int>(image.height() * yShare));
    }

    PlainApp app;
    std::unique_ptr<engine::OffscreenGl> gl;
    std::unique_ptr<engine::HeadlessRunner> runner;
};

TEST_F(DialogScreenshotTest, EveryDialogStandsCentredOverADarkenedScreen) {
    level = makeLevel(3, 2);
    level->targets[0].remaining = 0;  // one goal done: the failure dialogs show its check
    GameData::getInstance()->pendingRoomCoins = 0;
    struct Case {
        const char* name;
        std::function<pro::Popup*()> make;
        float panelY;  // a height (share of the window) inside the panel
    };
    Level* shown = level.get();
    const Case cases[] = {
        {"level_start",
         [shown] {
             auto* d = LevelStartDialog::create();
             d->initWithLevel(shown);
             return d;
         },
         0.5f},
        {"level_retry",
         [shown] {
             auto* d = LevelRetryDialog::create();
             d->initWithLevel(shown);
             return d;
         },
         0.5f},
        {"out_of_moves",
         [shown] {
             auto* d = OutofMovesDialog::create();
             d->initWithLevel(shown);
             return d;
         },
         0.5f},
        {"level_failed",
         [shown] {
             auto* d = LevelFailDialog::create();
             d->initWithLevel(shown);
             return d;
         },
         0.5f},
        {"level_won", [shown] { return CompleteLevelDialog::createWithLevel(shown, 4); }, 0.42f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<pro::Popup> dialog = c.make();
        dialog->show(app.scene, 5);
        runner->step(180);  // dropped in; the level-won coins have landed
        const engine::Image image = capture(std::string("dialog_") + c.name);
        ASSERT_GT(image.width(), 0);
        const engine::Color4B panel = at(image, 0.5f, c.panelY);
        EXPECT_GT(panel.r, 200);
        EXPECT_GT(panel.g, 180);
        const engine::Color4B corner = at(image, 0.02f, 0.05f);  // the light screen under the mask
        EXPECT_LT(corner.b, 160) << "darkened by the mask";
        dialog->close();
        runner->step(30);
    }
}

}  // namespace
