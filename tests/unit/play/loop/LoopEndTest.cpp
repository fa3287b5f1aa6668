// The end of a level: out of moves (or marked failed) the level screen fails it; a win charges the move
// that scored, ends play and shows the end banner; bonus time then sets off the specials left, five at a
// time, turns every move left into a special, and ends, also when nothing is left to turn into one.
#include <gtest/gtest.h>

#include "LoopFixture.h"

namespace {

using engine::Vec2;

// Each test plays the 5 x 5 board through the real frame loop or stages bonus time by hand, then
// reads the outcome from the GameState flags, the level's moves and score, the board's busy count
// and the recorded hooks and sounds. Tests of failing and winning let the loop run until a flag or
// hook changes. Tests of single bonus steps first pause the loop with holdInBonusTime, then call
// stepBonusTime themselves, so that exactly one step acts. play() has to come first, since it
// builds the layer and clears the sounds counted later.
class LoopEnd : public LoopFixture {
protected:
    // Drags the red at (1, 2) up by 0.6 of a cell, which swaps it with (0, 2) and lines up reds at
    // (0, 0), (0, 1) and (0, 2).
    void swapThreeReds() { drag(1, 2, Vec2(0, 0.6f * cellWidth())); }
    /// Three reds are all the level asks for.
    static void threeRedsToGo(Level& l) {
        // Both counters of the target are set to the same 3, so one match of three reds completes
        // it.
        l.targets[0].remaining = 3;
        l.targets[0].unreserved = 3;
    }
    /// Bonus time as the end banner's close leaves it, with the frame loop held (the flag only: actions run).
    void holdInBonusTime(MatchGameLayer& built) {
        GameState::_isEnded = true;
        GameState::_isBonusTime = true;
        // The pause keeps the frame loop from taking bonus steps of its own between the test's
        // call and its checks.
        GameState::_isPaused = true;
        built._phase = MatchPhase::BonusTime;
    }
};

TEST_F(LoopEnd, OutOfMovesTheLevelScreenFailsTheLevelOnce) {
    MatchGameLayer& built = play(swapBoard(), [](Level& l) { l._remain = 1; });
    swapThreeReds();
    ASSERT_TRUE(runUntil([&] { return gameFailed > 0; }, 10));
    EXPECT_EQ(level->_remain, 0);
    EXPECT_FALSE(built._turnPending) << "the last move was charged first";
    EXPECT_FALSE(GameState::_isEnded);
    EXPECT_EQ(gameFailed, 1);
}

TEST_F(LoopEnd, TheFailedFlagEndsTheLevelWithMovesLeft) {
    MatchGameLayer& built = play(swapBoard());
    // idle() needs hint time to be counting, so the loop has already run with moves left and not
    // failed the level.
    ASSERT_TRUE(runUntil([&] { return idle(); }, 1));
    EXPECT_EQ(gameFailed, 0);
    level->_isFailed = true;
    frame();
    EXPECT_EQ(gameFailed, 1);
    EXPECT_TRUE(built.checkGameEnd());
}

TEST_F(LoopEnd, AWinChargesTheScoringMoveAndBonusTimeTurnsTheMovesLeftIntoSpecials) {
    MatchGameLayer& built = play(swapBoard(), [](Level& l) {
        threeRedsToGo(l);
        l._remain = 4;
    });
    swapThreeReds();
    ASSERT_TRUE(runUntil([] { return GameState::_isEnded; }, 10));
    EXPECT_TRUE(GameState::_isPaused);
    // The level starts with 4 moves and the winning swap takes one, which leaves 3 for bonus time.
    EXPECT_EQ(level->_remain, 3) << "the winning move is charged by the end check";
    EXPECT_EQ(gameFailed, 0);
    ASSERT_EQ(screen->popups.size(), 2u) << "the start banner, then the end banner";
    EXPECT_NE(dynamic_cast<LevelEndGoalsDialog*>(screen->popups[1].get()), nullptr);

    ASSERT_TRUE(runUntil([&] { return built._phase == MatchPhase::BonusTime; }, 6)) << "the banner closes";
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_TRUE(GameState::_isBonusTime);
    EXPECT_EQ(built._bonusStartMoves, 3);
    // Read after the winning match has scored, so the 3 * 2000 = 6000 points expected below come
    // from bonus time alone.
    const int scoreAtBonus = level->_score;
    ASSERT_TRUE(runUntil([] { return !GameState::_isBonusTime; }, 30));
    EXPECT_EQ(level->_remain, 0);
    EXPECT_EQ(soundCount(37), 3) << "one streak per move left";
    EXPECT_EQ(soundCount(35), 3) << "each turns a piece into a special";
    EXPECT_GE(level->_score, scoreAtBonus + 3 * 2000);
    EXPECT_EQ(specialCount(), 0) << "the specials went off before bonus time ended";
    EXPECT_TRUE(GameState::_isEnded);
}

TEST_F(LoopEnd, AWinOnTheLastMoveLeavesNoMoveForBonusTime) {
    MatchGameLayer& built = play(swapBoard(), [](Level& l) {
        threeRedsToGo(l);
        l._remain = 1;
    });
    swapThreeReds();
    ASSERT_TRUE(runUntil([] { return GameState::_isEnded; }, 10));
    EXPECT_EQ(level->_remain, 0);
    // The swap brings the moves to 0 and meets the goal together, so the win must take precedence
    // over running out of moves.
    EXPECT_EQ(gameFailed, 0) << "won, not lost";
    ASSERT_TRUE(runUntil([&] { return built._phase == MatchPhase::BonusTime; }, 6));
    EXPECT_EQ(built._bonusStartMoves, 0);
    EXPECT_TRUE(runUntil([] { return !GameState::_isBonusTime; }, 5));
    EXPECT_EQ(soundCount(37), 0);
}

TEST_F(LoopEnd, BonusStepsSetOffAtMostFiveSpecialsAQuarterSecondApart) {
    MatchGameLayer& built = play(swapBoard());
    Board* b = board(0);
    // Five line pieces in row 0 and two in row 2 make seven specials, so a step capped at five
    // leaves two.
    for (int c = 0; c < 5; ++c) b->convertCandy({0, c}, ConvertType::Horizontal, 0, true);
    for (int c = 0; c < 2; ++c) b->convertCandy({2, c}, ConvertType::Vertical, 0, true);
    run(0.4f);
    holdInBonusTime(built);
    built.stepBonusTime(kFrame);
    int going = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) going += b->_candies[r][c]->boardState == CandySprite::kStateDestroying;
    EXPECT_EQ(going, 5);
    EXPECT_EQ(specialCount(), 2) << "two wait for the next step";
    EXPECT_EQ(level->_remain, 20) << "no move is spent while specials are left";
}

