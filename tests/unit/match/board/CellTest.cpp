// Cells: border masks, entry cells, delayed hits, the bottom layer and broken walls.
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace {

using CellTest = BoardFixture;

TEST_F(CellTest, BorderMaskMarksMissingAndAbsentNeighbours) {
    build({"#..", "...", "..#"});
    EXPECT_EQ(cell(0, 0)->calcBorder(), 0);  // an absent cell
    // Centre: up-left (16) and down-right (64) are absent.
    EXPECT_EQ(cell(1, 1)->calcBorder(), 16 | 64);
    // Top-right corner: up, up-left, up-right, right and down-right are outside the region.
    EXPECT_EQ(cell(0, 2)->calcBorder(), 1 | 8 | 16 | 64 | 128);
}

TEST_F(CellTest, OffBoardCellsLookTheirNeighboursUpThroughTheLayer) {
    build({"..", ".."});
    Cell* corner = cell(0, 0);
    for (auto& c : cells) {
        c->onExitBoard();
        services->offBoardCells.add(c.get());
    }
    EXPECT_EQ(corner->_board, nullptr);
    EXPECT_EQ(corner->getRightCell(), cells[1].get());
    EXPECT_EQ(corner->calcBorder(), 1 | 2 | 16 | 32 | 128);
}

TEST_F(CellTest, EntryCellsSitWhereNothingUpstreamFeedsThem) {
    // Gravity 1 everywhere (pieces come from above). Row 1 holds only (1, 2): it feeds the cells below it
    // and diagonally below it; (2, 4) lies under holes only.
    build({".#..#", "##.##", "#...."});
    struct Case {
        int row, col;
        bool entry;
    };
    const Case cases[] = {
        {0, 0, true},  {0, 2, true}, {0, 3, true},  // the top row
        {1, 2, false},                              // fed from above
        {2, 1, false},                              // hole above, (1, 2) diagonally above is present
        {2, 3, false},                              // the same from the other side
        {2, 4, true},                               // hole above, both diagonals absent or outside
        {0, 1, false},                              // absent
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cell(c.row, c.col)->_enabled, c.entry) << c.row << "," << c.col;
    }
}

TEST_F(CellTest, PassThroughHolesLetAnEntryLookFurtherUp) {
    build({"#", "#", "."});
    cell(0, 0)->passThrough = true;
    cell(1, 0)->passThrough = true;
    enableCells();
    EXPECT_TRUE(cell(2, 0)->_enabled);  // only pass-through holes up to the edge
    cell(0, 0)->passThrough = false;
    enableCells();
    EXPECT_FALSE(cell(2, 0)->_enabled);  // the straight cell above is a pass-through hole: it feeds
}

TEST_F(CellTest, GeneratorsAreEntriesAndPortalExitsAreNot) {
    build({".", "."});
    Cell* lower = cell(1, 0);
    lower->genKinds[0] = {CandyType::Color, CandyColor::Red, 0};
    enableCells();
    EXPECT_TRUE(lower->_enabled);
    lower->genKinds[0] = {};
    cell(0, 0)->portalOut = 3;
    enableCells();
    EXPECT_FALSE(cell(0, 0)->_enabled);
    cell(0, 0)->gravity = static_cast<pro::Direction>(5);
    cell(0, 0)->portalOut = 0;
    enableCells();
    EXPECT_FALSE(cell(0, 0)->_enabled);  // no single gravity side
    lower->setEnabled(false);
    EXPECT_FALSE(lower->_enabled);
    EXPECT_FALSE(lower->_nodes[0]->isVisible());
}

TEST_F(CellTest, BottomHitsGrowGrassBreakOilAndRespectCovers) {
    build({"...."});
    setGoal(0, TargetType::Grass, 10);
    // Empty bottom with the grass flag: grass grows and counts for the goal.
    cell(0, 0)->destroyBottom(1, true);
    ASSERT_NE(board->getBottomCandyGlobal(0, 0), nullptr);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 0)->kind.type, CandyType::Grass);
    EXPECT_EQ(level->targets[0].remaining, 9);
    // Grass is left alone, and an empty bottom without the flag stays empty.
    CandySprite* grass = board->getBottomCandyGlobal(0, 0);
    cell(0, 0)->destroyBottom(2, true);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 0), grass);
    cell(0, 1)->destroyBottom(3, false);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 1), nullptr);
    // Under ice nothing grows.
    addTop(0, 2, CandyType::Frozen, 1);
    cell(0, 2)->destroyBottom(4, true);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 2), nullptr);
    // Oil is destroyed.
    addBottom(0, 3, CandyType::Oil);
    cell(0, 3)->destroyBottom(5, false);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 3), nullptr);
}

TEST_F(CellTest, WallsBreakOnlyWhereTheyStand) {
    build({"."});
    Cell* c = cell(0, 0);
    c->walls = pro::TDirection::Top;
    engine::Node* wall = engine::Node::create();
    wall->setName("top_wall");
    sceneRoot()->addChild(wall);
    c->addNode(wall);
    c->destroyWalls(pro::TDirection::Left);  // no left wall: nothing
    EXPECT_EQ(c->_nodes.count(), 2);
    c->destroyWalls(pro::TDirection::Top | pro::TDirection::Left);
    EXPECT_EQ(c->findNode("top_wall"), nullptr);
    EXPECT_EQ(c->_nodes.count(), 1);
    EXPECT_EQ(c->walls, pro::TDirection::None);
    ASSERT_EQ(services->effectFiles.size(), 1u);
    EXPECT_EQ(services->effectFiles[0], "effects/explode_wall_top.csb");
}

TEST_F(CellTest, DelayedHitsWaitAndAreIgnoredWhileTheBorderIsHidden) {
    build({".."});
    cell(0, 0)->destroyDelay(0.3f, 1, true, pro::TDirection::None);
    cell(0, 1)->_nodes[0]->setVisible(false);
    cell(0, 1)->destroyDelay(0.3f, 1, true, pro::TDirection::None);
    run(0.25f);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 0), nullptr);
    run(0.1f);
    EXPECT_NE(board->getBottomCandyGlobal(0, 0), nullptr);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 1), nullptr);
    // Uid -1 hits no bottom.
    cell(0, 1)->_nodes[0]->setVisible(true);
    cell(0, 1)->destroyDelay(0, -1, true, pro::TDirection::None);
    run(0.05f);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 1), nullptr);
}

}  // namespace
