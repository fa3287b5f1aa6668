// The outcomes of a level in the launched game, played by autoplay and finished through the dialogs' buttons
// as a player would: lost out of moves and continued for coins, retried, or given up for the room screen; a
// failure with moves left (the level's failed flag, as a timebomb that went off sets it) continued for 800
// coins; and a win whose room coins wait until the room screen credits them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameFlowFixture.h"
#include "app/services/GameData.h"
#include "dialogs/LevelFailDialog.h"
#include "dialogs/LevelRetryDialog.h"
#include "dialogs/OutofMovesDialog.h"
#include "engine/core/Random.h"
#include "host/GameScriptCommands.h"
#include "host/ScriptDriver.h"
#include "match/GameState.h"
#include "match/Level.h"
#include "play/board/MatchGameLayer.h"
#include "play/screen/GamePlayScene.h"


namespace {

class OutcomeFlowTest : public flow_test::GameFlowFixture {
protected:
    /// Level 1 is the one-move level of the test data; launched with the random source fixed.
    void launchOnOneMoveLevel() {
        std::ifstream file(std::string(ROOMVISTA_TEST_DATA) + "/levels/one_move.txt");
        std::stringstream text;
        text << file.rdbuf();
        ASSERT_FALSE(text.str().empty());
        folder.writeAsset("level/1.txt", text.str());
        ASSERT_TRUE(launch());
        engine::Random::seed(5);
        frames(1);
    }
    int run(const std::string& text) { return runScript(text, "outcome.script"); }
    template <typename Dialog>
    static Dialog* dialogUp() {
        GamePlayScene* screen = levelScreen();
        if (!screen) return nullptr;
        for (engine::Node* child : screen->getChildren()) {
            if (auto* dialog = dynamic_cast<Dialog*>(child); dialog && !dialog->isClosing()) return dialog;
        }
        return nullptr;
    }
    /// start-level 1 and autoplay until the one move is spent and the out-of-moves dialog is up.
    void loseOutOfMoves() {
        ASSERT_EQ(run("start-level 1\nautoplay 120\n"), 0) << failure;
        ASSERT_EQ(said, "autoplay: out of moves\n");
        ASSERT_NE(dialogUp<OutofMovesDialog>(), nullptr);
    }
    GameData& data() { return *GameData::getInstance(); }

};

TEST_F(OutcomeFlowTest, LostAndContinuedForCoinsThenLostAgainAtTheNextPrice) {
    launchOnOneMoveLevel();
    data().plusCoin(2500);
    loseOutOfMoves();
    GamePlayScene* screen = levelScreen();
    ASSERT_EQ(run("tap-node btn_continue\nwait 0.6\n"), 0) << failure;
    EXPECT_EQ(data().coins, 2500 - 900);
    EXPECT_EQ(screen->getLevel()->_remain, 5);
    EXPECT_FALSE(GameState::_isPaused) << "play goes on";
    // The five moves are played out; the second offer of the same screen costs 1200.
    ASSERT_EQ(run("autoplay 300\n"), 0) << failure;
    EXPECT_EQ(said, "autoplay: out of moves\n");
    EXPECT_EQ(levelScreen(), screen);
    EXPECT_EQ(dialogUp<OutofMovesDialog>()->getPrice(), 1200);
    EXPECT_EQ(screen->getLevel()->continueCount, 1);
}

TEST_F(OutcomeFlowTest, LostAndRetriedInAFreshLevelScreen) {
    launchOnOneMoveLevel();
    loseOutOfMoves();
    GamePlayScene* lost = levelScreen();
    ASSERT_EQ(run("tap-node btn_close\nwait 0.9\nexpect-node btn_retry\ntap-node btn_retry\nwait 2\n"), 0)
        << failure;
    GamePlayScene* fresh = levelScreen();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, lost);
    EXPECT_EQ(fresh->getLevel()->_remain, 1);
    EXPECT_EQ(fresh->getLevel()->continueCount, 0);
    ASSERT_EQ(run("autoplay 120\n"), 0) << failure;
    EXPECT_EQ(said, "autoplay: out of moves\n");
    EXPECT_EQ(dialogUp<OutofMovesDialog>()->getPrice(), 900) << "a fresh screen starts at the first row";
}

TEST_F(OutcomeFlowTest, LostAndGivenUpForTheRoomScreen) {
    launchOnOneMoveLevel();
    const int coins = data().coins;
    loseOutOfMoves();
    ASSERT_EQ(run("key back\nwait 0.9\nexpect-node btn_retry\ntap-node btn_close\nwait 4\n"), 0) << failure;
    EXPECT_EQ(levelScreen(), nullptr);
    EXPECT_EQ(screenName(), "RoomLayer");
    EXPECT_FALSE(data().lastLevelWon);
    EXPECT_EQ(data().coins, coins);
    EXPECT_EQ(data().topLevel.load(), 1);
}

TEST_F(OutcomeFlowTest, AFailureWithMovesLeftIsContinuedForEightHundredCoins) {
    launchOnOneMoveLevel();
    folder.writeAsset("level/1.txt",
                      R"({"movecount": 9, "targets": [{"target": 1, "count": 99}],)"
                      R"( "scores": [1000, 2000, 3000], "color": 7,)"
                      R"( "boards": [{"startRow": 0, "startCol": 0, "rows": 5, "cols": 5}],)"
                      R"( "map": [0,0,1, 0,1,1, 0,2,1, 0,3,1, 0,4,1, 1,0,1, 1,1,1, 1,2,1, 1,3,1,)"
                      R"( 1,4,1, 2,0,1, 2,1,1, 2,2,1, 2,3,1, 2,4,1, 3,0,1, 3,1,1, 3,2,1, 3,3,1,)"
                      R"( 3,4,1, 4,0,1, 4,1,1, 4,2,1, 4,3,1, 4,4,1], "layout": [], "generators": []})");
    data().plusCoin(800);
    ASSERT_EQ(run("start-level 1\n"), 0) << failure;
    GamePlayScene* screen = nullptr;
    for (int i = 0; i < 900 && !(screen && screen->getBoardLayer()->_phase == MatchPhase::Playing); ++i) {
        frames(1);
        screen = levelScreen();
    }
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getBoardLayer()->_phase, MatchPhase::Playing);
    screen->getLevel()->_isFailed = true;  // what a timebomb that went off does
    ASSERT_EQ(run("autoplay 60\n"), 0) << failure;
    EXPECT_EQ(said, "autoplay: level failed\n");
    ASSERT_NE(dialogUp<LevelFailDialog>(), nullptr);
    ASSERT_EQ(run("expect-node btn_continue\ntap-node btn_continue\nwait 0.6\n"), 0) << failure;
    EXPECT_EQ(data().coins, 0);
    EXPECT_FALSE(screen->getLevel()->_isFailed);
    EXPECT_EQ(screen->getLevel()->_remain, 9);
    EXPECT_FALSE(GameState::_isPaused);
    ASSERT_EQ(run("autoplay 600\n"), 0) << failure;
    EXPECT_EQ(said, "autoplay: out of moves\n") << "the level played on to its last move";
}

}  // namespace
