// The level screen's building (HUD bound to the level's observers, layers, start of play, banner), its pause
// menu and pause/resume steps, and its keys in each phase of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ScreenFixture.h"
#include "dialogs/LevelRetryDialog.h"
#include "engine/ui/Text.h"

namespace {

using screen_test::ScreenFixture;

// Adds no SetUp of its own, so each test calls build() and, where it needs free play, startPlay().
// That lets a test look at the intro, when the screen is built but the level is still paused.
class GamePlaySceneTest : public ScreenFixture {
protected:
    // The lookup is dereferenced unchecked, so the name must belong to a text node of the built
    // screen; a wrong name crashes the test instead of failing an expectation.
    std::string text(const char* name) const { return screen->findByName<engine::Text>(name)->getString(); }
};

TEST_F(GamePlaySceneTest, BuildingStartsTheLevelPausedWithItsHud) {
    level = dynamic_cast<Level*>(pro::LevelManager::getInstance()->getCurrentLevel());
    build();
    EXPECT_TRUE(GameState::_isPaused);
    // Kind 0 counts level starts: one build gives 1, and a replay on a fresh screen would make it
    // 2.
    EXPECT_EQ(levelLogs(0), 1);
    EXPECT_EQ(audioCalls("playMusic " + std::string(gszMusicFilenames[GamePlayScene::kLevelMusic])), 1);
    EXPECT_EQ(text("lbl_level"), "Level 3");
    EXPECT_EQ(text("lbl_move"), std::to_string(kMoves));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(screen->findByName("item" + std::to_string(i))
                      ->getChildByName<engine::Text>("txt_count")
                      ->getString(),
                  "2");
    }
    // Board layer (in its container) at 1, the bars at 2, the fly layer at 3, the effects at 4.
    EXPECT_EQ(layer->getParent()->getLocalZOrder(), 1);
    // The named bar sits inside a wrapper, and the wrapper carries the order among the screen's
    // layers, so the parent is asked.
    EXPECT_EQ(screen->findByName("top_bar")->getParent()->getLocalZOrder(), 2);
    EXPECT_EQ(screen->findByName("bottom_bar")->getParent()->getLocalZOrder(), 2);
    EXPECT_EQ(screen->getFlyLayer()->getLocalZOrder(), 3);
    EXPECT_EQ(screen->getFlyLayer()->getParent(), screen);
    // Board and screen must share one fly layer; otherwise pieces launched by the board would move
    // outside the layer ordered above the bars.
    EXPECT_EQ(layer->getFlyLayer(), screen->getFlyLayer());
    EXPECT_EQ(screen->findByName("game_over")->getParent()->getLocalZOrder(), 4);
}

TEST_F(GamePlaySceneTest, TheHudFollowsTheLevelsObservers) {
    build();
    level->addScore(1500);
    EXPECT_EQ(text("lbl_score"), "1,500");
    // A new turn costs one move, and the label must show it without a frame being run.
    level->onNewTurn();
    EXPECT_EQ(text("lbl_move"), std::to_string(kMoves - 1));
    // Goal 0 is apples (code 12, sound 64); goal 1 red pieces (no sound). Two goals: nodes 1 and 2.
    level->_onTargetChanged(0, 4);
    EXPECT_EQ(effectPlays(64), 1);
    EXPECT_EQ(screen->findByName("target1")->getChildByName<engine::Text>("count")->getString(), "4");
    // The apple sound's count staying at 1 shows that the second goal's change did not replay the
    // first goal's sound.
    level->_onTargetChanged(1, 12);
    EXPECT_EQ(effectPlays(64), 1);
    EXPECT_EQ(screen->findByName("target2")->getChildByName<engine::Text>("count")->getString(), "12");
    // The goal icons are where the pieces fly to.
    engine::Node* icon = screen->findByName("target2")->getChildByName("icon");
    // Goal indexes start at 0 and node names at 1, so index 1 is "target2". Converting (0, 0)
    // relative to the anchor gives the icon's anchor point in world coordinates.
    EXPECT_EQ(screen->getTargetWorldPosition(1), icon->convertToWorldSpaceAR(engine::Vec2(0, 0)));
}

