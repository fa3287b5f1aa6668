// Gravity and refill: columns refilled from candy sources, falls that turn, diagonal slides around blocked
// columns and walls, portals, and looped layouts that must come to rest.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

using pro::Direction;
using Step = CandyPath::STEP;

/// The piece's pending path as (kind, direction, count or row) triples.
std::vector<std::vector<int>> stepsOf(const CandySprite* piece) {
    std::vector<std::vector<int>> steps;
    for (int i = 0; i < piece->path.count(); ++i) {
        const Step& step = piece->path[i];
        if (step.kind == CandyPath::Delay) {
            steps.push_back({step.kind, int(step.delay() * 100 + 0.5f)});
        } else if (step.kind == CandyPath::Spawn) {
            steps.push_back({step.kind});
        } else {
            steps.push_back({step.kind, step.direction(), step.count()});
        }
    }
    return steps;
}

class BoardGravity : public RulesFixture {
protected:
    /// Plays gravity steps frame by frame until the board is at rest; false when it never comes to rest.
    bool settle(Board& b, int maxSteps = 40) {
        for (int i = 0; i < maxSteps; ++i) {
            const bool filled = b.dropCandies();
            run(0.5f);
            if (!filled && b.checkQuiet()) return true;
        }
        return false;
    }
};

TEST_F(BoardGravity, ColumnUnderASourceRefillsInOneStep) {
    Board& b = make({".", ".", "."});
    addSources();
    ASSERT_NE(cell(0, 0)->_candySource, nullptr);
    // The visits of the straight passes: the entry draws a piece each time it is emptied.
    CandySprite* first = b.getCanFillCandy(0, 0, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(b.getCanFillCandy(1, 0, true), first);
    EXPECT_EQ(b.getCanFillCandy(2, 0, true), first);
    CandySprite* second = b.getCanFillCandy(0, 0, true);
    EXPECT_EQ(b.getCanFillCandy(1, 0, true), second);
    CandySprite* third = b.getCanFillCandy(0, 0, true);
    ASSERT_NE(third, nullptr);
    const int down = int(Direction::Down);
    EXPECT_EQ(stepsOf(first), (std::vector<std::vector<int>>{{0, 0}, {1}, {2, down, 3}}));
    EXPECT_EQ(stepsOf(second), (std::vector<std::vector<int>>{{0, 13}, {1}, {2, down, 2}}));
    EXPECT_EQ(stepsOf(third), (std::vector<std::vector<int>>{{0, 26}, {1}, {2, down, 1}}));
    EXPECT_EQ(piece(2, 0), first);
    EXPECT_EQ(piece(1, 0), second);
    EXPECT_EQ(piece(0, 0), third);
}

TEST_F(BoardGravity, OneStepFillsTheBoardAndThePiecesLandInTheirCells) {
    Board& b = make({"R..", "..G", "..."});
    addSources();
    EXPECT_TRUE(b.dropCandies());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) ASSERT_NE(piece(r, c), nullptr) << r << c;
    }
    EXPECT_FALSE(b.checkQuiet());  // they are on their way
    run(1.0f);
    EXPECT_TRUE(b.checkQuiet());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(piece(r, c)->getPosition(), services->getCellPosition(r, c));
    }
    EXPECT_EQ(piece(2, 2)->kind.color, CandyColor::Green);
    EXPECT_EQ(piece(2, 0)->kind.color, CandyColor::Red);
    EXPECT_FALSE(b.dropCandies());
}

TEST_F(BoardGravity, FallTurnsWhereTheGravityChanges) {
    // (1, 1) takes its pieces from the left; (1, 0) from above.
    Board& b = make({"R#", ".."});
    setGravity(1, 1, Direction::Left);
    CandySprite* red = piece(0, 0);
    bool blocked = true;
    EXPECT_EQ(b.queryStraightDrop(1, 1, blocked), red);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(stepsOf(red),
              (std::vector<std::vector<int>>{{2, int(Direction::Down), 1}, {2, int(Direction::Right), 1}}));
    EXPECT_EQ(piece(1, 1), red);
    EXPECT_EQ(piece(0, 0), nullptr);
}

TEST_F(BoardGravity, PassThroughHolesLetPiecesFallThrough) {
    Board& b = make({"R", "#", "."});
    cell(1, 0)->passThrough = true;
    enableCells();
    CandySprite* red = piece(0, 0);
    EXPECT_EQ(b.getCanFillCandy(2, 0, true), red);
    EXPECT_EQ(stepsOf(red), (std::vector<std::vector<int>>{{2, int(Direction::Down), 2}}));
}

