// Line pieces: the cells of a sweep are hit outwards in time, blockers stop a side (and break the wall just
// beyond them), covered blockers and holes do not, grass is carried outwards on one side, the pieces beside
// the line shake and come back, and the cross sweeps both ways.
#include <gtest/gtest.h>

#include "SpecialsFixture.h"

namespace {

using LineSweepTest = SpecialsFixture;

float sweepHit(int k) {
    return kSweepStartSeconds + kSweepStepSeconds * float(k);
}

TEST_F(LineSweepTest, EachCellIsHitAtItsTimeOutwards) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int row, col;
        std::vector<std::pair<int, int>> cells;  // at distance 1, 2, ... from the piece
    };
    const Case cases[] = {
        {"horizontal to the right",
         {"HRYGBRYG"},
         0,
         0,
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}},
        {"horizontal to the left", {"RYGBH"}, 0, 4, {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        {"vertical up", {"R", "Y", "G", "V"}, 3, 0, {{2, 0}, {1, 0}, {0, 0}}},
        {"vertical down", {"V", "R", "Y", "G", "B"}, 0, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        buildBoard(c.rows);
        std::vector<CandySprite*> watched = piecesAt(c.cells);
        setOff(piece(c.row, c.col));
        auto times = destroyTimes(watched, 1.2f);
        for (std::size_t k = 0; k < watched.size(); ++k) {
            ASSERT_TRUE(times.count(watched[k])) << "distance " << k + 1;
            SCOPED_TRACE(k + 1);
            expectAt(times[watched[k]], sweepHit(int(k) + 1));
        }
        runFor(0.5f);
        EXPECT_EQ(hitCells().size(), c.cells.size() + 1);  // the line piece itself has gone too
        expectCountersBackToZero();
    }
}

TEST_F(LineSweepTest, ABlockerStopsItsSideAndShowsTheBlockedBurstAtItsNearEdge) {
    buildBoard({"RXRHRRR"});
    CandySprite* beyond = piece(0, 0);
    CandySprite* blocker = piece(0, 1);
    setOff(piece(0, 3));
    CandySprite* rightEnd = piece(0, 6);
    auto times = destroyTimes({blocker, rightEnd}, 1.3f);
    expectAt(times[blocker], sweepHit(2));
    expectAt(times[rightEnd], sweepHit(3));  // the right side runs to its end
    EXPECT_FALSE(beyond->destroying);
    EXPECT_EQ(piece(0, 0), beyond);
    // The beam plays "go2" and, at its end, the blocked burst shows at the blocker's edge facing the piece.
    auto blocked = effects->shownOf("effects/explode_hori_blocked.csb");
    ASSERT_EQ(blocked.size(), 1u);
    EXPECT_EQ(blocked[0].position, services->getCellPosition(0, 1) + engine::Vec2(37.5f, 0));
    EXPECT_EQ(blocked[0].rotation, 180.f);
    expectAt(blocked[0].frame * kFrame, sweepHit(2));
    expectCountersBackToZero();
}

TEST_F(LineSweepTest, CoveredBlockersAndHolesDoNotStopTheSweep) {
    buildBoard({"R#XRRH"});
    addTop(0, 2, CandyType::Frozen, 1);
    CandySprite* far = piece(0, 0);
    setOff(piece(0, 5));
    runFor(1.2f);
    EXPECT_TRUE(far->destroying || far->getParent() == nullptr);  // beyond the hole and the covered blocker
    EXPECT_EQ(board->getTopmostCandyGlobal(0, 2), nullptr);       // the ice took the blocker's hit
    ASSERT_NE(piece(0, 2), nullptr);
    EXPECT_FALSE(piece(0, 2)->destroying);
    EXPECT_TRUE(effects->shownOf("effects/explode_hori_blocked.csb").empty());
    expectCountersBackToZero();
}

TEST_F(LineSweepTest, ABlockedSweepBreaksTheWallJustBeyondItsBlockerOnBothSides) {
    buildBoard({"RRXRHRXRR"});
    wallEverywhere();
    setOff(piece(0, 4));
    runFor(1.5f);
    // Walls are broken between the hit cells 1..7 and just beyond each blocker (the left wall of 2, the
    // left wall of 7); the walls of cells 0 and 8 beyond stay, as do all top walls.
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(cell(0, c)->hasWall(pro::TDirection::Top));
        EXPECT_EQ(cell(0, c)->hasWall(pro::TDirection::Left), c == 0 || c == 1 || c == 8);
    }
    EXPECT_EQ(piece(0, 0)->destroying, false);
    EXPECT_EQ(piece(0, 8)->destroying, false);
    expectCountersBackToZero();
}

TEST_F(LineSweepTest, GrassIsCarriedOutwardsOnTheSideThatCrossedIt) {
    buildBoard({"RRRHRRR"});
    addBottom(0, 1, CandyType::Grass);
    setOff(piece(0, 3));
    runFor(1.2f);
    auto grassAt = [&](int c) {
        CandySprite* bottom = board->getBottomCandyGlobal(0, c);
        return bottom && bottom->kind.type == CandyType::Grass;
    };
    EXPECT_TRUE(grassAt(0));   // beyond the grass cell
    EXPECT_TRUE(grassAt(1));   // the grass itself
    EXPECT_FALSE(grassAt(2));  // before it
    for (int c = 3; c < 7; ++c) EXPECT_FALSE(grassAt(c)) << c;
    expectCountersBackToZero();
}

TEST_F(LineSweepTest, PiecesBesideTheLineShakeAwayAndComeBack) {
    buildBoard({"YGBYG", "RRHRR", "GBYGB"});
    CandySprite* above = piece(0, 3);
    CandySprite* below = piece(2, 3);
    const engine::Vec2 aboveHome = above->getPosition(), belowHome = below->getPosition();
    setOff(piece(1, 2));
    // The cell at distance 1 shakes from 0.333 s: a third of a cell out over 0.24 s and back.
    float highest = 0, lowest = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        highest = std::max(highest, above->getPosition().y - aboveHome.y);
        lowest = std::min(lowest, below->getPosition().y - belowHome.y);
        if (now() < 0.333f) {
            EXPECT_EQ(above->getPosition(), aboveHome);
        }
    }
    EXPECT_NEAR(highest, 0.33f * 75, 1.5f);  // sampled once a frame
    EXPECT_NEAR(lowest, -0.33f * 75, 1.5f);
    runFor(0.2f);
    EXPECT_EQ(above->getPosition(), aboveHome);
    EXPECT_EQ(below->getPosition(), belowHome);
    expectCountersBackToZero();
}

TEST_F(LineSweepTest, TwoLinesMakeTheCrossAndTheSecondOnlyDisappears) {
    buildBoard({"RYGBR", "GBRYG", "RYHVR", "GBRYG", "RYGBR"});
    CandySprite* second = piece(2, 3);
    setOffPair(piece(2, 2), second, CandyFunction::TwoLines);
    runFor(1.2f);
    Cells expected;
    for (int i = 0; i < 5; ++i) expected.insert({2, i}), expected.insert({i, 2});
    EXPECT_EQ(hitCells(), expected);
    EXPECT_EQ(second->getParent(), nullptr);
    expectCountersBackToZero();
}

}  // namespace
