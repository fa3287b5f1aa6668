// The bottom and top layers: oil and marble under pieces, ice, sticky and ties over them, each hit taking a
// layer and the locks it held, the last removing the piece and crediting its goal.
#include <gtest/gtest.h>

#include <vector>

#include "ObstacleFixture.h"

namespace {

// The tests put covers above or below the pieces of a small board, strike the cell, let run() play
// the result out, and then read the cell, its locks, the goal and the recorded sounds. A hit on a
// covered cell goes to the top cover first and spares the piece under it, while a bottom layer is
// reached by destroying the piece that stands on it.
class Cover : public ObstacleFixture {};

TEST_F(Cover, EachHitFreesTheLocksOfOneLayerAndTheLastRemovesTheCover) {
    struct Case {
        CandyType type;
        int layers;
        TargetType goal;
        // One entry per hit, so the list must be as long as layers, because the loop indexes it by
        // hit. Sticky with 3 layers steps its first three locks through 2, 1 and 0.
        std::vector<CellLocks> after;  // the cell's locks after each hit
        std::vector<int> sounds;
        const char* lastEffect;  // played once, by the hit that removes the cover
    };
    const Case cases[] = {
        {CandyType::Tied,
         2,
         TargetType::Tie,
         {{0, 1, 1, 0}, {0, 0, 0, 0}},
         {24, 24},
         "effects/explode_tied1.csb"},
        {CandyType::Frozen,
         2,
         TargetType::Frozen,
         {{0, 0, 1, 0}, {0, 0, 0, 0}},
         {18, 17},
         "effects/explode_frozen1.csb"},
        {CandyType::Sticky,
         3,
         TargetType::None,
         {{2, 2, 2, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}},
         {39, 39, 38},
         "effects/explode_sticky1.csb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cover " << int(c.type));
        // The sounds are compared as a whole list and the goal as an exact number, so every case
        // needs a fresh start.
        startOver();
        if (c.goal != TargetType::None) setGoal(0, c.goal, 1);
        make({"RGB", "GBR"});
        CandySprite* top = cover(0, 1, c.type, c.layers);
        CandySprite* under = piece(0, 1);
        for (int hit = 0; hit < c.layers; ++hit) {
            // The sweep is aimed at the piece, not at the cover, to show that the cover takes the
            // hit in its place.
            sweep(under);
            run(0.3f);
            EXPECT_EQ(locks(0, 1), c.after[hit]) << "after hit " << hit + 1;
            if (hit + 1 < c.layers) {
                EXPECT_EQ(board->getTopmostCandyGlobal(0, 1), top);
                // The parameter is the number of layers left: with 3 layers, the first hit (index
                // 0) leaves 3 - 0 - 1 = 2.
                EXPECT_EQ(top->kind.param, c.layers - hit - 1);
                EXPECT_EQ(piece(0, 1), under);  // the cover took the hit
            }
        }
        EXPECT_EQ(board->getTopmostCandyGlobal(0, 1), nullptr);
        EXPECT_EQ(piece(0, 1), under);  // the hit that removes the cover spares the piece
        EXPECT_EQ(soundsPlayed(), c.sounds);
        EXPECT_EQ(effectCount(c.lastEffect), 1);
        if (c.goal != TargetType::None) {
            EXPECT_EQ(level->targets[0].remaining, 0);
        }
    }
}

TEST_F(Cover, MarbleLosesALayerPerHitAndOilCountsForTheTurn) {
    setGoal(0, TargetType::Marble, 1);
    make({"RGB", "GBR"});
    CandySprite* marble = addBottom(0, 1, CandyType::Marble, 2);
    addBottom(1, 1, CandyType::Oil);
    piece(0, 1)->destroy(nextUid++, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    run(0.5f);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 1), marble);
    EXPECT_EQ(marble->kind.param, 1);
    // The goal counts whole marbles and not layers, so it stays at 1 until the second hit.
    EXPECT_EQ(level->targets[0].remaining, 1);
    // The first hit emptied the cell, and the marble needs another piece above it to be hit again.
    services->addNewCandy(0, 1, {CandyType::Color, CandyColor::Red, 0}, board.get());
    piece(0, 1)->destroy(nextUid++, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    piece(1, 1)->destroy(nextUid++, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    run(0.5f);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 1), nullptr);
    EXPECT_EQ(board->getBottomCandyGlobal(1, 1), nullptr);
    EXPECT_EQ(level->targets[0].remaining, 0);
    // The counter is static and shared by all oil pieces, so a result of 1 needs it to be 0 when
    // the test starts.
    EXPECT_EQ(OilCandySprite::_explodedCount, 1);
    EXPECT_EQ(soundsPlayed(), (std::vector<int>{30, 29, 8}));
}

TEST_F(Cover, TheStickySweepRemovesEveryLayerOfTheCoverAndItsLocks) {
    make({"RGB"});
    cover(0, 1, CandyType::Sticky, 2);
    // One call takes both layers, where a hit on the cell would take a single one.
    EXPECT_TRUE(board->explodeRemainingCandies(0.1f));
    run(1);
    EXPECT_EQ(board->getTopmostCandyGlobal(0, 1), nullptr);
    EXPECT_EQ(locks(0, 1), (CellLocks{0, 0, 0, 0}));
}

}  // namespace