TEST_F(BoardGravity, BlockedColumnIsFilledDiagonally) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int lockRow, lockCol;  // a second held piece, -1 for none
        int movingRow, movingCol;
        int fromCol;  // -1 for none
        int tilt;
    };
    // The hole at (2, 1) lies under a piece held in place at (1, 1).
    const Case cases[] = {
        {"from the up-left first", {"GBR", "YCP", "R.G"}, -1, -1, -1, -1, 0, -1},
        {"up-left missing", {"GBR", "#CP", "R.G"}, -1, -1, -1, -1, 2, 0},
        {"up-left held", {"GBR", "YCP", "R.G"}, 1, 0, -1, -1, 2, 0},
        {"up-left still falling", {"GBR", "YCP", "R.G"}, -1, -1, 1, 0, 2, 0},
        {"both held", {"GBR", "YCP", "R.G"}, 1, 0, -1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board& b = make(c.rows);
        cell(1, 1)->_dropLocks = 1;
        if (c.lockRow >= 0) cell(c.lockRow, c.lockCol)->_dropLocks = 1;
        if (c.movingRow >= 0) piece(c.movingRow, c.movingCol)->boardState = CandySprite::kStateMoving;
        if (std::string(c.name) == "both held") cell(1, 2)->_dropLocks = 1;
        CandySprite* expected = c.fromCol >= 0 ? piece(1, c.fromCol) : nullptr;
        EXPECT_EQ(b.getCanFillCandy(2, 1, true), nullptr);  // never in a straight pass
        CandySprite* filled = b.getCanFillCandy(2, 1, false);
        EXPECT_EQ(filled, expected);
        if (filled) {
            ASSERT_EQ(filled->path.count(), 1);
            EXPECT_EQ(filled->path[0].tilt(), c.tilt);
            EXPECT_EQ(piece(2, 1), filled);
        }
        startOver();
    }
}

TEST_F(BoardGravity, PiecesSlideRoundAnObstacleIntoTheCellsUnderIt) {
    // An apple does not fall: the cells under it fill from beside it, the lowest first.
    Board& b = make({"GAR", "Y.P", "C.B"});
    addSources();
    ASSERT_TRUE(settle(b));
    EXPECT_EQ(piece(0, 1)->kind.type, CandyType::Apple);
    for (int r = 1; r < 3; ++r) EXPECT_NE(piece(r, 1), nullptr) << r;
}

TEST_F(BoardGravity, PieceStillFallingAboveIsWaitedFor) {
    Board& b = make({"GRB", "Y.C"});
    piece(0, 1)->boardState = CandySprite::kStateMoving;
    bool blocked = true;
    EXPECT_EQ(b.queryStraightDrop(1, 1, blocked), nullptr);
    EXPECT_FALSE(blocked);  // so no diagonal slide either
    EXPECT_FALSE(b.dropCandies());
    piece(0, 1)->boardState = CandySprite::kStateSettled;
    EXPECT_TRUE(b.dropCandies());
    EXPECT_EQ(piece(1, 1)->kind.color, CandyColor::Red);
}

TEST_F(BoardGravity, CellUnderAHoleWithNothingBesideItStaysEmpty) {
    Board& b = make({".#.", "#.#"});
    EXPECT_FALSE(cell(1, 1)->_enabled);  // fed from the cells beside the hole
    EXPECT_FALSE(b.dropCandies());
    EXPECT_EQ(piece(1, 1), nullptr);
}

