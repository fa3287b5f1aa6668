// Every blast hits its cells and breaks exactly the walls between two of its cells: the plain and big bombs,
// the plane's sides and the big plane's block, each sweep of the line pieces, the bomb with a line and the
// cross; walls facing outside the board's region are never broken.
#include <gtest/gtest.h>

#include <functional>

#include "SpecialsFixture.h"
#include "pieces/BlastShapes.h"

namespace {

using BlastWallsTest = SpecialsFixture;
using Cells = SpecialsFixture::Cells;

// From the middle cell 4 even a big bomb, which reaches 3 cells, stays on the board at 1 to 7.
constexpr int kSize = 9;
constexpr int kMid = 4;

// Not cut at the board's edge: around row 0 a reach of 2 gives rows -2 to 2, so blasts near an
// edge go through clipped().
Cells square(int row, int col, int reach) {
    Cells out;
    for (int i = -reach; i <= reach; ++i) {
        for (int j = -reach; j <= reach; ++j) out.insert({row + i, col + j});
    }
    return out;
}

Cells clipped(const Cells& cells) {
    Cells out;
    for (auto [r, c] : cells) {
        if (r >= 0 && r < kSize && c >= 0 && c < kSize) out.insert({r, c});
    }
    return out;
}

Cells row(int r) {
    Cells out;
    for (int c = 0; c < kSize; ++c) out.insert({r, c});
    return out;
}

Cells column(int c) {
    Cells out;
    for (int r = 0; r < kSize; ++r) out.insert({r, c});
    return out;
}

// The 5 x 5 square without its corners, 21 cells in the open. At (0, 0) the 3 x 3 cells left on
// the board lose only the corner (2, 2), which leaves 8.
Cells plainBomb(int r, int c) {
    Cells out = square(r, c, 2);
    for (int i : {-2, 2}) {
        for (int j : {-2, 2}) out.erase({r + i, c + j});
    }
    return clipped(out);
}

// Keeps the corners and adds three cells beyond the middle of each side: 25 + 12 = 37 in the open.
// At (1, 3) clipping drops the cells in rows -1 and -2, which leaves 29.
Cells bigBomb(int r, int c) {
    Cells out = square(r, c, 2);
    for (int k = -1; k <= 1; ++k) {
        out.insert({r - 3, c + k}), out.insert({r + 3, c + k});
        out.insert({r + k, c - 3}), out.insert({r + k, c + 3});
    }
    return clipped(out);
}

Cells plus(int r, int c) {
    return clipped({{r, c}, {r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}});
}

// A set, so a cell where two sweeps meet counts once: the cross has 9 + 9 - 1 = 17.
Cells unionOf(const std::vector<Cells>& blasts) {
    Cells out;
    for (const Cells& blast : blasts) out.insert(blast.begin(), blast.end());
    return out;
}

TEST_F(BlastWallsTest, EachBlastBreaksTheWallsBetweenItsCellsAndNoOthers) {
    struct Case {
        const char* name;
        CandyType type;
        int row, col;
        CandyFunction function;
        float checkSeconds;         // after the blast, before any flying plane lands
        // Kept apart because a wall goes only when one blast holds both of its cells: (3, 0) and
        // (4, 0) are hit by different row sweeps, so the wall between them has to stay.
        std::vector<Cells> blasts;  // each sweep is a blast of its own
        bool checkHits;             // flying planes hit cells of their own choosing later
    };
    const Case cases[] = {
        {"plain bomb", CandyType::Bomb, kMid, kMid, CandyFunction::Own, 0.8f, {plainBomb(kMid, kMid)}, true},
        {"plain bomb in the corner",
         CandyType::Bomb,
         0,
         0,
         CandyFunction::Own,
         0.8f,
         {plainBomb(0, 0)},
         true},
        {"plain bomb at the right edge",
         CandyType::Bomb,
         6,
         8,
         CandyFunction::Own,
         0.8f,
         {plainBomb(6, 8)},
         true},
        {"big bomb", CandyType::Bomb, kMid, kMid, CandyFunction::TwoBombs, 0.8f, {bigBomb(kMid, kMid)}, true},
        {"big bomb near the top",
         CandyType::Bomb,
         1,
         3,
         CandyFunction::TwoBombs,
         0.8f,
         {bigBomb(1, 3)},
         true},
        {"plane sides", CandyType::Plane, kMid, kMid, CandyFunction::Own, 1.2f, {plus(kMid, kMid)}, true},
        {"plane in the corner", CandyType::Plane, 0, 0, CandyFunction::Own, 1.2f, {plus(0, 0)}, true},
        {"big plane",
         CandyType::Plane,
         kMid,
         kMid,
         CandyFunction::TwoPlanes,
         0.7f,
         {square(kMid, kMid, 1)},
         true},
        {"horizontal sweep", CandyType::Horizontal, 3, 5, CandyFunction::Own, 1.0f, {row(3)}, true},
        {"vertical sweep", CandyType::Vertical, 3, 5, CandyFunction::Own, 1.0f, {column(5)}, true},
        {"cross", CandyType::Horizontal, 2, 6, CandyFunction::TwoLines, 1.0f, {row(2), column(6)}, true},
        {"bomb with a line along the row",
         CandyType::Bomb,
         kMid,
         kMid,
         CandyFunction::BombLineAlongRow,
         2.2f,
         {row(3), row(4), row(5), column(3), column(4), column(5)},
         true},
        {"bomb with a line along the column at the top",
         CandyType::Horizontal,
         0,
         kMid,
         CandyFunction::BombLineAlongColumn,
         2.2f,
         {row(0), row(1), column(3), column(4), column(5)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, so the fixture is rebuilt by hand to keep one
        // case's hits and broken walls out of the next.
        TearDown();
        SetUp();
        buildBoard(plainRows(kSize, kSize));
        wallEverywhere();
        setOff(place(c.row, c.col, c.type), c.function);
        runFor(c.checkSeconds);
        if (c.checkHits) {
            EXPECT_EQ(hitCells(), unionOf(c.blasts));
        }
        expectWallsBrokenBetween(c.blasts);
        // Planes still in the air need this time to land before the counters are read.
        runFor(3.0f);
        expectCountersBackToZero();
    }
}

TEST_F(BlastWallsTest, PlainBombRingTwoBreaksTheWallsTowardItsCentre) {
    // Ring 2 in its order: (-2,0) (-2,-1) (-1,-2) (0,-2) (1,-2) (2,-1) (2,0) (2,1) (1,2) (0,2) (-1,2) (-2,1).
    using pro::TDirection;
    // A wall belongs to the cell below it or to its right, so only top and left occur. A side is
    // listed if the neighbour there is in the blast: (-2, 0) has left for (-2, -1) but no top, and
    // (-2, -1) has none, as the corner (-2, -2) is spared.
    const TDirection none = TDirection::None, top = TDirection::Top, left = TDirection::Left,
                     both = TDirection::Top | TDirection::Left;
    const std::array<TDirection, 12> ring2{left, none, none, top,  top,  top,
                                           both, both, both, both, left, left};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(gBombAreaWalls[8 + i], ring2[i]) << i;
    // Ring 1 fills the first eight entries; even (-1, -1) has its top and left neighbours inside
    // the blast, so both walls go.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(gBombAreaWalls[i], both) << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(gBigBombAreaWalls[i], both) << i;
}

}  // namespace
