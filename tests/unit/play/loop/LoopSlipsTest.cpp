// Board-layer slips that a plain run of play does not show: the sound of each swap value, the cap of 50
// bonus streaks in one step, the end check holding while pieces travel over the board or fly to their
// goal icons, and a level that starts with a drop baker and no drops queued.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LoopFixture.h"

namespace {

using engine::Vec2;

class LoopSlips : public LoopFixture {
protected:
    static constexpr uint32_t kBakerMaster = 18 | 1u << 24, kBakerPart = 18 | 2u << 24;

    /// A 5 x 5 board from rows of letters: R a red piece, H a horizontal line piece, O a bomb, D the master
    /// and d the other parts of a drop baker with one light, '.' a filler piece of colours 2 to 6 laid out
    /// so that no two fillers alike touch in a row or a column (neighbours in a row differ by two steps of
    /// five, in a column by one), so only the reds can line up.
    static LevelText lettered(const std::vector<std::string>& rows) {
        LevelText text;
        text.colorMask = 0x7;
        text.board(0, 0, 5, 5);
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                const char letter = r < int(rows.size()) ? rows[r][c] : '.';
                const uint32_t filler = plainPiece((r + 2 * c) % 5 + 2);
                text.piece(r, c,
                           letter == 'R'   ? plainPiece(1)
                           : letter == 'H' ? 2u
                           : letter == 'O' ? 4u
                           : letter == 'D' ? kBakerMaster
                           : letter == 'd' ? kBakerPart
                                           : filler);
            }
        }
        return text;
    }
    /// Every cell of a rows x cols board holds a plain piece of a random colour.
    static LevelText randomBoard(int rows, int cols) {
        LevelText text;
        text.board(0, 0, rows, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) text.piece(r, c, plainPiece(0));
        return text;
    }
    /// A fresh fixture for the next case of a table, the level screen's counts with it.
    void startOver() {
        TearDown();
        SetUp();
        gameFailed = 0;
    }
};

TEST_F(LoopSlips, EachSwapValuePlaysItsSound) {
    // The swap's value is the number of pieces in its larger group (a committed swap counts the members),
    // 1 for a special that goes off alone and 10 for a pair of specials. Value 4 sounds 46, value 3 sounds
    // 45, every other accepted value 47.
    const Vec2 up(0, 1), left(-1, 0), right(1, 0);
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        pro::IntVec2 moved;
        Vec2 direction;
        int sound;
    };
    const Case cases[] = {
        {"three in a row: 3", {"RR...", "..R.."}, {1, 2}, up, 45},
        {"four in a row: 4", {"RR.R.", "..R.."}, {1, 2}, up, 46},
        {"a square of four: 4", {"RR...", "R....", ".R..."}, {2, 1}, up, 46},
        {"five in a row: 5", {"RR.RR", "..R.."}, {1, 2}, up, 47},
        {"three and three crossing: 5", {"RR.R.", "..R..", "..R.."}, {0, 3}, left, 47},
        {"a line piece swapped with a plain piece goes off alone: 1",
         {".....", ".....", "..H.."},
         {2, 2},
         right,
         47},
        {"a line piece swapped with a bomb: 10", {".....", ".....", "..HO."}, {2, 2}, right, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        MatchGameLayer& built = play(lettered(c.rows));
        drag(c.moved.x, c.moved.y, c.direction * (0.6f * cellWidth()));
        EXPECT_EQ(soundsPlayed(), std::vector<int>{c.sound});
        EXPECT_TRUE(built._turnPending) << "the swap was accepted";
    }
}

