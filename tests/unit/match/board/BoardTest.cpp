// Board grids, region checks, visits, neighbours across walls, the quiet test and conversions.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "pieces/SpecialCandySprites.h"

namespace {

using BoardTest = BoardFixture;

TEST_F(BoardTest, PositionsOutsideTheRegionGiveNothingAndTakeNoWrites) {
    // The region covers rows 3 and 4 and columns 4 to 6, so column 7 below is the first one past
    // its right edge.
    Board& b = build({"RGB", "YPC"}, 3, 4);
    EXPECT_NE(b.getCandyGlobal(3, 4), nullptr);
    EXPECT_EQ(b.getCandyGlobal(2, 4), nullptr);  // one row above the region
    EXPECT_EQ(b.getCellGlobal(3, 7), nullptr);
    EXPECT_EQ(b.getCellGlobal(-100, 5000), nullptr);

    CandySprite* stray = piece(3, 4);
    b.setCandyGlobal(5, 4, stray);  // below the region: ignored
    b.setBottomCandyGlobal(-1, -1, stray);
    b.addTopCandyGlobal(40, 40, stray);
    EXPECT_EQ(b.getCandyGlobal(5, 4), nullptr);
    EXPECT_EQ(b.getTopmostCandyGlobal(40, 40), nullptr);

    // Even outside the region the call hands out a list that can be written to. What is added
    // there must be gone at the next call, so no caller can use it to store pieces.
    pro::List<CandySprite*>& outside = b.getTopCandiesGlobal(0, 0);
    outside.add(stray);
    EXPECT_EQ(b.getTopCandiesGlobal(0, 0).count(), 0);
}

TEST_F(BoardTest, RegionsLargerThanTheGridsAreClipped) {
    BoardInfo huge;
    huge.rows = 50;
    huge.cols = 50;
    // Built straight from its info, without the fixture's pieces, so only the clipping of 50 by 50
    // to the grid limits is at work.
    Board b(huge);
    EXPECT_EQ(b.info.rows, kMaxBoardRows);
    EXPECT_EQ(b.info.cols, kMaxBoardCols);
    EXPECT_EQ(b.getCandyGlobal(kMaxBoardRows, 0), nullptr);
    EXPECT_TRUE(b.checkQuiet());
}

TEST_F(BoardTest, TopStacksKeepOrderAndFindTheLowestOfAType) {
    Board& b = build({"R"});
    CandySprite* lowIce = addTop(0, 0, CandyType::Frozen, 1);
    CandySprite* tie = addTop(0, 0, CandyType::Tied, 1);
    CandySprite* highIce = addTop(0, 0, CandyType::Frozen, 2);
    // The stack is ice, tie, ice from the bottom up. The lookup by type returns the first match
    // from the bottom, while the topmost lookup ignores the type, so the two give different ice
    // pieces.
    EXPECT_EQ(b.getTopCandyGlobal(0, 0, CandyType::Frozen), lowIce);
    EXPECT_EQ(b.getTopmostCandyGlobal(0, 0), highIce);
    b.removeTopCandyGlobal(0, 0, lowIce);
    // This is a reference to the board's own list, so the count checked after the second removal
    // reflects that call without fetching the list again.
    const pro::List<CandySprite*>& stack = b.getTopCandiesGlobal(0, 0);
    ASSERT_EQ(stack.count(), 2);
    EXPECT_EQ(stack[0], tie);
    EXPECT_EQ(stack[1], highIce);
    b.removeTopCandyGlobal(0, 0, lowIce);  // not there any more: nothing changes
    EXPECT_EQ(stack.count(), 2);
    lowIce->removeFromParent();  // off the board: back to its pool, as the board's callers do
    SpawnManager::getInstance()->returnCandySprite(lowIce);
}

TEST_F(BoardTest, NeighboursAcrossWalls) {
    Board& b = build({"RGB", "YPC", "GBR"});
    // A wall between two cells may be stored on either of them. The centre holds two of its walls
    // itself and its neighbours hold the other two, so a lookup that respects walls has to check
    // both cells along an edge.
    cell(1, 1)->walls = pro::TDirection::Left | pro::TDirection::Top;
    cell(2, 1)->walls = pro::TDirection::Top;   // the centre's lower side
    cell(1, 2)->walls = pro::TDirection::Left;  // the centre's right side
    struct Case {
        pro::Direction8 direction;
        bool walls;
        int row, col;  // expected cell, -1 for none
    };
    // With walls respected, all four straight sides are blocked. The diagonals still find their
    // cells, although the centre has walls on both its left and its top: walls do not stop a
    // diagonal step.
    const Case cases[] = {
        {pro::Direction8::Left, true, -1, -1},
        {pro::Direction8::Left, false, 1, 0},
        {pro::Direction8::Up, true, -1, -1},
        {pro::Direction8::Up, false, 0, 1},
        {pro::Direction8::Down, true, -1, -1},
        {pro::Direction8::Down, false, 2, 1},
        {pro::Direction8::Right, true, -1, -1},
        {pro::Direction8::Right, false, 1, 2},
        {pro::Direction8::UpLeft, true, 0, 0},
        {pro::Direction8::UpLeft, false, 0, 0},
        {pro::Direction8::DownRight, true, 2, 2},
        {pro::Direction8::Left | pro::Direction8::Up, false, -1, -1},  // not a single direction
    };
    for (const Case& c : cases) {
        // The last digit of the trace is the wall flag and the digits before it are the direction.
        SCOPED_TRACE(static_cast<int>(c.direction) * 10 + c.walls);
        Cell* found = b.getNeighborCell(1, 1, c.direction, c.walls);
        EXPECT_EQ(found, c.row < 0 ? nullptr : cell(c.row, c.col));
    }
    EXPECT_EQ(b.getNeighborCell(0, 0, pro::Direction8::Up, false), nullptr);  // off the region's edge
}

TEST_F(BoardTest, NeighbourCellsAndPiecesInSideOrderWithoutDuplicates) {
    Board& b = build({"RGB", "Y.C", "GBR"});
    pro::List<Cell*> around;
    b.getNeighborCells(cell(1, 1), nullptr, around, false);
    ASSERT_EQ(around.count(), 4);
    // The order is up, left, down, right, and the centre cell itself is not listed.
    EXPECT_EQ(around[0], cell(0, 1));
    EXPECT_EQ(around[1], cell(1, 0));
    EXPECT_EQ(around[2], cell(2, 1));
    EXPECT_EQ(around[3], cell(1, 2));

    pro::List<CandySprite*> pair, result;
    pair.add(piece(0, 0));
    pair.add(piece(0, 2));
    b.getNeighborCandies(pair, nullptr, result, false);
    // (0, 0): right (0, 1) and below (1, 0); (0, 2): left (0, 1) again, below (1, 2).
    ASSERT_EQ(result.count(), 3);
    // Pieces are visited in list order and their sides as up, left, down, right. (0, 0) therefore
    // gives (1, 0) before (0, 1), and (0, 2) adds only (1, 2), because (0, 1) is already listed.
    EXPECT_EQ(result[0], piece(1, 0));
    EXPECT_EQ(result[1], piece(0, 1));
    EXPECT_EQ(result[2], piece(1, 2));
}

TEST_F(BoardTest, NeighbourPositionsStayInTheRegion) {
    Board& b = build({"RG", "YP"});
    struct Case {
        pro::IntVec2 from;
        pro::Direction direction;
        bool inside;
        pro::IntVec2 to;
    };
    const Case cases[] = {
        {{0, 0}, pro::Direction::Down, true, {1, 0}}, {{0, 0}, pro::Direction::Right, true, {0, 1}},
        {{0, 0}, pro::Direction::Up, false, {-1, 0}}, {{1, 1}, pro::Direction::Right, false, {1, 2}},
        {{1, 1}, pro::Direction::Left, true, {1, 0}},
    };
    for (const Case& c : cases) {
        pro::IntVec2 out;
        // The position is written even when the call returns false: going up from (0, 0) yields
        // (-1, 0). Callers must check the result before using it as a cell.
        EXPECT_EQ(b.getNeighborPos(c.from, c.direction, &out), c.inside);
        EXPECT_EQ(out, c.to);
    }
    // Without a direction the answer is false, and the output pointer may be null.
    EXPECT_FALSE(b.getNeighborPos({0, 0}, pro::Direction::None, nullptr));
}

TEST_F(BoardTest, VisitsCountOnlyAlivePiecesOnPresentCells) {
    Board& b = build({"RG#", "YPC"});
    // A piece counts as dying through either its flag or its board state, so one of each is set up
    // here.
    piece(1, 1)->destroying = true;
    piece(1, 2)->boardState = CandySprite::kStateDestroying;
    // A piece on an absent cell does not count.
    services->addNewCandy(0, 2, {CandyType::Color, CandyColor::Red, 0}, board.get());

    pro::List<CandySprite*> alive;
    // Five pieces stand on present cells and two of them are dying, which leaves 3. The piece on
    // the absent cell is not counted.
    EXPECT_EQ(b.getAliveCandies(nullptr, alive, false), 3);
    // With the last argument true, pieces already in the list are skipped, and the result is the
    // number added, not the list's size.
    EXPECT_EQ(b.getAliveCandies(nullptr, alive, true), 0);  // all listed already
    pro::List<CandySprite*> reds;
    auto red = [](Cell*, CandySprite* p) { return p->kind.color == CandyColor::Red; };
    // Two red pieces exist, but the one at (0, 2) stands on an absent cell, so the filter can
    // accept only the one at (0, 0).
    EXPECT_EQ(b.getAliveCandies(red, reds, false), 1);
    EXPECT_EQ(b.getAliveCellsAndCandies(nullptr, nullptr, nullptr), 3);

    pro::List<Cell*> present;
    EXPECT_EQ(b.getCells([](Cell* c) { return c->present; }, present, false), 5);
    // Without a filter absent cells are visited too: 6 cells in the region less the 5 already
    // listed leaves 1.
    EXPECT_EQ(b.getCells(nullptr, present, true), 1);  // only the absent one was not listed
}

TEST_F(BoardTest, QuietOnlyWhenEveryPieceIsConvertedOrSettled) {
    Board& b = build({"RG", ".."});
    EXPECT_TRUE(Board(BoardInfo{}).checkQuiet());  // an empty board
    struct Case {
        int state;
        bool quiet;
    };
    const Case cases[] = {{CandySprite::kStateOffBoard, false},
                          {CandySprite::kStateConverted, true},
                          {CandySprite::kStateSettled, true},
                          {CandySprite::kStateMoving, false},
                          {CandySprite::kStateDestroying, false}};
    for (const Case& c : cases) {
        // Only this piece changes. The one at (0, 0) keeps its quiet state from the fixture, so
        // this state alone decides the result.
        piece(0, 1)->boardState = c.state;
        EXPECT_EQ(b.checkQuiet(), c.quiet) << c.state;
    }
}

TEST_F(BoardTest, ConvertReplacesThePieceAndSettlesItAfterAThirdOfASecond) {
    Board& b = build({"RG"});
    setGoal(0, TargetType::Red, 5);
    CandySprite* made = b.convertCandy({0, 0}, ConvertType::Bomb, 250, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kind.type, CandyType::Bomb);
    EXPECT_EQ(piece(0, 0), made);
    EXPECT_EQ(level->targets[0].remaining, 4);  // the replaced red piece was credited at once
    EXPECT_EQ(level->_score, 250);
    ASSERT_EQ(services->effectFiles.size(), 1u);
    EXPECT_EQ(services->effectFiles[0], "effects/convert_special.csb");
    EXPECT_EQ(made->boardState, CandySprite::kStateConverted);
    // A third of a second is about 0.333: 0.25 falls short of it, and the further 0.1 makes 0.35
    // and passes it.
    run(0.25f);
    EXPECT_EQ(made->boardState, CandySprite::kStateConverted);
    run(0.1f);
    EXPECT_EQ(made->boardState, CandySprite::kStateSettled);

    // 9 is cast in to stand for no known conversion. The call must return null, and the same
    // position can still be converted on the next line.
    EXPECT_EQ(b.convertCandy({0, 1}, static_cast<ConvertType>(9), 0, false), nullptr);
    EXPECT_NE(b.convertCandy({0, 1}, ConvertType::Bubble, 0, false), nullptr);
    EXPECT_EQ(services->effectFiles.size(), 1u);  // a bubble comes without the effect
}

TEST_F(BoardTest, MatchGroupsTakeUidsInOrderAndSeeGrass) {
    Board& b = build({"RG"});
    CandyList first(0), second(4);
    // The uid is taken at construction, so the order of declaration decides it. Expecting exactly
    // 1 needs a counter that starts afresh for this test.
    EXPECT_EQ(first.uid, 1);
    EXPECT_EQ(second.uid, 2);
    // Constructing a group with 0 still gives it room for 8 pieces.
    EXPECT_EQ(first.candies.capacity(), 8);
    EXPECT_EQ(CandyList::generateUid(), 3);
    second.candies.add(piece(0, 0));
    second.candies.add(piece(0, 1));
    second.calcBottomGrassFlag();
    EXPECT_FALSE(second.onGrass);
    addBottom(0, 1, CandyType::Grass);
    // The flag is worked out again on each call, and one piece on grass is enough: only (0, 1) has
    // any.
    second.calcBottomGrassFlag();
    EXPECT_TRUE(second.onGrass);
    // The group has no pieces of its own, so the flag depends on the two passed in. Either may be
    // null, and the one on grass sets it.
    first.calcBottomGrassFlag(nullptr, piece(0, 0));
    EXPECT_FALSE(first.onGrass);
    first.calcBottomGrassFlag(piece(0, 1), nullptr);
    EXPECT_TRUE(first.onGrass);
    (void)b;
}

}  // namespace
