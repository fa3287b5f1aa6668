// A level played to its end in the launched game, frame by frame: start-level goes through the loading scene
// into the level screen, autoplay plays it through the touch input, and the result reaches the player data
// (a win: top level, stars, best score, 2 coins and the room coins pending, credited on the room screen) or
// the level screen's failure flow (the out-of-moves dialog).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameFlowFixture.h"
#include "app/services/GameData.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/schedule/Scheduler.h"
#include "engine/store/Settings.h"
#include "host/GameScriptCommands.h"
#include "host/ScriptDriver.h"
#include "match/Board.h"
#include "match/Level.h"
#include "play/screen/GamePlayScene.h"
#include "play/board/MatchGameLayer.h"


namespace {

// Each test sets up its assets before launching, then drives the game with script lines or direct
// touches, and checks both live objects and the stored settings.
class LevelFlowTest : public flow_test::GameFlowFixture {
protected:
    // Returns -1 for a key that was never written, so a test can tell "nothing stored" from a
    // stored 0.
    static int stored(const char* key) { return engine::Settings::instance().getInteger(key, -1); }
};

TEST_F(LevelFlowTest, LevelOnePlayedByAutoplayIsWonRecordedAndItsRewardCreditedAtHome) {
    ASSERT_TRUE(launchSeeded());
    frames(1);
    // Taken before the level is played, as the base for the credited total checked at the end.
    const int roomCoins = GameData::getInstance()->roomCoins;
    ASSERT_EQ(runScript("start-level 1\nautoplay 900\n"), 0) << failure;
    GamePlayScene* screen = levelScreen();
    ASSERT_NE(screen, nullptr) << "autoplay ends with the level-won dialog up";
    EXPECT_EQ(stored("toplevel"), 2);
    EXPECT_EQ(stored("coin"), 2);
    EXPECT_GE(stored("star1"), 1);
    EXPECT_GE(stored("score1"), 10000) << "at least the first star's score";
    // With _bonusStartMoves at 10, for example, this is 100 + 45 * 10 = 550. It is worked out
    // while the level screen is still up, because the board layer is not there to ask once the
    // room screen has replaced it.
    const int reward = 100 + 45 * screen->getBoardLayer()->_bonusStartMoves;
    EXPECT_EQ(GameData::getInstance()->pendingRoomCoins, reward);

    ASSERT_EQ(runScript("tap-node btnNext\nwait 4\n"), 0) << failure;
    EXPECT_EQ(screenName(), "RoomLayer") << "back home through the loading scene";
    seconds(3);
    EXPECT_EQ(GameData::getInstance()->roomCoins, roomCoins + reward);
    EXPECT_EQ(GameData::getInstance()->pendingRoomCoins, 0);
}

TEST_F(LevelFlowTest, AutoplayFailsWhenTheGameEndsBeforeTheLevelDoes) {
    ASSERT_TRUE(launchSeeded());
    frames(1);
    // The window is closed (the game ends) five seconds of play into level 1.
    static int owner;
    // The time runs from this call, before start-level, so loading uses up part of the eight
    // seconds. The address of owner is the handle by which the callback is removed below.
    engine::Scheduler::instance().schedule(
        &owner, "close the window", [](float) { engine::Director::instance().end(); }, 8.0f, 0, 0);
    EXPECT_EQ(runScript("start-level 1\nautoplay 900\n"), 1);
    EXPECT_NE(failure.find("autoplay: the game ended before the level's outcome was decided"), std::string::npos)
        << failure;
    // The scheduler is shared, so the callback must not outlive this test if the script stopped
    // before it fired.
    engine::Scheduler::instance().unscheduleAll(&owner);
}

TEST_F(LevelFlowTest, AutoplaysTimeLimitIsReportedAsWritten) {
    ASSERT_TRUE(launchSeeded());
    frames(1);
    EXPECT_EQ(runScript("start-level 1\nautoplay 3.5\n"), 1);
    // The limit must appear as 3.5, neither rounded nor padded with zeros.
    EXPECT_NE(failure.find("within 3.5 s"), std::string::npos) << failure;
}

TEST_F(LevelFlowTest, ALevelOutOfMovesReachesTheFailureFlow) {
    std::ifstream file(std::string(ROOMVISTA_TEST_DATA) + "/levels/one_move.txt");
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_FALSE(text.str().empty());
    // Written before the launch, so that start-level 1 loads the one-move level.
    folder.writeAsset("level/1.txt", text.str());
    ASSERT_TRUE(launchSeeded());
    frames(1);
    ASSERT_EQ(runScript("start-level 1\n"), 0) << failure;

    GamePlayScene* screen = nullptr;
    // The screen is looked up again every frame, since there is none while the loading scene
    // shows. The limit of 600 frames keeps a stuck load from hanging the test.
    for (int i = 0; i < 600 && !(screen && screen->getBoardLayer()->_phase == MatchPhase::Playing); ++i) {
        frames(1);
        screen = levelScreen();
    }
    ASSERT_NE(screen, nullptr);
    MatchGameLayer* layer = screen->getBoardLayer();
    ASSERT_EQ(layer->_phase, MatchPhase::Playing);
    frames(2);
    const BoardMove move = layer->_curBoard->findBestMove();
    ASSERT_TRUE(move.found);
    // None would fall through to the last case below and swipe right.
    ASSERT_NE(move.direction, pro::Direction::None);
    const engine::Vec2 from = layer->getCellWorldPos(move.localPos);
    // World y grows upwards: from (300, 400), Up ends at (300, 460) and Left at (240, 400).
    const engine::Vec2 step = move.direction == pro::Direction::Up     ? engine::Vec2(0, 60)
                              : move.direction == pro::Direction::Down ? engine::Vec2(0, -60)
                              : move.direction == pro::Direction::Left ? engine::Vec2(-60, 0)
                                                                       : engine::Vec2(60, 0);
    runner->touchBegan(from);
    runner->touchMoved(from + step);
    runner->touchEnded(from + step);
    // Confirms that the board took the swipe, so a refused move fails here and not after the long
    // wait below.
    ASSERT_TRUE(layer->_turnPending);

    bool failing = false;
    for (int i = 0; i < 900 && !failing; ++i) {
        frames(1);
        // The comparison comes first, so isFailing is not called on a screen that has been
        // replaced.
        failing = levelScreen() == screen && screen->isFailing();
    }
    ASSERT_TRUE(failing) << "GamePlayScene::onGameFailed";
    EXPECT_EQ(screen->getLevel()->_remain, 0);
    EXPECT_FALSE(screen->getLevel()->isSuccess());
    seconds(3);
    EXPECT_EQ(levelScreen(), screen) << "the level waits under the out-of-moves dialog";
    EXPECT_NE(screen->findByName("btn_continue"), nullptr);
    EXPECT_EQ(stored("toplevel"), -1) << "nothing was won";
    EXPECT_EQ(stored("coin"), -1);
}

}  // namespace
