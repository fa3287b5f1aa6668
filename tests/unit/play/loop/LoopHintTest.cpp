// The hint's move search in the frame loop: it runs once for each state the board rests in, not on every
// idle frame, and what it finds always belongs to the board as it is now.
#include <gtest/gtest.h>

#include "LoopFixture.h"

namespace {

using engine::Vec2;

class LoopHint : public LoopFixture {
protected:
    void idleFrames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    /// Every hint piece stands on the board now.
    static bool hintPiecesAreOnTheBoard(Board& b) {
        for (CandySprite* piece : b._hintCandies) {
            bool found = false;
            for (int r = 0; r < b.info.rows; ++r)
                for (int c = 0; c < b.info.cols; ++c) found = found || b._candies[r][c] == piece;
            if (!found) return false;
        }
        return true;
    }
};

TEST_F(LoopHint, TheMoveSearchRunsOncePerRestingBoard) {
    MatchGameLayer& built = play(swapBoard());
    Board& b = *board(0);
    idleFrames(4 * 60);  // past the 3 s of the first hint
    EXPECT_EQ(b.hintSearchCount(), 1);
    EXPECT_EQ(soundCount(34), 1) << "the hint was still shown";
    EXPECT_FALSE(b._hintCandies.empty());

    drag(1, 2, Vec2(0, 0.6f * cellWidth()));  // three reds in row 0
    ASSERT_TRUE(runUntil([&] { return built._turn == 1 && !built._turnPending; }, 10));
    idleFrames(2);
    const int searches = b.hintSearchCount();
    EXPECT_GT(searches, 1) << "the board after the move was searched again";
    EXPECT_TRUE(hintPiecesAreOnTheBoard(b));

    idleFrames(4 * 60);
    EXPECT_EQ(b.hintSearchCount(), searches);
    EXPECT_EQ(soundCount(34), 2) << "the new board's hint was shown";
    EXPECT_TRUE(hintPiecesAreOnTheBoard(b));
}

TEST_F(LoopHint, APiecePutOnTheBoardOutsideTheLoopIsSearchedAgain) {
    play(swapBoard());
    Board& b = *board(0);
    idleFrames(10);
    ASSERT_EQ(b.hintSearchCount(), 1);
    b.setCandyGlobal(4, 4, b.getCandyGlobal(4, 4));  // what a booster or the script driver does
    idleFrames(1);
    EXPECT_EQ(b.hintSearchCount(), 2);
}

}  // namespace
