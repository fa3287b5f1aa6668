// The board layer's frame loop with a board that has no move: the reshuffle starts instead of hint time and,
// when the pieces can be arranged into a move, play goes on without the level failing.
#include <gtest/gtest.h>

#include "../loop/LoopFixture.h"

namespace {

class BoardLayerReshuffle : public LoopFixture {};

TEST_F(BoardLayerReshuffle, ABoardWithoutAMoveIsReshuffledAndPlayGoesOn) {
    LevelText text;
    text.colorMask = 0x7;
    text.board(0, 0, 3, 3);
    // Each colour once in every row and column: no swap lines up three, but three of each colour can.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) text.piece(r, c, plainPiece((r + c) % 3 + 1));
    play(text);
    EXPECT_TRUE(runUntil([&] { return layer->_curBoard->_busyCount > 0; }, 0.1f)) << "the reshuffle starts";
    EXPECT_EQ(soundCount(11), 1);
    EXPECT_EQ(layer->_hintElapsed, 0);
    EXPECT_TRUE(runUntil([&] { return idle(); }, 8)) << "play goes on";
    EXPECT_TRUE(layer->_curBoard->findBestMove().found);
    EXPECT_FALSE(level->_isFailed);
    EXPECT_EQ(gameFailed, 0);
    EXPECT_EQ(soundCount(11), 1) << "one reshuffle was enough";
}

}  // namespace
