// The start of a turn on the board: oil grows next to oil and bubbles take a neighbour unless some of them
// were cleared in the turn before; and the continue after a failure removes the timebombs that went off.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "engine/core/Random.h"

namespace {

// Drives onNewTurnStart on boards of one to three rows and checks what spreads, how the goal
// follows and which sound is played. Oil and bubbles each have a static count of pieces cleared in
// the last turn: a count above zero stops the spread for one call, which also sets it back to
// zero. The tests set those counts by hand instead of playing a turn. The last test covers
// onFailedContinue, whose removals need frames to run.
class BoardTurnStart : public RulesFixture {
protected:
    // Looks only at the layer below the pieces; a cell without a bottom gives null and is skipped.
    int bottomCount(CandyType type) const {
        int n = 0;
        for (int r = 0; r < board->info.rows; ++r) {
            for (int c = 0; c < board->info.cols; ++c) {
                const CandySprite* bottom = board->getBottomCandyGlobal(r, c);
                if (bottom && bottom->kind.type == type) ++n;
            }
        }
        return n;
    }
};

TEST_F(BoardTurnStart, OilGrowsByOneNextToOilAndRaisesTheOilGoal) {
    setGoal(0, TargetType::Oil, 1);
    make({"RGB", "GBR", "BRG"});
    addBottom(1, 1, CandyType::Oil);
    board->onNewTurnStart();
    EXPECT_EQ(bottomCount(CandyType::Oil), 2);
    int sides = 0;
    // Counts the four side neighbours only, so growth onto a diagonal cell would leave the sum at
    // 0 and fail.
    for (pro::IntVec2 side : {at(0, 1), at(1, 0), at(2, 1), at(1, 2)})
        sides += board->getBottomCandyGlobal(side.x, side.y) != nullptr;
    EXPECT_EQ(sides, 1);  // next to the oil
    // The goal goes from 1 to 2, since the new oil has to be cleared too.
    EXPECT_EQ(level->targets[0].remaining, 2);
    EXPECT_EQ(soundCount(7), 1);
}

TEST_F(BoardTurnStart, OilClearedInTheTurnKeepsOilFromGrowing) {
    setGoal(0, TargetType::Oil, 1);
    make({"RGB", "GBR"});
    addBottom(0, 0, CandyType::Oil);
    OilCandySprite::_explodedCount = 1;
    board->onNewTurnStart();
    EXPECT_EQ(bottomCount(CandyType::Oil), 1);
    EXPECT_EQ(level->targets[0].remaining, 1);
    EXPECT_EQ(OilCandySprite::_explodedCount, 0);  // the next turn counts afresh
    // Nothing was cleared since the last call, so this one grows the oil from one cell to two.
    board->onNewTurnStart();
    EXPECT_EQ(bottomCount(CandyType::Oil), 2);
}

TEST_F(BoardTurnStart, OilNeverGrowsOntoGrassMarbleOrUnderAPieceThatCannotExplode) {
    setGoal(0, TargetType::Oil, 1);
    make({"RGD", "#R#"});
    // The oil's sides are grass on the left, the drop on the right, marble below and the board's
    // edge above, so each way out is closed for a different reason.
    addBottom(0, 1, CandyType::Oil);
    addBottom(0, 0, CandyType::Grass);
    addBottom(1, 1, CandyType::Marble, 1);
    board->onNewTurnStart();  // (0, 2) holds a drop, which cannot explode
    EXPECT_EQ(bottomCount(CandyType::Oil), 1);
    EXPECT_EQ(level->targets[0].remaining, 1);
    EXPECT_EQ(soundCount(7), 0);
}

TEST_F(BoardTurnStart, ABubbleTakesAPlainNeighbourBeforeASpecial) {
    setGoal(0, TargetType::Bubble, 1);
    make({"HUR"});
    engine::Random::script({0});  // the draw picks the line piece, listed first
    board->onNewTurnStart();
    EXPECT_EQ(piece(0, 0)->kind.type, CandyType::Horizontal);
    // The plain red is taken although the scripted draw of 0 points at the line piece, so plain
    // neighbours are preferred before the draw counts.
    EXPECT_EQ(piece(0, 2)->kind.type, CandyType::Bubble);
    EXPECT_EQ(level->targets[0].remaining, 2);
    EXPECT_EQ(soundCount(22), 1);
}

TEST_F(BoardTurnStart, BubblesStayWhenOneWasClearedOrNoNeighbourQualifies) {
    setGoal(0, TargetType::Bubble, 1);
    make({"RUR"});
    BubbleCandySprite::_explodedCount = 1;
    board->onNewTurnStart();
    EXPECT_EQ(piece(0, 0)->kind.type, CandyType::Color);
    EXPECT_EQ(piece(0, 2)->kind.type, CandyType::Color);
    EXPECT_EQ(BubbleCandySprite::_explodedCount, 0);
    // The count is back at 0, so only the locks can hold the bubble now. Each neighbour gets a
    // different kind, which shows that either one alone rules a piece out.
    cell(0, 0)->_swapLocks = 1;
    cell(0, 2)->_matchLocks = 1;
    board->onNewTurnStart();
    EXPECT_EQ(piece(0, 0)->kind.type, CandyType::Color);
    EXPECT_EQ(piece(0, 2)->kind.type, CandyType::Color);
    EXPECT_EQ(level->targets[0].remaining, 1);
}

TEST_F(BoardTurnStart, AContinueRemovesOnlyTheTimebombsThatWentOff) {
    make({"TGT", "GBR"});
    CandySprite* spent = piece(0, 0);
    CandySprite* counting = piece(0, 2);
    // A timebomb at 0 moves has gone off; the other keeps the 3 it was made with.
    spent->kind.param = 0;
    board->onFailedContinue();
    run(1.5f);
    // Compares the pointer only, since the removed piece may no longer exist.
    EXPECT_NE(piece(0, 0), spent);
    EXPECT_EQ(piece(0, 2), counting);
    EXPECT_EQ(counting->kind.param, 3);
}

}  // namespace
