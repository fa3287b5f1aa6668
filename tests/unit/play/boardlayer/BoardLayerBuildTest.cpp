// Building a level on the board layer: board geometry and centring, overlapping and linked boards, portal
// links, the decorations of each kind of cell, initial pieces and their locks, colours without ready-made
// matches, 2x2 and shutter links, and the pieces going back to their pools with the layer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "BoardLayerFixture.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "pieces/BigCandySprite.h"
#include "pieces/BorderSprite.h"
#include "pieces/TravelTargets.h"

namespace {

using engine::Node;
using engine::Vec2;

// The tests describe a level with LevelText, build it and compare the resulting cells, nodes and
// pieces with hand-worked values. Until startLevel is called, cells and pieces are off board and
// are read through the layer; afterwards those of the first board are read through board(0). Tests
// that loop over several levels call TearDown and SetUp for each one, because the fixture has
// already been set up once when the body starts.
class BoardLayerBuildTest : public BoardLayerFixture {};

// Checks the centre in root coordinates first, then the same fact in world coordinates after
// startLevel has moved the root.
TEST_F(BoardLayerBuildTest, BoardsOfEvenAndOddSizesAreCentredOnTheScreen) {
    struct Case {
        int startRow, startCol, rows, cols;
        Vec2 centre;  // in the board root
    };
    // Each centre is the start cell plus half of (size - 1), times 75. For 5 rows from row 2 and 4
    // columns from column 3 that is row 4 and column 4.5, so (337.5, -300). For 10 rows from row
    // 10 it is row 14.5, so y is -1087.5.
    const Case cases[] = {
        {0, 0, 9, 9, {300, -300}},        // odd: the middle cell
        {0, 0, 8, 8, {262.5f, -262.5f}},  // even: between the middle four cells
        {2, 3, 5, 4, {337.5f, -300}},
        {10, 0, 10, 9, {300, -1087.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rows << "x" << c.cols << " at " << c.startRow << "," << c.startCol);
        TearDown();
        SetUp();
        MatchGameLayer& built = build(LevelText().board(c.startRow, c.startCol, c.rows, c.cols));
        EXPECT_EQ(built.getBoardCenterPos(board(0)), c.centre);
        built.startLevel({});
        // The root stands at minus the centre, which puts the board's centre on the screen's centre.
        EXPECT_EQ(built._boardRoot->getPosition(), Vec2(-c.centre.x, -c.centre.y));
        const Vec2 topLeft = built.getCellWorldPos({c.startRow, c.startCol});
        const Vec2 bottomRight = built.getCellWorldPos({c.startRow + c.rows - 1, c.startCol + c.cols - 1});
        // The mean of two opposite corner cells is the middle of the board, for even sizes too,
        // where no cell stands there.
        EXPECT_FLOAT_EQ((topLeft.x + bottomRight.x) / 2, gMatchCenterPos.x);
        EXPECT_FLOAT_EQ((topLeft.y + bottomRight.y) / 2, gMatchCenterPos.y);
        // Cell centres are measured, so nine columns span eight steps, 600 points.
        EXPECT_FLOAT_EQ(bottomRight.x - topLeft.x, (c.cols - 1) * 75.f);
        EXPECT_FLOAT_EQ(topLeft.y - bottomRight.y, (c.rows - 1) * 75.f);        // rows grow downward
        EXPECT_EQ(built._fixedLayer->convertToWorldSpace({0, 0}), Vec2(0, 0));  // the pans leave it alone
    }
}

TEST_F(BoardLayerBuildTest, OverlappingBoardsShareTheirCellsAndAreLinkedBothWays) {
    MatchGameLayer& built = build(LevelText().board(0, 0, 4, 4).board(2, 2, 4, 4).board(10, 10, 3, 3));
    ASSERT_EQ(built._boards.size(), 3u);
    // The first two boards overlap in rows 2 to 3 and columns 2 to 3. Those four cells are made
    // once, which gives 16 + 16 - 4 + 9 = 37.
    EXPECT_EQ(built._offBoardCells.count(), 16 + 16 - 4 + 9);
    int shared = 0;
    // Adds 1 for each cell object at row 3, column 3, so a second copy of a shared cell would show
    // up as 2.
    for (Cell* cell : built._offBoardCells) shared += cell->row == 3 && cell->col == 3;
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(board(0)->_nextBoard, board(1));
    EXPECT_EQ(board(1)->_prevBoard, board(0));
    EXPECT_EQ(board(1)->_nextBoard, nullptr);  // the third region does not touch the second
    EXPECT_EQ(board(2)->_prevBoard, nullptr);
    EXPECT_EQ(built._curBoardIndex, 0);
    EXPECT_EQ(built._phase, MatchPhase::Built);
}

TEST_F(BoardLayerBuildTest, PortalsArePairedByIdAndAnEntryWithoutExitLosesItsId) {
    LevelText text;
    text.boards.push_back({0, 0, 4, 4});
    // Id 5 has an entry and an exit and makes a pair. Id 9 has an entry alone, so building sets
    // its portalIn to 0 and the cell is then decorated like a plain one.
    text.fill(0, 0, 4, 4).cell(0, 0, portalEntry(5)).cell(3, 2, portalExit(5)).cell(1, 1, portalEntry(9));
    MatchGameLayer& built = build(text);
    Cell* entry = built.getCell(0, 0);
    Cell* exit = built.getCell(3, 2);
    Cell* lone = built.getCell(1, 1);
    EXPECT_EQ(entry->_portalExit, exit);
    EXPECT_EQ(exit->_portalEntry, entry);
    EXPECT_EQ(lone->portalIn, 0);
    EXPECT_EQ(lone->_portalExit, nullptr);
    EXPECT_EQ(lone->_nodes.count(), 1);   // its border only: no hole
    EXPECT_EQ(entry->_nodes.count(), 3);  // border, hole picture, swirl
}

/// What a decoration node is: the layer it stands on, its z-order, rotation, scale and how it is known.
struct Decor {
    const char* what;  // "border", "exit", "hole_in", "hole_out", "swirl", "top_wall", "left_wall", "belt",
                       // "generator"
    int z;
    float rotation;
};

// Names a node by the first mark that fits: its type, its picture, its own name, then the name of
// a child. Pictures are compared by the frame object held in the shared cache. A node that fits
// nothing gives "sprite" or "?", which no expected list contains, so the comparison fails and
// shows what was found.
std::string kindOf(Node* node) {
    if (dynamic_cast<BorderSprite*>(node)) return "border";
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        const std::string frames[] = {"hole_in", "hole_out"};
        for (const std::string& name : frames) {
            if (sprite->getSpriteFrame() == engine::SpriteFrameCache::instance().getSpriteFrameByName(
                                                "images/game/board/" + name + ".png")) {
                return name;
            }
        }
        return "sprite";
    }
    if (node->getName() == "top_wall" || node->getName() == "left_wall" || node->getName() == "generator") {
        return node->getName();
    }
    if (node->getChildByName("arrow")) return "exit";
    if (node->getChildByName("swirl1")) return "swirl";
    if (node->getChildByName("belt")) return "belt";
    return "?";
}

TEST_F(BoardLayerBuildTest, EachKindOfCellGetsItsDecorations) {
    // Map code bits used by the cases. They combine with OR: an exit cell that also has kNoArrow
    // keeps its border and gets no exit node.
    constexpr uint32_t kExit = kPresent | 8, kNoArrow = 4, kTopWall = 1u << 24, kLeftWall = 2u << 24;
    struct Case {
        int row, col;
        uint32_t mapCode;
        std::vector<Decor> nodes;
    };
    const float turnLeft = -90, turnDown = 180, turnRight = 90;
    // The node lists are in the order in which the cell holds them, border first. Gravity turns
    // the exit, portal and generator nodes: bits 2 give -90, bits 4 give 180, bits 8 give 90, and
    // a cell without gravity bits stays at 0. The border is not turned.
    const std::vector<Case> cases = {
        {0, 0, kPresent, {{"border", 0, 0}}},
        {0, 1, 0, {}},  // absent
        {0, 2, kExit, {{"border", 0, 0}, {"exit", 0, 0}}},
        {0, 3, kExit | kNoArrow, {{"border", 0, 0}}},
        {0, 4, kExit | gravityBits(2), {{"border", 0, 0}, {"exit", 0, turnLeft}}},
        {1,
         0,
         portalEntry(4) | gravityBits(4),
         {{"border", 0, 0}, {"hole_in", 0, turnDown}, {"swirl", 0, turnDown}}},
        {1,
         1,
         portalExit(4) | gravityBits(8),
         {{"border", 0, 0}, {"hole_out", 0, turnRight}, {"swirl", 0, turnRight}}},
        {1,
         2,
         kPresent | kTopWall | kLeftWall,
         {{"border", 0, 0}, {"top_wall", -1, 0}, {"left_wall", -1, 0}}},
        {1, 3, kPresent | gravityBits(2), {{"border", 0, 0}, {"generator", 1, turnLeft}}},
    };
    LevelText text;
    text.boards.push_back({0, 0, 2, 5});
    for (const Case& c : cases) text.cell(c.row, c.col, c.mapCode);
    // The first two numbers are the row and column of the cell that gets the generator node, here
    // (1, 3).
    text.generators = {1, 3, 5, 1, plainPiece(2)};
    MatchGameLayer& built = build(text);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.row << "," << c.col);
        Cell* cell = built.getCell(c.row, c.col);
        // An absent cell still has a Cell object; it just holds no nodes.
        ASSERT_NE(cell, nullptr);
        // This has to stop the test on a mismatch, since the loop below uses the same index for
        // both lists.
        ASSERT_EQ(cell->_nodes.count(), int(c.nodes.size()));
        for (int i = 0; i < cell->_nodes.count(); ++i) {
            Node* node = cell->_nodes[i];
            const std::string what = kindOf(node);
            EXPECT_EQ(what, c.nodes[i].what);
            // Borders and hole pictures lie on the cell layer, while exits, swirls, walls and
            // generators lie on the decor layer. A portal cell therefore has nodes on both.
            const bool onCellLayer = what == "border" || what == "hole_in" || what == "hole_out";
            EXPECT_EQ(node->getParent(), onCellLayer ? built._cellLayer : built._decorLayer) << what;
            EXPECT_EQ(node->getLocalZOrder(), c.nodes[i].z) << what;
            EXPECT_FLOAT_EQ(node->getRotation(), c.nodes[i].rotation) << what;
            // The scale is the cell size over 122, about 0.61; belts are tested separately because
            // theirs differs.
            EXPECT_FLOAT_EQ(node->getScaleX(), 75 / 122.f) << what;
            EXPECT_EQ(node->getPosition(), built.getCellPosition(c.row, c.col)) << what;
        }
    }
    EXPECT_EQ(built.getCell(1, 2)->findNode("top_wall")->getLocalZOrder(), -1);
}