TEST_F(LoopEnd, EachMoveLeftFliesToAPlainPieceOfItsOwn) {
    struct Case {
        int movesLeft;
        int streaks;  // the board has 25 pieces
    };
    for (const Case& c : {Case{4, 4}, Case{60, 25}}) {
        SCOPED_TRACE(c.movesLeft);
        // The framework has already run SetUp for the first case, so each pass tears that down
        // before building a fresh level; the last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        MatchGameLayer& built = play(swapBoard());
        ASSERT_TRUE(runUntil([&] { return idle(); }, 1));
        Board* b = board(0);
        holdInBonusTime(built);
        level->_remain = c.movesLeft;
        built.stepBonusTime(kFrame);
        // The whole volley holds a single busy count, not one for each streak.
        EXPECT_EQ(b->_busyCount, 1);
        // Allows 0.1 s per launch: 0.4 s for 4 streaks, 2.5 s for 25. With 60 moves the pieces run
        // out first, leaving 60 - 25 = 35.
        run(c.streaks * 0.1f);
        EXPECT_EQ(level->_remain, c.movesLeft - c.streaks) << "one move taken at each launch";
        EXPECT_EQ(soundCount(37), c.streaks);
        run(0.8f);
        EXPECT_EQ(b->_busyCount, 0) << "the board is free once every streak has landed";
        EXPECT_EQ(specialCount(), c.streaks);
    }
}

TEST_F(LoopEnd, MovesLeftWithNothingToConvertEndBonusTime) {
    MatchGameLayer& built = play(swapBoard());
    ASSERT_TRUE(runUntil([&] { return idle(); }, 1));
    Board* b = board(0);
    // Locked only after the board is idle, so the locks affect nothing but the bonus step's choice
    // of pieces.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) b->_cells[r][c]->_matchLocks = 1;  // no plain piece may be converted
    holdInBonusTime(built);
    level->_remain = 4;
    built.stepBonusTime(kFrame);
    EXPECT_FALSE(GameState::_isBonusTime) << "bonus time would wait for ever";
    // The single step drops all 4 moves at once, without launching a streak.
    EXPECT_EQ(level->_remain, 0);
    EXPECT_EQ(b->_busyCount, 0);
    EXPECT_EQ(soundCount(37), 0);
}

}  // namespace
