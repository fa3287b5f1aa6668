// The tutorial steps of the shipped levels 1 to 5 drawn over their boards through offscreen GL: the scripted
// move's cells show as they were, the rest of the screen is darkened, the text panel covers no hole, and the
// message step that follows darkens every cell. With ROOMVISTA_TUTORIAL_PNG_DIR set, the pictures are also
// written there (tutorial_<level>_move.png, tutorial_<level>_message.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../boardlayer/BoardLayerFixture.h"
#include "../boardlayer/LevelDrawingTest.h"
#include "engine/assets/Image.h"
#include "match/TutorialInfo.h"
#include "play/screen/TutorialDialog.h"
#include "play/screen/TutorialManager.h"

namespace {

using engine::Color4B;

class TutorialScreenshotTest : public LevelDrawingTest<::testing::TestWithParam<int>> {
protected:
    void SetUp() override {
        TutorialManager::_curDlg = nullptr;
        ASSERT_TRUE(prepareDrawing(11)) << "offscreen GL is needed (SDL_VIDEODRIVER=offscreen)";
        level = std::make_unique<Level>();
        ASSERT_TRUE(level->initWithFile(GetParam(), "level/" + std::to_string(GetParam()) + ".txt"));
        ASSERT_TRUE(launchLevel(level.get()));
    }
    void TearDown() override {
        TutorialManager::_curDlg = nullptr;
        GameState::reset();
        stopDrawing();
    }

    /// Plays the intro pan and the start banner away, then holds the frame loop, so that the pictures show
    /// the steps this test puts up and nothing moves under them.
    void startLevel() {
        bool started = false;
        app->boardLayer->startLevel([&] {
            started = true;
            GameState::_isPaused = true;
        });
        for (int i = 0; i < 900 && !started; ++i) runner->step(1);
        ASSERT_TRUE(started) << "the start banner never closed";
        runner->step(20);
    }
    TutorialDialog* showStep(int index) {
        TutorialDialog* dialog = TutorialDialog::create();
        dialog->initWithInfo(level->getTutorialInfo(index), app->boardLayer);
        app->screen->showPopup(dialog);
        runner->step(3);
        return dialog;
    }
    engine::Image capture(const std::string& name) {
        engine::Image image = LevelDrawingTest::capture(name);
        if (const char* folder = std::getenv("ROOMVISTA_TUTORIAL_PNG_DIR")) {
            std::filesystem::copy_file(test_support::picturePath(name), std::string(folder) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return image;
    }
    /// The pixel at design point p, y up.
    static Color4B at(const engine::Image& image, engine::Vec2 p) {
        return test_support::pixelUp(image, int(p.x), int(p.y));
    }
    /// The dark layer (black, alpha 180) over what was there before.
    static void expectDarkened(Color4B shot, Color4B before) {
        const float keep = 1 - TutorialDialog::kDarkAlpha / 255.f;
        EXPECT_NEAR(shot.r, before.r * keep, 4);
        EXPECT_NEAR(shot.g, before.g * keep, 4);
        EXPECT_NEAR(shot.b, before.b * keep, 4);
    }
    static void expectUntouched(Color4B shot, Color4B before) {
        EXPECT_NEAR(shot.r, before.r, 2);
        EXPECT_NEAR(shot.g, before.g, 2);
        EXPECT_NEAR(shot.b, before.b, 2);
    }
    std::string name(const char* what) const { return "tutorial_" + std::to_string(GetParam()) + "_" + what; }

    std::unique_ptr<Level> level;
};

TEST_P(TutorialScreenshotTest, TheScriptedMoveShowsThroughItsHolesAndTheMessageDarkensTheBoard) {
    startLevel();
    const TutorialInfo* move = level->getTutorialInfo(0);
    const TutorialInfo* message = level->getTutorialInfo(1);
    ASSERT_TRUE(move && message);
    ASSERT_EQ(move->type, 1);
    ASSERT_EQ(message->type, 0);
    const engine::Image before = capture(name("before"));

    TutorialDialog* moveStep = showStep(0);
    const engine::Image moveShot = capture(name("move"));
    for (const pro::IntVec2& cell : move->cells) {
        SCOPED_TRACE(testing::Message() << "hole " << cell.x << "," << cell.y);
        const engine::Vec2 centre = app->boardLayer->getCellWorldPos(cell);
        expectUntouched(at(moveShot, centre), at(before, centre));  // not dark, and not under the panel
    }
    // A screen corner, and a cell at the left end of the first hole's row (no step of these levels uses it).
    const engine::Vec2 corner(40, 40);
    const engine::Vec2 rowStart = app->boardLayer->getCellWorldPos(pro::IntVec2(move->cells[0].x, 0));
    expectDarkened(at(moveShot, corner), at(before, corner));
    expectDarkened(at(moveShot, rowStart), at(before, rowStart));
    const engine::Vec2 panel = moveStep->findByName("label_bg")->convertToWorldSpaceAR(engine::Vec2(0, -30));
    const Color4B card = at(moveShot, panel);  // the cream card, below the text
    EXPECT_GT(card.r, 230);
    EXPECT_GT(card.g, 215);
    EXPECT_GT(card.b, 185);

    moveStep->close();
    runner->step(2);
    showStep(1);
    const engine::Image messageShot = capture(name("message"));
    for (const pro::IntVec2& cell : move->cells) {
        SCOPED_TRACE(testing::Message() << "cell " << cell.x << "," << cell.y);
        const engine::Vec2 centre = app->boardLayer->getCellWorldPos(cell) + engine::Vec2(-30, -30);
        expectDarkened(at(messageShot, centre), at(before, centre));
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, TutorialScreenshotTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