// Points the resources at an empty folder, builds a level that asks for each kind of decoration,
// and checks that building and starting still work with the nodes left out.
TEST_F(BoardLayerBuildTest, MissingDecorationLayoutsAreLoggedAndLeftOut) {
    const std::string empty = ::testing::TempDir() + "boardlayer_no_layouts";
    std::filesystem::create_directories(empty);
    engine::FileSystem::instance().setResourceRoot(empty);
    // Layouts loaded by earlier tests would otherwise be served from the cache and the missing
    // files would go unnoticed.
    engine::LayoutReader::clearCache();
    // Present, exit, top wall and left wall together in one cell, which also gets the generator
    // below.
    constexpr uint32_t kEverything = kPresent | 8 | 1u << 24 | 2u << 24;
    LevelText text;
    text.board(0, 0, 3, 3)
        .cell(0, 0, kEverything)
        .cell(1, 0, portalEntry(2))
        .cell(2, 0, portalExit(2))
        .cell(0, 1, kPresent | 12u << 28)
        .cell(0, 2, kPresent | 9u << 28)
        .cell(1, 2, kPresent | 10u << 28)
        .cell(1, 1, kPresent | 11u << 28);
    text.generators = {0, 0, 5, 1, plainPiece(2)};
    // All cells are emptied first; then (2, 2) gets a shutter cover over no middle piece.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) text.piece(r, c, kEmptyCell);
    }
    text.piece(2, 2, withCovers(kEmptyCell, 0, 0, 1, 0));
    // The capture has to exist before build, or the messages logged while building would be
    // missed.
    engine::LogCapture log;
    MatchGameLayer& built = build(text);
    // Starting moves the first board's cells into its grid, which the checks through board(0)
    // depend on.
    built.startLevel({});
    run(0.1f);
    for (const char* file : {"elems/cell_border.csb", "elems/drop_out.csb", "elems/wall_top.csb",
                             "elems/wall_left.csb", "elems/generator.csb", "elems/hole_in.csb",
                             "elems/hole_out.csb", "elems/conveyer_cw.csb", "elems/shutter_box.csb"}) {
        EXPECT_TRUE(log.contains(file)) << file;
    }
    // Only what needs no layout is left: the border node (without parts) and the hole pictures.
    EXPECT_EQ(board(0)->getCellGlobal(0, 0)->_nodes.count(), 1);
    EXPECT_EQ(board(0)->getCellGlobal(1, 0)->_nodes.count(), 2);
    EXPECT_EQ(board(0)->getCellGlobal(0, 1)->_nodes.count(), 1);
    // The box is a decoration and drops out with its layout, but the shutter piece itself is still
    // made, so the rules of the cell do not depend on the picture.
    EXPECT_EQ(board(0)->getCellGlobal(2, 2)->findNode("shutter_box"), nullptr);
    EXPECT_NE(board(0)->getTopCandyGlobal(2, 2, CandyType::Shutter), nullptr);
    // Both steps are undone so that later tests find their layouts again. The checks above are all
    // EXPECTs, so a failed one does not skip this.
    engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
    engine::LayoutReader::clearCache();
}

