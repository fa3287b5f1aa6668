// The end of a level on the level screen: a won level recorded in the player data (real store), a lost or
// given-up level, one scene change per screen, the old board's work stopped when a screen leaves, callbacks
// that outlive their screen, and the pointer to the tutorial step on screen.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/services/SettingsKeys.h"
#include "dialogs/OutofMovesDialog.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "play/screen/TutorialDialog.h"

namespace {

using screen_test::ScreenFixture;

class GamePlaySceneLeaveTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        build();
        startPlay();
    }
    /// The board layer's word that bonus time is over after a win: ended, not paused, no bonus time.
    void winLevel(int score) {
        level->_isForcedSuccess = true;
        level->addScore(score);
        GameState::_isEnded = true;
    }
    static GamePlayScene* shownScreen() {
        engine::Scene* scene = runningScene();
        if (auto* fade = dynamic_cast<engine::TransitionScene*>(scene)) scene = fade->getInScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<GamePlayScene*>(scene->getChildren().front())
                   : nullptr;
    }
};

TEST_F(GamePlaySceneLeaveTest, AWonLevelIsRecordedOnceAndLeavesForHomeFromItsDialog) {
    const int coins = GameData::getInstance()->coins;
    winLevel(250);  // two stars (100, 200, 300)
    frames(1);
    EXPECT_EQ(levelLogs(1), 1);
    EXPECT_EQ(stored(SettingsKeys::kTopLevel), kLevel + 1);
    EXPECT_EQ(stored(GameData::getLevelScoreKey(kLevel).c_str()), 250);
    EXPECT_EQ(stored(GameData::getLevelStarKey(kLevel).c_str()), 2);
    EXPECT_EQ(stored(SettingsKeys::kCoin), coins + GameData::kCoinsPerLevelPass);
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_TRUE(destinations.empty()) << "the level-won dialog is up";
    engine::Node* next = screen->findByName("btnNext");
    ASSERT_NE(next, nullptr);
    tap(next);
    seconds(0.15f);  // its press animation
    EXPECT_TRUE(GameData::getInstance()->lastLevelWon);
    EXPECT_EQ(destinations, (std::vector<LAYER_ID>{LAYER_HOME_AFTER_LEVEL}));
    frames(1);  // the director changes scenes between frames
    auto* fade = dynamic_cast<engine::TransitionFade*>(runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), GamePlayScene::kFadeSeconds);
    seconds(0.5f);  // the old screen still runs during the fade: nothing is recorded twice
    EXPECT_EQ(levelLogs(1), 1);
    EXPECT_EQ(destinations.size(), 1u);
    EXPECT_EQ(levelLogs(2), 0);
}

TEST_F(GamePlaySceneLeaveTest, AnEndedLevelThatIsNotWonLeavesWithoutARecord) {
    GameState::_isEnded = true;
    frames(1);
    EXPECT_EQ(destinations, (std::vector<LAYER_ID>{LAYER_HOME_AFTER_LEVEL}));
    EXPECT_EQ(levelLogs(1), 0);
    EXPECT_EQ(stored(SettingsKeys::kTopLevel), kLevel);
    EXPECT_FALSE(GameData::getInstance()->lastLevelWon);
}

TEST_F(GamePlaySceneLeaveTest, NothingEndsWhileBonusTimeOrThePauseLasts) {
    winLevel(250);
    for (auto [paused, bonus] : {std::pair{true, false}, std::pair{false, true}}) {
        GameState::_isPaused = paused;
        GameState::_isBonusTime = bonus;
        frames(2);
        EXPECT_TRUE(destinations.empty());
        EXPECT_EQ(levelLogs(1), 0);
    }
}

