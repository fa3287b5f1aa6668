// The level-start and retry dialogs: goals and level label, the start boosters written into the level's
// start-item flags (also a choice made while the dialog drops in), play and retry once, the back key, the
// change callbacks emptied when the dialog goes, and the retry dialog's interstitial.
#include <gtest/gtest.h>

#include "LevelDialogFixture.h"
#include "dialogs/LevelRetryDialog.h"
#include "dialogs/LevelStartDialog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/Localization.h"

namespace {

using engine::RefPtr;
using level_dialog_test::kClickSeconds;
using level_dialog_test::kCloseSeconds;
using level_dialog_test::kShowSeconds;

// Opens the level-start and retry dialogs over the fixture's level and checks them through named
// nodes, the level's start-item flags and the player data. The open helpers initialise a dialog,
// attach a counting listener and then show it on `parent`; the tests drive it with taps, keys and
// simulated time. The play listener copies the flags when it runs, so they can be compared after
// the dialog has gone. Both dialogs use the same GameData booster slots, which is why several
// tests watch who fills and empties them.
class LevelStartRetryTest : public level_dialog_test::LevelDialogFixture {
protected:
    RefPtr<LevelStartDialog> openStart(Level* shownLevel) {
        RefPtr<LevelStartDialog> dialog = LevelStartDialog::create();
        dialog->initWithLevel(shownLevel);
        dialog->setOnPlayListener([this, shownLevel] {
            ++plays;
            flagsAtPlay = shownLevel->_startItemFlags;
        });
        dialog->show(parent, 28);
        return dialog;
    }
    RefPtr<LevelRetryDialog> openRetry(Level* shownLevel) {
        RefPtr<LevelRetryDialog> dialog = LevelRetryDialog::create();
        dialog->initWithLevel(shownLevel);
        dialog->setOnRetryListener([this] { ++retries; });
        dialog->show(parent, 5);
        return dialog;
    }
    // Item numbers start at 1 while the level's flags start at 0, so button 2 belongs to flag 1.
    // Neither lookup is checked here, so the layout must contain the item node.
    static engine::Node* itemButton(pro::Popup* dialog, int number) {
        return dialog->findByName("item" + std::to_string(number))->getChildByName("button");
    }
    // Converting the slot to bool tells whether a callback is stored, without running it.
    static bool slotSet(BoosterType type) {
        return static_cast<bool>(GameData::getInstance()->boosterListeners[static_cast<int>(type)]);
    }