TEST_F(BoardLayerBuildTest, BeltsAreTurnedByTypeAndRunTheirOwnLoop) {
    // A counter-clockwise loop (types 5 to 8) and a clockwise one with two straight belts (types 1, 2, 9 to
    // 12).
    struct Case {
        int row, col, type;
        bool straight, clockwise;
        float rotation;
    };
    // The first loop fills rows 0 and 1, the second rows 3 and 4, with row 2 free between them.
    // Within each set of curves the turn grows by 90 degrees per type: 5 and 9 at 0, 6 and 10 at
    // 90, 7 and 11 at 180, 8 and 12 at 270.
    const Case cases[] = {
        {0, 0, 8, false, false, 270}, {1, 0, 7, false, false, 180}, {1, 1, 6, false, false, 90},
        {0, 1, 5, false, false, 0},   {3, 0, 12, false, true, 270}, {3, 1, 1, true, true, 0},
        {3, 2, 9, false, true, 0},    {4, 2, 10, false, true, 90},  {4, 1, 2, true, true, -180},
        {4, 0, 11, false, true, 180},
    };
    LevelText text;
    text.board(0, 0, 5, 3);
    // The cast comes before the shift because 12 << 28 does not fit in a signed 32-bit int.
    for (const Case& c : cases) text.cell(c.row, c.col, kPresent | uint32_t(c.type) << 28);
    MatchGameLayer& built = build(text);
    // One step, so that the arrows are checked with their actions in progress.
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "belt type " << c.type);
        // Index 0 is the border, so the belt is the second node.
        Node* belt = built.getCell(c.row, c.col)->_nodes[1];
        EXPECT_EQ(belt->getParent(), built._conveyerLayer);
        EXPECT_FLOAT_EQ(belt->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(belt->getScaleX(), 75 / 128.f);
        EXPECT_FLOAT_EQ(belt->getScaleY(), 75 / 128.f);
        auto* picture = belt->getChildByName<engine::Sprite>("belt");
        ASSERT_NE(picture, nullptr);
        const char* frame = c.straight ? "images/game/board/conveyer_belt_straight.png"
                                       : "images/game/board/conveyer_belt_curve.png";
        EXPECT_EQ(picture->getSpriteFrame(),
                  engine::SpriteFrameCache::instance().getSpriteFrameByName(frame));
        // The arrows run: a clockwise curve heads right-to-down, a counter-clockwise one down-to-left.
        Node* arrow = belt->getChildByName("arrow1");
        ASSERT_NE(arrow, nullptr);
        if (!c.straight) {
            // Both sides are booleans: a clockwise curve needs an arrow rotation below 180 and a
            // counter-clockwise one 180 or more. Straight belts are left out.
            EXPECT_EQ(arrow->getRotation() < 180, c.clockwise) << arrow->getRotation();
        }
        EXPECT_GT(belt->getNumberOfRunningActions(), 0u);
    }
}

// Row 0 tests covers and the locks they put on cells, row 1 tests the codes for bottom pieces. The
// level is not started, so everything is read through the layer.
TEST_F(BoardLayerBuildTest, InitialPiecesStandOnTheirLayersAndCoversLockTheirCells) {
    LevelText text;
    text.board(0, 0, 2, 5)
        .piece(0, 0, withCovers(plainPiece(3), 1, 0, 0, 2))
        .piece(0, 1, withCovers(plainPiece(4), 0, 2, 0, 0))
        .piece(0, 2, withCovers(plainPiece(5), 0, 0, 1, 0))
        .piece(0, 3, kEmptyCell);
    for (int bottom = 1; bottom <= 5; ++bottom)
        text.piece(1, bottom - 1, withBottom(plainPiece(1 + bottom % 2), bottom));
    MatchGameLayer& built = build(text);

    CandySprite* middle = built.getCandy(0, 0);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->kind, (CandyKind{CandyType::Color, CandyColor::Green, 0}));
    EXPECT_EQ(middle->getParent(), built._candyLayer);
    EXPECT_EQ(middle->getPosition(), built.getCellPosition(0, 0));
    EXPECT_EQ(built.getCandy(0, 3), nullptr);

    pro::List<CandySprite*> tops;
    // The count is asserted first because the next lines index the list.
    ASSERT_EQ(built.getTopCandies(0, 0, tops), 2);
    EXPECT_EQ(tops[0]->kind, (CandyKind{CandyType::Frozen, CandyColor::None, 1}));  // frozen first
    EXPECT_EQ(tops[1]->kind, (CandyKind{CandyType::Tied, CandyColor::None, 2}));
    EXPECT_EQ(tops[0]->getParent(), built._topLayer);

    struct Locks {
        int row, col, match, drop, swap, hide;
    };
    // Locks of several covers add up on the cell: frozen and tied together give 2 drop and 3 swap
    // locks at (0, 0) but no match lock. The shutter at (0, 2) is the one cover here that adds a
    // hide lock. Cell (0, 4) has no cover and must stay at zero throughout.
    const Locks locks[] = {{0, 0, 0, 2, 3, 0}, {0, 1, 2, 2, 2, 0}, {0, 2, 1, 1, 1, 1}, {0, 4, 0, 0, 0, 0}};
    for (const Locks& l : locks) {
        SCOPED_TRACE(testing::Message() << "cell " << l.row << "," << l.col);
        const Cell* cell = built.getCell(l.row, l.col);
        EXPECT_EQ(cell->_matchLocks, l.match);
        EXPECT_EQ(cell->_dropLocks, l.drop);
        EXPECT_EQ(cell->_swapLocks, l.swap);
        EXPECT_EQ(cell->_hideLocks, l.hide);
    }

    // Indexed by column, which is the bottom code minus 1: codes 3 and 4 are both marble, with 1
    // and 2 layers.
    const CandyKind bottoms[] = {{CandyType::Grass, CandyColor::None, 0},
                                 {CandyType::Oil, CandyColor::None, 0},
                                 {CandyType::Marble, CandyColor::None, 1},
                                 {CandyType::Marble, CandyColor::None, 2}};
    for (int col = 0; col < 4; ++col) {
        CandySprite* bottom = built.getBottomCandy(1, col);
        ASSERT_NE(bottom, nullptr) << col;
        EXPECT_EQ(bottom->kind, bottoms[col]);
        EXPECT_EQ(bottom->getParent(), built._bottomLayer);
        EXPECT_EQ(bottom->getScale(), 1);  // built off board: no growing in
    }
    EXPECT_EQ(built.getBottomCandy(1, 4), nullptr);  // code 5 is no bottom piece
}

TEST_F(BoardLayerBuildTest, RandomColoursNeverStartAsAMatch) {
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        TearDown();
        SetUp();
        // Seeding comes after SetUp and before build, so the colours drawn while building follow
        // from this seed.
        engine::Random::seed(seed);
        LevelText text;
        // With free draws from three colours, three given cells would match with a chance of 1/9.
        // A 9 x 9 board has 126 such triples, so about 14 would be expected on each board.
        text.colorMask = 0x7;  // three colours: runs would be common without the check
        MatchGameLayer& built = build(text.board(0, 0, 9, 9));
        auto color = [&](int r, int c) { return built.getCandy(r, c)->kind.color; };
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c) {
                // Looking back two cells is enough, because a run of three or more is caught at
                // its third cell. The index test goes first and keeps the lookups on the board.
                const bool rowRun =
                    c >= 2 && color(r, c) == color(r, c - 1) && color(r, c) == color(r, c - 2);
                const bool columnRun =
                    r >= 2 && color(r, c) == color(r - 1, c) && color(r, c) == color(r - 2, c);
                EXPECT_FALSE(rowRun || columnRun) << r << "," << c;
            }
        }
    }
}

// The four cells of the block carry the same piece code, and bit 24 marks the one that becomes the
// master.
TEST_F(BoardLayerBuildTest, TwoByTwoSlavesKnowTheirMasterAndTheMasterStandsAtTheBlockCentre) {
    constexpr uint32_t kPlatter = 15;
    LevelText text;
    text.board(0, 0, 3, 3)
        .piece(0, 0, kPlatter | 1u << 24)
        .piece(0, 1, kPlatter)
        .piece(1, 0, kPlatter)
        .piece(1, 1, kPlatter);
    MatchGameLayer& built = build(text);
    auto* master = dynamic_cast<BigCandySprite*>(built.getCandy(0, 0));
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(master->isMaster());
    // The mean of the four cell positions (0, 0), (75, 0), (0, -75) and (75, -75).
    EXPECT_EQ(master->getPosition(), Vec2(37.5f, -37.5f));
    const std::pair<int, int> slaves[] = {{0, 1}, {1, 0}, {1, 1}};
    for (auto [r, c] : slaves) {
        auto* slave = dynamic_cast<BigCandySprite*>(built.getCandy(r, c));
        ASSERT_NE(slave, nullptr);
        EXPECT_EQ(slave->getMaster(), master);
        // Slaves keep the position of their own cell; the master alone is moved to the middle.
        EXPECT_EQ(slave->getPosition(), built.getCellPosition(r, c));
    }
}

TEST_F(BoardLayerBuildTest, AShutterChainLinksTheShuttersUpToItsFirstCellWithoutOne) {
    // A vertical run of four shutter cells; the third lies on no board, so it has no shutter piece.
    const uint32_t shutter = withCovers(plainPiece(1), 0, 0, 1, 0);
    LevelText text;
    // Row 2 gets a cell but belongs to neither board, which makes the gap in the chain.
    text.board(0, 0, 2, 1).board(3, 0, 1, 1).cell(2, 0, kPresent);
    for (int row = 0; row < 4; ++row) text.piece(row, 0, shutter);
    MatchGameLayer& built = build(text);
    // The level's chain is a list of cells and still holds all four; the links between the pieces
    // are what end at the gap.
    ASSERT_EQ(level->shutterChains.count(), 1);
    ASSERT_EQ(level->shutterChains[0].count(), 4);
    auto* first = static_cast<ShutterCandySprite*>(built.getTopCandy(0, 0, CandyType::Shutter));
    auto* second = static_cast<ShutterCandySprite*>(built.getTopCandy(1, 0, CandyType::Shutter));
    auto* fourth = static_cast<ShutterCandySprite*>(built.getTopCandy(3, 0, CandyType::Shutter));
    // The casts keep a null result null, so a shutter that was not made is caught here before it
    // is used.
    ASSERT_TRUE(first && second && fourth);
    // The tail is the last shutter before the gap. It points to itself and holds the chain in
    // order, while the fourth shutter, beyond the gap, is left unlinked.
    EXPECT_EQ(first->_tail, second);
    EXPECT_EQ(second->_tail, second);
    ASSERT_EQ(second->_chain.count(), 2);
    EXPECT_EQ(second->_chain[0], first);
    EXPECT_EQ(second->_chain[1], second);
    EXPECT_EQ(fourth->_tail, nullptr);
    // The box is a node of the chain's first cell, drawn on the top layer at z-order 1.
    Node* box = built.getCell(0, 0)->findNode("shutter_box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), built._topLayer);
    EXPECT_EQ(box->getLocalZOrder(), 1);
    EXPECT_EQ(box->getPosition(), built.getCellPosition(0, 0));
}

TEST_F(BoardLayerBuildTest, BuildingForgetsOldFlightTargetsAndTheLayerGivesEveryPieceBack) {
    // These lists are global and outlive a layer, so leftovers are planted here to prove that
    // build empties them.
    gPlaneTargets.add({4, 4});
    gDropTargetCells.add({2, 3});
    LevelText text;
    text.board(0, 0, 3, 3)
        .board(3, 0, 3, 3)
        .piece(0, 0, withBottom(withCovers(plainPiece(2), 1, 0, 0, 0), 1));
    MatchGameLayer& built = build(text);
    EXPECT_TRUE(gPlaneTargets.empty());
    EXPECT_TRUE(gDropTargetCells.empty());
    // Pieces must come back from both places, a board's grids and the off-board lists, so the two
    // boards are left in different states.
    built.startLevel({});  // the first board's pieces move into its grids, the second's stay off board

    SpawnManager* pools = SpawnManager::getInstance();
    // Read after the build has taken its pieces, so the growth below counts just what the layer
    // returns: two boards of 3 x 3, 18 plain pieces.
    const int plain = pools->getCandyPool(CandyType::Color).count();
    destroyLayer();
    EXPECT_EQ(pools->getCandyPool(CandyType::Color).count(), plain + 18);
    EXPECT_EQ(pools->getCandyPool(CandyType::Grass).count(), 1);
    EXPECT_EQ(pools->getCandyPool(CandyType::Frozen).count(), 1);
    // A piece in the pool must have left its node layer, or it would still have a parent when it
    // is next used.
    for (CandySprite* piece : pools->getCandyPool(CandyType::Color)) EXPECT_EQ(piece->getParent(), nullptr);
}

}  // namespace