TEST_F(GamePlaySceneTest, PlayStartsWhenTheStartBannerHasClosed) {
    build();
    // Sixty frames alone must not start play: the level stays paused and the screen's update
    // unscheduled until startPlay().
    frames(60);
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_FALSE(screen->isUpdateScheduled());
    startPlay();
    EXPECT_FALSE(GameState::_isEnded);
    EXPECT_FALSE(GameState::_isBonusTime);
    EXPECT_TRUE(screen->isUpdateScheduled());
}

TEST_F(GamePlaySceneTest, TheBannerAdvertisementShowsFromLevel6WithoutAdRemoval) {
    struct Case {
        int level;
        bool noAds;
        bool banner;
    };
    // Level 3 is too low for a banner, level 7 shows one, and level 7 with ads removed shows none.
    // The last row expects 0 right after a row that expects 1, so the recorded calls must not
    // carry over between cases.
    for (const Case& c : {Case{kLevel, false, false}, Case{7, false, true}, Case{7, true, false}}) {
        SCOPED_TRACE(c.level);
        restart();
        // Set before build(), because the screen has to know about the ad removal when it is
        // built.
        if (c.noAds) GameData::getInstance()->setNoAds();
        build(c.level);
        EXPECT_EQ(std::count(javaCalls.begin(), javaCalls.end(), "showBanner"), c.banner ? 1 : 0);
    }
}

TEST_F(GamePlaySceneTest, TheSettingsButtonOpensThePauseMenuOnlyDuringPlay) {
    build();
    tap(screen->findByName("btn_setting"));  // the intro: paused already
    seconds(0.2f);
    // The tap still clicks although no menu follows, so the button itself is live during the intro
    // and the refusal comes later.
    EXPECT_EQ(effectPlays(0), 1);
    EXPECT_EQ(pauseMenu(), nullptr);

    startPlay();
    tap(screen->findByName("btn_setting"));
    EXPECT_EQ(pauseMenu(), nullptr);  // after the press animation
    seconds(0.2f);
    ASSERT_NE(pauseMenu(), nullptr);
    EXPECT_EQ(pauseMenu()->getLocalZOrder(), GamePlayScene::kDialogZOrder);
    // A pause has three parts that must agree: the global flag, the screen node and the board
    // layer. Resuming has to undo them all.
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_TRUE(screen->isPaused());
    EXPECT_TRUE(layer->isPaused());
    EXPECT_EQ(audioCalls("pauseMusic"), 1);
}

TEST_F(GamePlaySceneTest, ClosingThePauseMenuResumesPlay) {
    build();
    startPlay();
    screen->pauseGame(true);
    // Gives the menu time to come up, so that Escape reaches it and not the screen.
    seconds(0.5f);
    key(engine::KeyCode::Escape);  // the menu takes the key and closes
    seconds(0.4f);
    EXPECT_EQ(pauseMenu(), nullptr);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_FALSE(screen->isPaused());
    EXPECT_FALSE(layer->isPaused());
    EXPECT_EQ(audioCalls("resumeMusic"), 1);
    EXPECT_TRUE(destinations.empty());
}

TEST_F(GamePlaySceneTest, ThePauseMenusExitOpensTheRetryDialogWithoutResuming) {
    build();
    startPlay();
    screen->pauseGame(true);
    seconds(0.5f);
    tap(pauseMenu()->findByName("btn_exit"));
    seconds(0.6f);  // press animation, then the menu rises out
    EXPECT_TRUE(destinations.empty());
    bool retryShown = false;
    // The dialog is recognised by its type among the screen's direct children, whatever its
    // position there.
    for (engine::Node* child : screen->getChildren()) retryShown |= dynamic_cast<LevelRetryDialog*>(child) != nullptr;
    EXPECT_TRUE(retryShown);
    // The retry dialog takes over a game that is still paused; resuming in between would let the
    // board and music run behind it.
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_TRUE(layer->isPaused());
    EXPECT_EQ(audioCalls("resumeMusic"), 0);
}

TEST_F(GamePlaySceneTest, ResumeResumesPausedNodesWhenTheFlagWasClearedElsewhere) {
    build();
    startPlay();
    // With false the game pauses without opening the menu.
    screen->pauseGame(false);
    GameState::_isPaused = false;  // a flow cleared the flag without resuming the nodes
    // The flag already says "not paused", so resumeGame() must also look at the nodes; trusting
    // the flag alone would leave screen and board frozen.
    screen->resumeGame();
    EXPECT_FALSE(screen->isPaused());
    EXPECT_FALSE(layer->isPaused());
    EXPECT_EQ(audioCalls("resumeMusic"), 1);
    screen->resumeGame();  // nothing paused: nothing to resume
    EXPECT_EQ(audioCalls("resumeMusic"), 1);
}

TEST_F(GamePlaySceneTest, TheBackKeyPausesOnlyInFreePlay) {
    struct Case {
        const char* phase;
        // Run after build(), it brings the level from the intro into the phase under test.
        std::function<void()> enter;
        bool opensMenu;
    };
    const Case cases[] = {
        {"intro", [] {}, false},
        {"playing", [this] { startPlay(); }, true},
        {"game over",
         [this] {
             startPlay();
             screen->onGameFailed();
         },
         false},
        {"bonus time",
         [this] {
             startPlay();
             GameState::_isEnded = GameState::_isBonusTime = true;
         },
         false},
        {"goals met, banner up",
         [this] {
             startPlay();
             GameState::_isEnded = GameState::_isPaused = true;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        // The phases set static GameState flags and may open a menu, so each case begins from a
        // fresh start.
        restart();
        build();
        c.enter();
        const bool pausedBefore = GameState::_isPaused;
        key(engine::KeyCode::Escape);
        // One frame is enough here, since the back key has no button press animation to wait for.
        frames(1);
        EXPECT_EQ(pauseMenu() != nullptr, c.opensMenu);
        // Outside free play the pause flag stays as the flow left it: the back key never resumes under it.
        if (!c.opensMenu) {
            EXPECT_EQ(GameState::_isPaused, pausedBefore);
        }
    }
}

#ifndef NDEBUG
// Compiled only when NDEBUG is not defined, so release test runs do not contain the developer key
// tests.
TEST_F(GamePlaySceneTest, DeveloperKeysActOnlyWhenSwitchedOn) {
    build();
    startPlay();
    for (engine::KeyCode code : {engine::KeyCode::Digit0, engine::KeyCode::Digit1, engine::KeyCode::Digit2})
        key(code);
    EXPECT_FALSE(level->_isForcedSuccess);
    EXPECT_FALSE(level->_isFailed);
    EXPECT_FALSE(screen->isFailing());

    GamePlayScene::_devKeysEnabled = true;
    key(engine::KeyCode::Digit0);
    EXPECT_TRUE(level->_isForcedSuccess);
    key(engine::KeyCode::Digit2);
    EXPECT_TRUE(level->_isFailed);
    // Digit1 still works after the two keys before it, which set marks on the level but leave
    // GameState::_isEnded alone.
    key(engine::KeyCode::Digit1);
    EXPECT_TRUE(screen->isFailing());
}

TEST_F(GamePlaySceneTest, DeveloperFailureKeyIsIgnoredOnceTheLevelHasEnded) {
    GamePlayScene::_devKeysEnabled = true;
    build();
    startPlay();
    GameState::_isEnded = GameState::_isBonusTime = true;
    key(engine::KeyCode::Digit1);
    EXPECT_FALSE(screen->isFailing());
    // Bonus time must go on undisturbed; a failure accepted here would cut into a level that has
    // already ended.
    EXPECT_TRUE(GameState::_isBonusTime);
}
#endif

}  // namespace