    int plays = 0;
    int retries = 0;
    // All false until a play listener runs, so a test that expects a set flag here also proves
    // that the listener ran.
    std::array<bool, Level::kStartItemSlots> flagsAtPlay{};
};

TEST_F(LevelStartRetryTest, GoalsFillTheNodesOfTheirCountWithTheFilesCounts) {
    struct Case {
        int goals;
        std::vector<std::string> filled;
    };
    // One goal uses the single node target0 and two goals use target1 and target2, so a node
    // filled for one count must be hidden for the other.
    for (const Case& c : {Case{1, {"target0"}}, Case{2, {"target1", "target2"}}}) {
        SCOPED_TRACE(c.goals);
        level = makeLevel(3, c.goals);
        level->targets[0].remaining = 4;  // part of the goal collected: the dialogs show the file's count
        RefPtr<LevelStartDialog> start = openStart(level.get());
        RefPtr<LevelRetryDialog> retry = openRetry(level.get());
        for (pro::Popup* dialog :
             {static_cast<pro::Popup*>(start.get()), static_cast<pro::Popup*>(retry.get())}) {
            EXPECT_EQ(text(dialog, "lbl_level"), "Level 3");
            for (const char* name : {"target0", "target1", "target2"}) {
                const bool filled = std::find(c.filled.begin(), c.filled.end(), name) != c.filled.end();
                EXPECT_EQ(shown(dialog, name), filled) << name;
            }
            EXPECT_EQ(text(find(dialog, c.filled[0]), "count"), "12");
            if (c.goals == 2) {
                EXPECT_EQ(text(find(dialog, "target2"), "count"), "30");
            }
        }
        // The next case replaces `level` and so frees the one these dialogs were given; they are
        // closed and leave first.
        start->close();
        retry->close();
        seconds(kCloseSeconds);
    }
}

TEST_F(LevelStartRetryTest, ABoosterChosenWhileTheDialogDropsInIsKeptAndPlayRunsOnce) {
    level->_startItemFlags = {true, true,
                              true};  // left from an earlier start: cleared before the dialog shows
    RefPtr<LevelStartDialog> dialog = LevelStartDialog::create();
    dialog->initWithLevel(level.get());
    EXPECT_EQ(level->_startItemFlags, (std::array<bool, 3>{false, false, false}));
    // With this callback in place, the choice tapped after three frames must still be in the flags
    // half a second later, or the play listener would see no booster.
    dialog->_showCallback = [this] { level->clearItemFlags(); };  // what openers used to do
    dialog->setOnPlayListener([this] {
        ++plays;
        flagsAtPlay = level->_startItemFlags;
    });
    dialog->show(parent, 28);
    frames(3);
    tap(itemButton(dialog.get(), 2));  // during the drop-in
    seconds(kShowSeconds);
    EXPECT_EQ(level->_startItemFlags, (std::array<bool, 3>{false, true, false}));

    // Two taps fall within the press animation and a third comes after the listener has run;
    // together they must count as one play.
    tap(find(dialog.get(), "btn_play"));
    tap(find(dialog.get(), "btn_play"));
    seconds(kClickSeconds);
    tap(find(dialog.get(), "btn_play"));  // while it rises out
    seconds(kCloseSeconds);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(flagsAtPlay, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(LevelStartRetryTest, BackKeyClosesAndTheStartItemCallbacksAreEmptied) {
    for (bool retryDialog : {false, true}) {
        SCOPED_TRACE(retryDialog);
        RefPtr<pro::Popup> dialog;
        if (retryDialog) {
            // The base-class pointer takes hold of the dialog while the temporary returned by the
            // helper still keeps it alive, until the end of this statement.
            dialog = openRetry(level.get()).get();
        } else {
            dialog = openStart(level.get()).get();
        }
        seconds(kShowSeconds);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(slotSet(BoosterManager::getInstance()->getStartItemType(i)));
        GameData* data = GameData::getInstance();
        // The count is changed in the player data and not through the dialog, so the label can
        // follow only by way of the slot's callback. The expected text is read back because the
        // count need not be the same in both passes.
        data->plusBoosterCount(BoosterType::StartItem1, 3);
        EXPECT_EQ(text(find(dialog.get(), "item1"), "txt_count"),
                  std::to_string(data->getBoosterCount(BoosterType::StartItem1)));
        key(engine::KeyCode::Escape);
        seconds(kCloseSeconds);
        EXPECT_EQ(dialog->getParent(), nullptr);
        dialog = nullptr;  // the dialog goes: whatever its opener did, no callback outlives its buttons
        // Draining lets go of references the pool still holds, so the slots are checked after the
        // dialog itself has gone and not merely after it closed.
        engine::ReleasePool::drain();
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(slotSet(BoosterManager::getInstance()->getStartItemType(i)));
        EXPECT_EQ(plays + retries, 0);
    }
}

// The retry dialog fills the slots after the start dialog did. When the start dialog goes, it must
// not empty them, or the retry dialog's counts would stop following the player data.
TEST_F(LevelStartRetryTest, AnOlderDialogGoingLeavesTheNewerOwnersCallbacks) {
    RefPtr<LevelStartDialog> first = openStart(level.get());
    RefPtr<LevelRetryDialog> second = openRetry(level.get());
    first->close();
    seconds(kCloseSeconds);
    first = nullptr;
    engine::ReleasePool::drain();
    EXPECT_TRUE(slotSet(BoosterType::StartItem1));
    GameData::getInstance()->plusBoosterCount(BoosterType::StartItem1, 1);
    // The label reads 3 after one is added, so the test relies on the player data starting with
    // two of this booster.
    EXPECT_EQ(text(find(second.get(), "item1"), "txt_count"), "3");
}

TEST_F(LevelStartRetryTest, RetryClosesThenRunsItsListenerOnce) {
    RefPtr<LevelRetryDialog> dialog = openRetry(level.get());
    seconds(kShowSeconds);
    tap(find(dialog.get(), "btn_retry"));
    key(engine::KeyCode::Escape);  // the back key during the press closes; the press then does nothing
    seconds(kClickSeconds + kCloseSeconds);
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(dialog->getParent(), nullptr);

    // A second dialog, this time without the back key, shows that the button does run the
    // listener, so the zero above comes from the closing.
    RefPtr<LevelRetryDialog> again = openRetry(level.get());
    seconds(kShowSeconds);
    tap(find(again.get(), "btn_retry"));
    seconds(kClickSeconds);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(again->isClosing());
}

TEST_F(LevelStartRetryTest, TheRetryDialogsInterstitialByLevelTopLevelAndAds) {
    struct Case {
        int levelIndex;
        int topLevel;
        bool noAds;
        int requests;
        int flag;
    };
    // Levels 4 and 5 lie on either side of the first request, and top levels 100 and 101 on either
    // side of flag 1. The case without advertisements stands last because setNoAds is not undone
    // inside the loop.
    const Case cases[] = {
        {4, 4, false, 0, 0},    {5, 5, false, 1, 0},  {12, 101, false, 1, 1},
        {12, 100, false, 1, 0}, {12, 12, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Level and top level together tell the cases apart: level 12 with top level 101 traces as
        // 12101, with 100 as 12100.
        SCOPED_TRACE(c.levelIndex * 1000 + c.topLevel);
        recordInterstitials();
        interstitials.clear();
        GameData* data = GameData::getInstance();
        data->topLevel = c.topLevel;
        if (c.noAds) data->setNoAds();
        level = makeLevel(c.levelIndex, 1);
        engine::Random::script({0});  // r = 0: the shortest delay
        RefPtr<LevelRetryDialog> dialog = openRetry(level.get());
        EXPECT_TRUE(interstitials.empty()) << "asked only once the dialog is shown";
        seconds(kShowSeconds);
        engine::Random::clearScript();
        // Ends the test on a wrong count, because element 0 is read next.
        ASSERT_EQ(static_cast<int>(interstitials.size()), c.requests);
        if (c.requests) {
            EXPECT_NEAR(interstitials[0].delay, 0.3f, 0.01f);
            EXPECT_EQ(interstitials[0].flag, c.flag);
        }
        dialog->close();
        seconds(kCloseSeconds);
    }
}

TEST_F(LevelStartRetryTest, ALanguageChangeKeepsTheLevelNumber) {
    RefPtr<LevelStartDialog> dialog = openStart(level.get());
    dialog->onLanguageChanged();
    EXPECT_EQ(text(dialog.get(), "lbl_level"), "Level 3");
}

TEST_F(LevelStartRetryTest, ALayoutWithoutItsNodesIsLoggedAndStillCloses) {
    folder->writeAsset(LevelStartDialog::kLayoutFile, R"({"format": "roomvista-layout", "version": 1,
        "root": {"kind": "Node", "name": "root"}})");
    // A layout parsed earlier could still be served from the cache, so it is cleared between
    // writing the file and creating the dialog.
    engine::LayoutReader::clearCache();
    engine::LogCapture log;
    RefPtr<LevelStartDialog> dialog = openStart(level.get());
    EXPECT_TRUE(log.contains("scene/LevelStartDlg.csb: no node \"btn_play\""));
    key(engine::KeyCode::Escape);
    // The key comes right after showing, so the wait covers the drop-in as well as the closing.
    seconds(kShowSeconds + kCloseSeconds);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace
