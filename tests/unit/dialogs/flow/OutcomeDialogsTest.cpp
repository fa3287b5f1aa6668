// The out-of-moves and level-failed dialogs on their own: the goals still open (a done goal shows its check),
// the offer of each continue row, what a continue passes on, a layout without its nodes; the start boosters'
// taps by table; and every level-flow dialog's layout placed on screens of three shapes.
#include <gtest/gtest.h>

#include "LevelDialogFixture.h"
#include "dialogs/CompleteLevelDialog.h"
#include "dialogs/ContinueTable.h"
#include "dialogs/LevelFailDialog.h"
#include "dialogs/LevelRetryDialog.h"
#include "dialogs/LevelStartDialog.h"
#include "dialogs/OutofMovesDialog.h"
#include "engine/core/Log.h"
#include "engine/layout/Timeline.h"

namespace {

using engine::RefPtr;
using level_dialog_test::kClickSeconds;
using level_dialog_test::kCloseSeconds;
using level_dialog_test::kShowSeconds;

// Checks the out-of-moves and level-failed dialogs, the start dialog's booster taps and the
// placement of all five level-flow layouts. Each test puts the level's goals, continue count or
// stored boosters into a known state, builds the dialogs from it and reads the outcome from named
// nodes. Dialogs that are tapped or watched over time are shown first and given time for their
// animations; goals and placement are checked straight after initialisation. The level and the
// GameData singleton outlive the single cases, so the loops set the values they depend on at the
// start of each pass.
class OutcomeDialogsTest : public level_dialog_test::LevelDialogFixture {};

TEST_F(OutcomeDialogsTest, TheFailureDialogsShowTheGoalsStillOpen) {
    level->targets[0].remaining = 0;  // apples done
    level->targets[1].remaining = 7;  // 7 of 30 red pieces to go
    RefPtr<OutofMovesDialog> moves = OutofMovesDialog::create();
    // The goals are changed before this call and no frame runs before the checks, so
    // initialisation itself has to fill the nodes.
    moves->initWithLevel(level.get());
    RefPtr<LevelFailDialog> failed = LevelFailDialog::create();
    failed->initWithLevel(level.get());
    for (pro::Popup* dialog :
         {static_cast<pro::Popup*>(moves.get()), static_cast<pro::Popup*>(failed.get())}) {
        engine::Node* done = find(dialog, "target1");
        engine::Node* open = find(dialog, "target2");
        // A finished goal keeps its node and swaps the count for the check, while an open goal
        // shows what remains, 7, and not the file's 30.
        EXPECT_TRUE(done->isVisible());
        EXPECT_FALSE(done->getChildByName("count")->isVisible());
        EXPECT_TRUE(done->getChildByName("check")->isVisible());
        EXPECT_EQ(text(open, "count"), "7");
        EXPECT_FALSE(open->getChildByName("check")->isVisible());
        // target0 is the node for a level with a single goal, so it stays hidden with two.
        EXPECT_FALSE(shown(dialog, "target0"));
    }
    EXPECT_EQ(text(failed.get(), "lbl_coin"), "800");
}

TEST_F(OutcomeDialogsTest, TheSadHeartRestartsItsOwnTimelineInALoop) {
    RefPtr<OutofMovesDialog> dialog = OutofMovesDialog::create();
    dialog->initWithLevel(level.get());
    engine::Node* heart = find(dialog.get(), "anim_lose");
    ASSERT_NE(heart, nullptr);
    // The running timeline is an action tagged with the node's own tag. The cast gives null if
    // some other kind of action holds that tag, which the next assertion catches.
    auto* timeline = dynamic_cast<engine::Timeline*>(heart->getActionByTag(heart->getTag()));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    dialog->show(parent, 5);
    seconds(3);  // past the end of one 2 s loop
    // The pointer is the same as before the wait, so one timeline goes round and no new one
    // replaces it.
    EXPECT_EQ(heart->getActionByTag(heart->getTag()), timeline);
    EXPECT_TRUE(timeline->isPlaying()) << "looped, not stopped at its end";
}

TEST_F(OutcomeDialogsTest, EachContinueRowOffersItsPanelAndPassesItsReward) {
    struct Case {
        int continues;
        int price;
        int moves;
        BoosterType first, second;
    };
    // Continue counts 5 and 9 expect the same price, moves and boosters: beyond the last row the
    // offer no longer changes.
    const Case cases[] = {
        {0, 900, 5, BoosterType::None, BoosterType::None},
        {1, 1200, 5, BoosterType::StartItem1, BoosterType::None},
        {5, 3800, 15, BoosterType::Cross, BoosterType::StartItem2},
        {9, 3800, 15, BoosterType::Cross, BoosterType::StartItem2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continues);
        level->continueCount = c.continues;
        GameData* data = GameData::getInstance();
        // Sets the balance to exactly the price by adding the difference, which may be negative:
        // with 1000 coins and a price of 900 it adds -100. The balance of 0 checked after the tap
        // then proves that the price, no more and no less, was taken.
        data->plusCoin(c.price - data->coins);
        RefPtr<OutofMovesDialog> dialog = OutofMovesDialog::create();
        dialog->initWithLevel(level.get());
        int passed = 0;
        // The listener refers to locals of this pass, so it must not run after the pass ends; the
        // dialog is tapped and closed before that.
        dialog->_onContinueListener = [&](int moves, BoosterType first, BoosterType second) {
            ++passed;
            EXPECT_EQ(moves, c.moves);
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(second, c.second);
        };
        dialog->show(parent, 5);
        seconds(kShowSeconds);
        EXPECT_EQ(text(dialog.get(), "lbl_coin"), std::to_string(c.price));
        // Rows count from 0 and the panels are named from try1, hence the + 1. Of the six panels
        // exactly one may be visible.
        const int row = continueRow(c.continues) + 1;
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(shown(dialog.get(), "try" + std::to_string(i)), i == row) << i;
        tap(find(dialog.get(), "btn_continue"));
        seconds(kClickSeconds);
        EXPECT_EQ(passed, 1);
        EXPECT_EQ(data->coins, 0);
        seconds(kCloseSeconds);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

TEST_F(OutcomeDialogsTest, ALayoutWithoutItsOptionalAndNamedNodesStillBuilds) {
    // The file is a valid layout with nothing but a root, so loading succeeds and each lookup of a
    // named node comes up empty.
    folder->writeAsset(LevelFailDialog::kLayoutFile, R"({"format": "roomvista-layout", "version": 1,
        "root": {"kind": "Node", "name": "root"}})");
    engine::LayoutReader::clearCache();
    engine::LogCapture log;
    RefPtr<LevelFailDialog> dialog = LevelFailDialog::create();
    EXPECT_TRUE(dialog->initWithLevel(level.get()));
    EXPECT_TRUE(log.contains("scene/LevelFailDlg.csb: no node \"btn_continue\""));
    EXPECT_FALSE(log.contains("anim_lose")) << "an optional node is not missed";
    dialog->show(parent, 5);
    seconds(kShowSeconds);
    // Missing nodes must not make the dialog close by itself once it is shown.
    EXPECT_FALSE(dialog->isClosing());
}

TEST_F(OutcomeDialogsTest, StartBoosterTapsByCount) {
    struct Case {
        int stored;
        int taps;
        bool selected;
        bool numberShown;
        bool plusShown;
        bool flag;
    };
    const Case cases[] = {
        {3, 1, true, false, false, true},    // selected: the mark over the hidden number
        {3, 2, false, true, false, false},   // deselected: the number again
        {0, 1, false, false, true, false},   // none left: the plus, and the tap opens the booster shop
        {-1, 1, false, false, true, false},  // not yet enabled reads as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " x" + std::to_string(c.taps));
        // Written straight into the array so that a case can store -1 as it stands, and before the
        // dialog is built, which reads the count.
        GameData::getInstance()->boosterCounts[static_cast<int>(BoosterType::StartItem3)] = c.stored;
        level->_startItemFlags = {false, false, false};
        RefPtr<LevelStartDialog> dialog = LevelStartDialog::create();
        dialog->initWithLevel(level.get());
        dialog->show(parent, 28);
        seconds(kShowSeconds);
        engine::Node* item = find(dialog.get(), "item3");
        for (int i = 0; i < c.taps; ++i) tap(item->getChildByName("button"));
        EXPECT_EQ(item->getChildByName("selected")->isVisible(), c.selected);
        EXPECT_EQ(item->getChildByName("txt_count")->isVisible(), c.numberShown);
        EXPECT_EQ(item->getChildByName("num_plus")->isVisible(), c.plusShown);
        EXPECT_EQ(level->_startItemFlags[2], c.flag);
        bool shopOpen = false;
        // The shop is looked for among the dialog's own children. Wrapping the name in std::string
        // makes this a comparison of characters and not of pointers.
        for (engine::Node* child : dialog->getChildren())
            shopOpen |= child->kindName() == std::string("BuyBoosterDialog");
        // The plus sign and the shop go together in this table, so one column serves for both.
        EXPECT_EQ(shopOpen, c.plusShown);
        dialog->close();
        seconds(kCloseSeconds);
    }
}

TEST_F(OutcomeDialogsTest, EveryDialogRootStaysCentredOnThreeScreenShapes) {
    struct Case {
        engine::Size window;
        float x, y;  // where the root stands
    };
    // 4:3 (taller): y = (1 - 1/rate) x 360; 16:9: unchanged; 2:1 (wider, the default window): x = (1 - rate)
    // x 640.
    const float tall = (768.0f / 720) / (1024.0f / 1280);
    // Each rate is the window's height scale over its width scale. For 1024 x 768 that is 1.0667 /
    // 0.8 = 1.3333, so y = (1 - 0.75) x 360 = 90; for 800 x 400 it is 0.5556 / 0.625 = 0.8889, so
    // x = 0.1111 x 640, about 71.1. At 16:9 the rate is 1 and both offsets vanish.
    const float wide = (400.0f / 720) / (800.0f / 1280);
    const Case cases[] = {
        {engine::Size(1024, 768), 0, (1 - 1 / tall) * 360},
        {engine::Size(1280, 720), 0, 0},
        {engine::Size(800, 400), (1 - wide) * 640, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width);
        // The window changes before the dialogs are created, because their roots are checked as
        // built, without being shown or run for a frame.
        useWindow(c.window);
        RefPtr<LevelStartDialog> start = LevelStartDialog::create();
        start->initWithLevel(level.get());
        RefPtr<LevelRetryDialog> retry = LevelRetryDialog::create();
        retry->initWithLevel(level.get());
        RefPtr<OutofMovesDialog> moves = OutofMovesDialog::create();
        moves->initWithLevel(level.get());
        RefPtr<LevelFailDialog> failed = LevelFailDialog::create();
        failed->initWithLevel(level.get());
        RefPtr<CompleteLevelDialog> won = CompleteLevelDialog::createWithLevel(level.get(), 0);
        for (engine::Node* root : {start->getLayout(), retry->getLayout(), moves->getLayout(),
                                   failed->getLayout(), won->getLayout()}) {
            ASSERT_NE(root, nullptr);
            EXPECT_NEAR(root->getPositionX(), c.x, 0.01f);
            EXPECT_NEAR(root->getPositionY(), c.y, 0.01f);
        }
    }
}

}  // namespace