TEST_F(BoardGravity, WallsBlockTheStraightFallButOneWallLeavesTheCornerOpen) {
    struct Case {
        const char* name;
        pro::TDirection targetWalls;
        bool rightCellLeftWall;
        int fromCol;  // -1 for none
    };
    // The hole is (1, 1) under R, with G up-left and B up-right.
    const Case cases[] = {
        {"wall above", pro::TDirection::Top, false, 0},
        {"walls above and left", pro::TDirection::Top | pro::TDirection::Left, false, 2},
        {"walled in on three sides", pro::TDirection::Top | pro::TDirection::Left, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board& b = make({"GRB", "Y.C"});
        cell(1, 1)->walls = c.targetWalls;
        if (c.rightCellLeftWall) cell(1, 2)->walls = pro::TDirection::Left;
        CandySprite* expected = c.fromCol >= 0 ? piece(0, c.fromCol) : nullptr;
        bool blocked = false;
        EXPECT_EQ(b.queryStraightDrop(1, 1, blocked), nullptr);
        EXPECT_TRUE(blocked);
        b.dropCandies();
        EXPECT_EQ(piece(1, 1), expected);
        startOver();
    }
}

TEST_F(BoardGravity, PortalExitTakesThePieceOfItsEntry) {
    // The red stands on the portal's entry; the exit is (0, 1), with two cells below it.
    Board& b = make({"R.", "#.", "#."});
    linkPortal(at(0, 0), at(0, 1), 1);
    CandySprite* red = piece(0, 0);
    // A cell below the exit never pulls a piece through the portal.
    EXPECT_EQ(b.getCanFillCandy(1, 1, true), nullptr);
    EXPECT_EQ(piece(0, 0), red);
    EXPECT_EQ(b.getCanFillCandy(0, 1, true), red);
    EXPECT_EQ(stepsOf(red),
              (std::vector<std::vector<int>>{{3, int(Direction::Up), 0}, {4, int(Direction::Up), 0}}));
    EXPECT_EQ(b.getCanFillCandy(1, 1, true), red);  // then on through the exit cell
    EXPECT_EQ(piece(1, 1), red);
    EXPECT_EQ(piece(0, 0), nullptr);
}

TEST_F(BoardGravity, PortalLevelComesToRest) {
    Board& b = make({"R.", "#.", "#."});
    linkPortal(at(0, 0), at(0, 1), 1);
    ASSERT_TRUE(settle(b));
    EXPECT_EQ(piece(2, 1)->kind.color, CandyColor::Red);
    EXPECT_EQ(piece(2, 1)->getPosition(), services->getCellPosition(2, 1));
}

TEST_F(BoardGravity, LoopedLayoutsComeToRest) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::function<void()> shape;
    };
    const Case cases[] = {
        {"two portals feeding each other",
         {"R#."},
         [this] {
             linkPortal(at(0, 0), at(0, 2), 1);
             linkPortal(at(0, 2), at(0, 0), 2);
         }},
        {"two cells whose gravity points at each other",
         {"R", "."},
         [this] {
             setGravity(0, 0, Direction::Down);
             setGravity(1, 0, Direction::Up);
         }},
        {"a ring of four with a hole",
         {"RG", "B."},
         [this] {
             setGravity(0, 1, Direction::Left);
             setGravity(1, 1, Direction::Up);
             setGravity(1, 0, Direction::Right);
             setGravity(0, 0, Direction::Down);
         }},
        {"an empty ring above a cell",
         {"..", "..", ".#"},
         [this] {
             setGravity(0, 1, Direction::Left);
             setGravity(1, 1, Direction::Up);
             setGravity(1, 0, Direction::Right);
             setGravity(0, 0, Direction::Down);
         }},
        {"two cells sliding into each other diagonally",
         {"RG", "#."},
         [this] {
             cell(0, 1)->_dropLocks = 1;  // the column above the hole is held
             setGravity(0, 0, Direction::Down);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board& b = make(c.rows);
        c.shape();
        std::vector<CandySprite*> before;
        for (auto& made : cells) before.push_back(piece(made->row, made->col));
        EXPECT_FALSE(b.dropCandies());  // the loop has nothing to give: nothing moves
        EXPECT_TRUE(settle(b));
        for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(piece(cells[i]->row, cells[i]->col), before[i]);
        startOver();
    }
}

TEST_F(BoardGravity, PiecesLeaveALoopThroughACellItFeeds) {
    // The ring of the previous test, full, with a cell below it fed by the ring: the piece next to that
    // cell falls into it, and the ring, which nothing supplies, keeps its hole.
    Board& b = make({"RG", "BY", ".#"});
    setGravity(0, 1, Direction::Left);
    setGravity(1, 1, Direction::Up);
    setGravity(1, 0, Direction::Right);
    setGravity(0, 0, Direction::Down);
    EXPECT_TRUE(b.dropCandies());
    EXPECT_EQ(piece(2, 0)->kind.color, CandyColor::Blue);
    EXPECT_EQ(piece(1, 0), nullptr);
    EXPECT_TRUE(settle(b));
    EXPECT_EQ(piece(1, 0), nullptr);
}

TEST_F(BoardGravity, UpstreamCellsByGravityAndWalls) {
    Board& b = make({"RGB", "YPC", "GBR"});
    struct Case {
        Direction gravity;
        pro::TDirection wallOnCentre, wallOnUpstream;
        int row, col;  // expected upstream, local
        bool wall;
    };
    const Case cases[] = {
        {Direction::Up, pro::TDirection::None, pro::TDirection::None, 0, 1, false},
        {Direction::Up, pro::TDirection::Top, pro::TDirection::None, 0, 1, true},
        {Direction::Left, pro::TDirection::Left, pro::TDirection::None, 1, 0, true},
        {Direction::Down, pro::TDirection::None, pro::TDirection::Top, 2, 1, true},
        {Direction::Right, pro::TDirection::None, pro::TDirection::Left, 1, 2, true},
        {Direction::Right, pro::TDirection::None, pro::TDirection::Top, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.gravity));
        cell(1, 1)->gravity = c.gravity;
        cell(1, 1)->walls = c.wallOnCentre;
        for (auto& made : cells) {
            if (made.get() != cell(1, 1)) made->walls = pro::TDirection::None;
        }
        cell(c.row, c.col)->walls = c.wallOnUpstream;
        int row = 1, col = 1;
        bool wall = !c.wall;
        EXPECT_EQ(b.getPrevDropCell(row, col, &wall), cell(c.row, c.col));
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(wall, c.wall);
        int levelRow = 1, levelCol = 1;
        EXPECT_EQ(b.getPrevDropCellGlobal(levelRow, levelCol, nullptr), cell(c.row, c.col));
    }
    cell(1, 1)->gravity = static_cast<Direction>(3);
    int row = 1, col = 1;
    EXPECT_EQ(b.getPrevDropCell(row, col, nullptr), nullptr);
    EXPECT_EQ(row, 1);
}

}  // namespace