TEST_F(GamePlaySceneLeaveTest, ALostLevelPlaysGameOverThenOffersMoves) {
    screen->onGameFailed();
    screen->onGameFailed();  // once failing, a second report adds nothing
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_FALSE(screen->isPaused());  // only the flag: the music goes on
    EXPECT_EQ(audioCalls("pauseMusic"), 0);
    EXPECT_TRUE(destinations.empty());
    seconds(2.5f);  // "game_over"
    EXPECT_NE(screen->findByName("btn_continue"), nullptr) << "the out-of-moves dialog";
    EXPECT_EQ(levelLogs(2), 0) << "nothing is given up yet";
    EXPECT_FALSE(GameState::_isEnded);
    EXPECT_TRUE(destinations.empty());
    EXPECT_EQ(levelLogs(1), 0);
}

TEST_F(GamePlaySceneLeaveTest, AScreenMakesOneSceneChange) {
    screen->endGame(true);
    engine::Scene* change = runningScene();
    screen->endGame(false);
    screen->restartGame();
    EXPECT_EQ(destinations.size(), 1u);
    EXPECT_EQ(runningScene(), change);
    EXPECT_TRUE(GameData::getInstance()->lastLevelWon);  // the second call stored nothing
    EXPECT_FALSE(GameData::getInstance()->boosterListeners[static_cast<int>(BoosterType::Hammer)]);
}

TEST_F(GamePlaySceneLeaveTest, ReplayingBuildsAFreshScreenAndTheOldBoardCreditsNothing) {
    // Work of the old screen still under way: a piece flying to its goal on the fly layer, and a booster's
    // delayed end on the board layer, both reaching into the running level.
    auto* flying = engine::Node::create();
    screen->getFlyLayer()->addChild(flying);
    flying->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { level->addScore(900); })}));
    layer->scheduleOnce([this](float) { level->addScore(700); }, 0.5f, "dummy_exploded");
    level->addScore(50);
    GamePlayScene* old = screen;

    screen->restartGame();
    screen->endGame(false);  // already replaced: nothing
    EXPECT_TRUE(destinations.empty());
    seconds(1.2f);
    GamePlayScene* fresh = shownScreen();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->getLevel(), level);  // the same level, reset by the new screen
    EXPECT_EQ(level->_score, 0);
    EXPECT_EQ(level->_remain, kMoves);
    EXPECT_EQ(levelLogs(0), 2);
    // The new screen's buttons own the booster callbacks.
    ASSERT_TRUE(GameData::getInstance()->boosterListeners[static_cast<int>(BoosterType::Hammer)]);
}

TEST_F(GamePlaySceneLeaveTest, CallbacksKeptPastTheScreenDoNothingOnceItIsGone) {
    // The out-of-moves dialog holds the screen's continue, quit and close callbacks; it outlives the screen.
    screen->onGameFailed();
    seconds(2.5f);  // "game_over"
    engine::RefPtr<OutofMovesDialog> dialog;
    for (engine::Node* child : screen->getChildren()) {
        if (auto* shown = dynamic_cast<OutofMovesDialog*>(child)) dialog = shown;
    }
    ASSERT_TRUE(dialog);
    restart();  // the screen is destroyed; the level it played stays current
    const int remain = level->_remain;
    const int continues = level->continueCount;
    dialog->_onContinueListener(5, BoosterType::None, BoosterType::None);
    dialog->_closeCallback();
    dialog->_backKeyCallback();  // the quit
    level->addScore(40);         // the level still calls the screen's score observer
    EXPECT_EQ(level->_remain, remain);
    EXPECT_EQ(level->continueCount, continues);
    EXPECT_FALSE(level->_isFailed);
    EXPECT_FALSE(GameState::_isEnded);
    EXPECT_EQ(levelLogs(2), 0);
}

// --- the tutorial step on screen ------------------------------------------------------------------------

TEST_F(GamePlaySceneLeaveTest, ANewScreenForgetsTheTutorialStepOfTheOldOne) {
    // A step still on the old screen when it is replaced must not be closed by the new screen's first move.
    engine::RefPtr<TutorialDialog> step = TutorialDialog::create();
    TutorialManager::_curDlg = step.get();
    screen->restartGame();
    seconds(1.2f);
    EXPECT_EQ(TutorialManager::_curDlg.get(), nullptr);
}

}  // namespace
