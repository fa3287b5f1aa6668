// A player's move played frame by frame the way the board layer steps its board: explode the queued groups,
// else let pieces fall, until the board is full and quiet again.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

class BoardFlow : public RulesFixture {
protected:
    /// Frames of 1/60 s: each frame the sources count down, then the board explodes, else drops, while it
    /// is not busy. Returns the frames played until the board had no work and was quiet, or -1.
    int playUntilQuiet(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            frame();
            for (auto& source : sources) source->update(1 / 60.f);
            if (board->_busyCount > 0) continue;
            if (board->explodeCandies() || board->dropCandies()) continue;
            if (board->checkQuiet()) return i;
        }
        return -1;
    }
};

TEST_F(BoardFlow, SwapExplodesRefillsAndSettles) {
    Board& b = make({"RYRR", "GBPC", "CPGB", "BGCP"});
    addSources();
    CandySprite* mover = piece(0, 0);
    pro::IntVec2 target;
    ASSERT_EQ(b.canSwapCandies(at(0, 0), pro::Direction::Right, &target, true, true).value(), 3);
    bool swapped = false;
    b.playSwapAnimation(mover, target, [&] { swapped = true; });
    b.onAfterUserAction();
    ASSERT_GE(playUntilQuiet(600), 0);
    EXPECT_TRUE(swapped);
    EXPECT_GE(soundCount(50), 1);  // the player's group
    EXPECT_GE(layer->turnScore, 3 * 510);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            ASSERT_NE(piece(r, c), nullptr) << r << c;
            EXPECT_EQ(piece(r, c)->getPosition(), services->getCellPosition(r, c));
        }
    }
    EXPECT_EQ(b.getExplosionPossibilities(g_scoreList, g_rankList), 16);
    EXPECT_LT(g_scoreList[g_rankList[0]], 1);  // no ready-made match is left
}

TEST_F(BoardFlow, LoopedPortalLevelWithASourceComesToRest) {
    // Column 0 feeds a portal at its foot whose exit, at the top of column 1, runs down into a second
    // portal that leads back to the top of column 0: a loop with a candy source on it.
    Board& b = make({"..", "..", ".."});
    linkPortal(at(2, 0), at(0, 1), 1);
    linkPortal(at(2, 1), at(0, 0), 2);
    cell(0, 0)->genKinds[0] = CandyKind{CandyType::Color, CandyColor::Red, 0};
    enableCells();
    addSources();
    ASSERT_TRUE(cell(0, 0)->_enabled);
    ASSERT_GE(playUntilQuiet(1200), 0);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) EXPECT_NE(piece(r, c), nullptr) << r << c;
    }
    EXPECT_FALSE(b.dropCandies());
}

}  // namespace