TEST_F(LoopSlips, OneBonusStepLaunchesAtMostFiftyStreaks) {
    struct Case {
        int movesLeft;
        int streaks;  // the 9 x 9 board has 81 plain pieces, more than any step may take
    };
    for (const Case& c : {Case{49, 49}, Case{50, 50}, Case{51, 50}, Case{60, 50}}) {
        SCOPED_TRACE(c.movesLeft);
        startOver();
        MatchGameLayer& built = play(randomBoard(9, 9));
        ASSERT_TRUE(runUntil([&] { return idle(); }, 2));
        Board* b = board(0);
        // Bonus time as the end banner's close leaves it, the frame loop held so that only this step runs.
        GameState::_isEnded = true;
        GameState::_isBonusTime = true;
        GameState::_isPaused = true;
        built._phase = MatchPhase::BonusTime;
        level->_remain = c.movesLeft;
        built.stepBonusTime(kFrame);
        run(c.streaks * 0.1f + 0.8f);
        EXPECT_EQ(b->_busyCount, 0) << "every streak of the step has landed";
        EXPECT_EQ(soundCount(37), c.streaks);
        EXPECT_EQ(level->_remain, c.movesLeft - c.streaks) << "the moves over 50 wait for a later step";
        EXPECT_EQ(specialCount(), c.streaks);
    }
}

TEST_F(LoopSlips, TheEndCheckWaitsForTravellingAndGoalBoundPieces) {
    struct Case {
        const char* name;
        std::function<void(MatchGameLayer&, int)> hold;  // sets the counter
        bool won;                                        // the goals are met; else the moves are out
    };
    const auto travel = [](MatchGameLayer& l, int n) { l._travelCount = n; };
    const auto toGoal = [](MatchGameLayer& l, int n) { l._curBoard->_pendingDestroyCount = n; };
    const Case cases[] = {
        {"a plane in flight, goals met", travel, true},
        {"a plane in flight, moves out", travel, false},
        {"a piece flying to its goal, goals met", toGoal, true},
        {"a piece flying to its goal, moves out", toGoal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        MatchGameLayer& built = play(swapBoard());
        ASSERT_TRUE(runUntil([&] { return idle(); }, 1));
        c.hold(built, 1);
        if (c.won) {
            level->targets[0].remaining = 0;
        } else {
            level->_remain = 0;
        }
        run(2.0f);
        EXPECT_FALSE(built.checkGameEnd());
        EXPECT_FALSE(GameState::_isEnded);
        EXPECT_EQ(gameFailed, 0);
        EXPECT_EQ(screen->popups.size(), 1u) << "only the start banner";

        c.hold(built, 0);  // it has arrived
        frame();
        EXPECT_EQ(GameState::_isEnded, c.won);
        EXPECT_EQ(gameFailed, c.won ? 0 : 1);
        EXPECT_EQ(screen->popups.size(), c.won ? 2u : 1u) << "the end banner follows a win";
    }
}

TEST_F(LoopSlips, ALevelWithADropBakerAndNoDropGoalStartsAndPlays) {
    // The level asks for red pieces only, so its drop queue is empty when the baker takes its drop.
    MatchGameLayer& built = play(lettered({"RR...", "..R..", ".....", "...Dd", "...dd"}));
    EXPECT_TRUE(level->_pendingDrops.empty());
    EXPECT_EQ(level->_dropAllowance, 0);
    Board* b = board(0);
    ASSERT_NE(b->getCandyGlobal(3, 3), nullptr);
    EXPECT_EQ(b->getCandyGlobal(3, 3)->kind.type, CandyType::Dropbaker);
    for (auto [r, c] : {std::pair{3, 4}, std::pair{4, 3}, std::pair{4, 4}}) {
        ASSERT_NE(b->getCandyGlobal(r, c), nullptr);
        EXPECT_EQ(b->getCandyGlobal(r, c)->kind.type, CandyType::Dropbaker);
    }

    drag(1, 2, Vec2(0, 0.6f * cellWidth()));
    ASSERT_TRUE(built._turnPending);
    ASSERT_TRUE(runUntil([&] { return idle(); }, 10));
    EXPECT_EQ(level->_remain, 19);
    int drops = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            drops += b->_candies[r][c] && b->_candies[r][c]->kind.type == CandyType::Drop;
    EXPECT_EQ(drops, 0) << "the refill brings no drop that was never queued";
    EXPECT_EQ(level->_dropAllowance, 0);
}

}  // namespace
