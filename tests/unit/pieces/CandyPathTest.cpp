// Movement paths: step merging and durations, spawning in, portals, carried ice and the landing bounce.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BoardFixture.h"
#include "engine/action/Action.h"
#include "engine/action/CompositeActions.h"

namespace {

using CandyPathTest = BoardFixture;

// The steps of a path play one after another, so the durations of their actions add up to the time
// of the whole path.
float totalSeconds(const CandyPath& path) {
    std::vector<engine::FiniteTimeAction*> actions;
    path.makeAction(actions, nullptr);
    float seconds = 0;
    for (engine::FiniteTimeAction* action : actions) seconds += action->getDuration();
    return seconds;
}

TEST_F(CandyPathTest, StepsMergeAndMovesTakeTheirTime) {
    struct Case {
        const char* name;
        std::function<void(CandyPath&)> fill;
        int steps;
        float seconds;
    };
    // A straight step of n cells takes 0.13 * sqrt(n) seconds: 0.13 for 1, 0.18385 for 2, 0.26 for
    // 4. Merging therefore changes the time: two falls of 1 joined take 0.18385 s, while two steps
    // in different directions take 0.13 + 0.13 = 0.26 s. The diagonal slide takes 1.3 times a fall
    // of 1.
    const Case cases[] = {
        {"fall of 4", [](CandyPath& p) { p.addMove(4, 0, 0); }, 1, 0.26f},
        {"fall of 1", [](CandyPath& p) { p.addMove(1, 0, 0); }, 1, 0.13f},
        {"diagonal slide", [](CandyPath& p) { p.addMove(1, 1, 1); }, 1, 0.169f},
        {"two falls merge", [](CandyPath& p) { p.addMove(1, 0, 0), p.addMove(1, 0, 0); }, 1, 0.18385f},
        {"different directions stay apart", [](CandyPath& p) { p.addMove(1, 0, 0), p.addMove(0, 1, 0); }, 2,
         0.26f},
        {"delays add up", [](CandyPath& p) { p.addDelay(0.13f), p.addDelay(0.13f); }, 1, 0.26f},
        {"a second spawn is dropped", [](CandyPath& p) { p.addSpawn(), p.addSpawn(); }, 1, 0},
        {"zero move adds nothing", [](CandyPath& p) { p.addMove(0, 0, 0); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CandyPath path;
        c.fill(path);
        EXPECT_EQ(path.count(), c.steps);
        EXPECT_NEAR(totalSeconds(path), c.seconds, 1e-4f);
    }
}

TEST_F(CandyPathTest, StepEncodingKeepsSignedCountsAndTheFirstTilt) {
    CandyPath path;
    // Both moves go up, so they become one step of 3 + 2 = 5 cells, with the sign kept as the
    // direction. A different tilt does not prevent the merge; the second move's tilt of 1 is lost.
    path.addMove(-3, 0, -1);
    path.addMove(-2, 0, 1);
    ASSERT_EQ(path.count(), 1);
    EXPECT_EQ(path[0].direction(), 1);
    EXPECT_EQ(path[0].count(), 5);
    EXPECT_EQ(path[0].tilt(), -1);
    path.addHoleIn(7, 3, pro::Direction::Up);
    EXPECT_EQ(path[1].row(), 7);
    EXPECT_EQ(path[1].column(), 3);
    EXPECT_EQ(path[1].direction(), 1);
    EXPECT_EQ(path.capacity(), 8);
    // Delay and spawn alternate so that no delay merges and no spawn is dropped as a repeat: 2 +
    // 16 = 18 steps, which need a third block of 8.
    for (int i = 0; i < 8; ++i) path.addDelay(1), path.addSpawn();
    EXPECT_EQ(path.capacity(), 24);  // grows by 8 steps
    CandyPath copy;
    path.copyTo(copy);
    EXPECT_EQ(copy.count(), path.count());
}

TEST_F(CandyPathTest, ANewPieceWaitsInvisibleThenFadesInAndLandsWithABounce) {
    build({".", "."});
    CandySprite* red =
        SpawnManager::getInstance()->spawnCandySprite({CandyType::Color, CandyColor::Red, 0}, board.get());
    services->addChildCandy(-1, 0, red, board.get());
    // The piece starts one row above the board, where no grid cell holds it, so its row and column
    // are set by hand for the first move to start from.
    red->row = -1;
    red->col = 0;
    EXPECT_FALSE(red->addNextMovePos(-1, 0, 0.1f));  // its own cell
    EXPECT_TRUE(red->addNextMovePos(1, 0, 0.1f));
    EXPECT_EQ(piece(1, 0), red);  // the target is reserved at once
    red->startMoving();
    EXPECT_EQ(red->boardState, CandySprite::kStateMoving);
    run(0.1f);
    EXPECT_FALSE(red->isVisible());
    run(0.1f);  // 0.065 s into the move
    EXPECT_TRUE(red->isVisible());
    run(0.15f);  // the move of 2 cells lasts 0.184 s
    EXPECT_EQ(red->boardState, CandySprite::kStateSettled);
    EXPECT_EQ(red->getOpacity(), 255);
    EXPECT_NEAR(red->getPositionY(), -75.f, 0.01f);
    run(0.3f);  // after the bounce it rests on its cell again
    EXPECT_NEAR(red->getPositionY(), -75.f, 0.01f);
}

TEST_F(CandyPathTest, TheBounceStartsAFiftiethOfASecondAfterTheMoveEnds) {
    build({".", "R"});
    CandySprite* red = piece(1, 0);
    // Grid, row and node position are all moved to row 0, so that they agree before the fall back
    // to row 1 is planned.
    board->setCandyGlobal(1, 0, nullptr);
    red->row = 0;
    board->setCandyGlobal(0, 0, red);
    red->setPosition(0, 0);
    red->addNextMovePos(1, 0, false, 0);
    red->startMoving();
    // 0.17 s falls between the end of the move at 0.13 s and the start of the bounce at 0.18 s, so
    // the piece is settled and exactly on its cell.
    run(0.17f);  // the move (0.13 s) is over; the bounce waits 0.05 s
    EXPECT_EQ(red->boardState, CandySprite::kStateSettled);
    EXPECT_FLOAT_EQ(red->getPositionY(), -75.f);
    run(0.1f);  // dipping 0.08 of a cell along the fall
    EXPECT_LT(red->getPositionY(), -75.f);
    // 0.08 of a cell of 75 units is 6, so the lowest point of the dip is -81.
    EXPECT_GE(red->getPositionY(), -75.f - 6.f - 0.01f);
}

TEST_F(CandyPathTest, PortalsShrinkFadeAndReappearAtTheExit) {
    build({"R", "#", "."});
    CandySprite* red = piece(0, 0);
    EXPECT_TRUE(red->addNextMovePos(2, 0, pro::Direction::Up, pro::Direction::Up));
    ASSERT_EQ(red->path.count(), 2);
    red->startMoving();
    // The extremes start at the resting values and keep the lowest value seen in a frame. The true
    // minimum may lie between two frames, hence the loose limit on the opacity.
    float smallest = 1, lowestY = 0;
    int faintest = 255;
    for (int i = 0; i < 11; ++i) {  // the path, before the landing bounce starts
        frame();
        smallest = std::min(smallest, red->getScale());
        faintest = std::min(faintest, int(red->getOpacity()));
        lowestY = std::min(lowestY, red->getPositionY());
    }
    EXPECT_NEAR(smallest, 0.8f, 0.01f);  // sampled once a frame
    EXPECT_LT(faintest, 20);
    EXPECT_NEAR(red->getScale(), 1.f, 1e-3f);
    EXPECT_NEAR(red->getPositionY(), -150.f, 0.5f);
    EXPECT_NEAR(lowestY, -150.f, 0.5f);  // it never goes past the exit cell
    EXPECT_EQ(red->getOpacity(), 255);
}

TEST_F(CandyPathTest, IceTravelsWithItsPieceAndKeepsItsLock) {
    build({"R", "."});
    CandySprite* ice = addTop(0, 0, CandyType::Frozen, 2);
    cell(0, 0)->_swapLocks = 2;  // as level building sets it
    CandySprite* red = piece(0, 0);
    // Planning the move already transfers the ice and its lock count in the grid: cell (0, 0) goes
    // from 2 to 0 and (1, 0) gets the 2. The node follows later, as a child of the piece from
    // startMoving until the landing, and then returns to the top layer at its new cell.
    red->addNextMovePos(1, 0, false, 0);
    EXPECT_EQ(red->carriedTop, ice);
    EXPECT_EQ(cell(0, 0)->_swapLocks, 0);
    EXPECT_EQ(cell(1, 0)->_swapLocks, 2);
    EXPECT_EQ(board->getTopmostCandyGlobal(1, 0), ice);
    red->startMoving();
    EXPECT_EQ(ice->getParent(), red);
    run(0.2f);
    EXPECT_EQ(red->carriedTop, nullptr);
    EXPECT_EQ(ice->getParent(), services->topLayer);
    EXPECT_FLOAT_EQ(ice->getPositionY(), -75.f);
}

}  // namespace
