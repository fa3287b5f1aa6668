// Swap checks: refused swaps, the value of a move, the groups a committed swap queues, probes that leave
// the board untouched, and the swap, nudge and tap.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

using BoardSwap = RulesFixture;
using pro::Direction;

TEST_F(BoardSwap, MovesAreValuedOrRefused) {
    struct Case {
        std::vector<std::string> rows;
        int row, col;
        Direction direction;
        bool player;
        int value;
    };
    const Case cases[] = {
        {{"RYRR"}, 0, 0, Direction::Right, false, 3},  // the red completes a row of three where it lands
        {{"RYRR"}, 0, 1, Direction::Left, false, 3},   // the same swap from the other side
        {{"TYRR"}, 0, 0, Direction::Right, false, 3},  // a timebomb matches like a plain piece
        {{"R.RR"}, 0, 0, Direction::Right, false, 3},  // into an empty cell
        {{"R.GG"}, 0, 0, Direction::Right, false, 0},
        {{"RGBY"}, 0, 0, Direction::Right, false, 0},
        {{"RGBY"}, 0, 0, Direction::Up, false, -1},   // off the board
        {{"R#"}, 0, 0, Direction::Right, false, -1},  // into an absent cell
        {{"RA"}, 0, 0, Direction::Right, false, -1},  // an apple does not move
        {{"AR"}, 0, 0, Direction::Right, false, -1},
        {{"RG"}, 0, 0, Direction::Right | Direction::Down, false, -1},
        {{"WW"}, 0, 0, Direction::Right, false, 10},  // two rainbows
        {{"HO"}, 0, 0, Direction::Right, false, 10},  // two specials
        {{"WR"}, 0, 0, Direction::Right, false, 10},  // a rainbow with a plain piece
        {{"RW"}, 0, 0, Direction::Right, false, 10},
        {{"WT"}, 0, 0, Direction::Right, false, 10},  // a rainbow with a timebomb
        {{"WX"}, 0, 0, Direction::Right, false, 0},   // a rainbow with a blocker is no pair
        {{"HX"}, 0, 0, Direction::Right, false, 1},   // a line piece with a blocker explodes alone
        {{"HX"}, 0, 0, Direction::Right, true, 1},
        {{"H."}, 0, 0, Direction::Right, false, 1},
        {{"H."}, 0, 0, Direction::Right, true, 1},
        {{"XH"}, 0, 0, Direction::Right, false, 0},  // the probe only counts the moving piece alone
        {{"XH"}, 0, 0, Direction::Right, true, 1},   // a player's swipe sets the partner off
        {{"H"}, 0, 0, Direction::None, false, 1},    // taps
        {{"R"}, 0, 0, Direction::None, false, -1},
        {{"W"}, 0, 0, Direction::None, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0] + " " + std::to_string(int(c.direction)) + (c.player ? " player" : ""));
        Board& b = make(c.rows);
        pro::IntVec2 partner{7, 7};
        EXPECT_EQ(b.canSwapCandies(at(c.row, c.col), c.direction, &partner, false, c.player).value(),
                  c.value);
        if (c.value >= 0 && c.direction == Direction::None) {
            EXPECT_EQ(partner, pro::IntVec2::MINUS_ONE);
        }
        if (c.value >= 0 && c.direction == Direction::Right) {
            EXPECT_EQ(partner, at(c.row, c.col + 1));
        }
        EXPECT_TRUE(b._matchLists.empty());
        startOver();
    }
}

TEST_F(BoardSwap, WallsAndLocksRefuseTheSwap) {
    struct Case {
        const char* name;
        Direction direction;
        int row, col;  // the cell that gets the wall or lock
        pro::TDirection wall;
        bool lock;
    };
    // The moving piece stands at (1, 1) of a 3 x 3 board.
    const Case cases[] = {
        {"up across its top wall", Direction::Up, 1, 1, pro::TDirection::Top, false},
        {"left across its left wall", Direction::Left, 1, 1, pro::TDirection::Left, false},
        {"down across the lower cell's top wall", Direction::Down, 2, 1, pro::TDirection::Top, false},
        {"right across the right cell's left wall", Direction::Right, 1, 2, pro::TDirection::Left, false},
        {"a locked partner", Direction::Right, 1, 2, pro::TDirection::None, true},
        {"a locked piece", Direction::Right, 1, 1, pro::TDirection::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board& b = make({"GYB", "RBR", "PGC"});
        EXPECT_GE(b.canSwapCandies(at(1, 1), c.direction, nullptr, false, false).value(), 0);
        cell(c.row, c.col)->walls = c.wall;
        if (c.lock) cell(c.row, c.col)->_swapLocks = 1;
        EXPECT_EQ(b.canSwapCandies(at(1, 1), c.direction, nullptr, false, false).value(), -1);
        startOver();
    }
    Board& b = make({"RG"});
    cell(0, 1)->_dropLocks = 1;  // a tie holds the partner
    EXPECT_EQ(b.canSwapCandies(at(0, 0), Direction::Right, nullptr, false, false).value(), -1);
}

TEST_F(BoardSwap, PlayersSwapQueuesItsMatchWithTheMovedPieceFirst) {
    Board& b = make({"RYRR", "GBPC"});
    CandySprite* red = piece(0, 0);
    pro::IntVec2 partner;
    EXPECT_EQ(b.canSwapCandies(at(0, 0), Direction::Right, &partner, true, true).value(), 3);
    EXPECT_EQ(partner, at(0, 1));
    ASSERT_EQ(b._matchLists.count(), 1);
    const CandyList* group = b._matchLists[0];
    EXPECT_TRUE(group->keepFirst);
    EXPECT_EQ(group->convertType, ConvertType::None);
    ASSERT_EQ(group->candies.count(), 3);
    EXPECT_EQ(group->candies[0], red);  // the piece that completes the match
    EXPECT_FALSE(red->reserved);
    // The trial swap was undone.
    EXPECT_EQ(piece(0, 0), red);
    EXPECT_EQ(red->col, 0);
    EXPECT_EQ(piece(0, 1)->kind.color, CandyColor::Yellow);
}

TEST_F(BoardSwap, MatchOfThePartnerComesBeforeTheSpecialSetOffAlone) {
    // The line piece moves down and explodes where it stands; the red moving up completes a row.
    Board& b = make({"RRH", "GYR"});
    CandySprite* line = piece(0, 2);
    CandySprite* red = piece(1, 2);
    EXPECT_EQ(b.canSwapCandies(at(0, 2), Direction::Down, nullptr, true, true).value(), 3);
    ASSERT_EQ(b._matchLists.count(), 2);
    EXPECT_EQ(b._matchLists[0]->candies.count(), 3);
    EXPECT_EQ(b._matchLists[0]->candies[0], red);
    ASSERT_EQ(b._matchLists[1]->candies.count(), 1);
    EXPECT_EQ(b._matchLists[1]->candies[0], line);
    EXPECT_EQ(b._matchLists[1]->direction, Direction::None);
}

TEST_F(BoardSwap, RainbowWithTimebombKeepsOnlyThePairAndTheSpecialRidesOnTheTimebomb) {
    // The timebomb moving up completes R R T R: a vertical line piece, made when the timebomb leaves.
    Board& b = make({"RRWR", "GBTC"});
    CandySprite* bomb = piece(1, 2);
    CandySprite* rainbow = piece(0, 2);
    EXPECT_EQ(b.canSwapCandies(at(1, 2), Direction::Up, nullptr, true, true).value(), 10);
    ASSERT_EQ(b._matchLists.count(), 1);
    const CandyList* pair = b._matchLists[0];
    ASSERT_EQ(pair->candies.count(), 2);
    EXPECT_EQ(pair->candies[0], bomb);
    EXPECT_EQ(pair->candies[1], rainbow);
    EXPECT_EQ(pair->direction, Direction::Up);
    EXPECT_TRUE(pair->keepFirst);
    EXPECT_EQ(bomb->convertOnDestroy, ConvertType::Vertical);
}

TEST_F(BoardSwap, ProbesLeaveTheBoardAsItWas) {
    Board& b = make({"RYRRW", "GRHOC", "TRRLG", "RmmXm"});
    std::vector<CandySprite*> before;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) before.push_back(piece(r, c));
    }
    int scores[kMoveTableSize], ranks[kMoveTableSize];
    EXPECT_EQ(b.getSwapPossibilities(scores, ranks), 4 * 5 * kMoveSlots);
    EXPECT_TRUE(b._matchLists.empty());
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            CandySprite* p = piece(r, c);
            EXPECT_EQ(p, before[r * 5 + c]);
            EXPECT_EQ(p->row, r);
            EXPECT_EQ(p->col, c);
            EXPECT_FALSE(p->reserved);
            EXPECT_EQ(p->convertOnDestroy, ConvertType::None);
        }
    }
}

TEST_F(BoardSwap, SwapExchangesTheCellsAndEndsItsBusyTime) {
    Board& b = make({"RY"});
    CandySprite* red = piece(0, 0);
    CandySprite* yellow = piece(0, 1);
    int done = 0;
    b.playSwapAnimation(red, at(0, 1), [&] { ++done; });
    EXPECT_EQ(b._busyCount, 1);
    EXPECT_EQ(piece(0, 1), red);
    EXPECT_EQ(piece(0, 0), yellow);
    run(0.1f);
    EXPECT_EQ(done, 0);
    run(0.05f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(b._busyCount, 0);
    EXPECT_EQ(red->getPosition(), services->getCellPosition(0, 1));
    EXPECT_EQ(yellow->getPosition(), services->getCellPosition(0, 0));
}

TEST_F(BoardSwap, SpecialMovedOntoAPartnerThatActsKeepsTheCells) {
    struct Case {
        const char* rows;
        bool exchanged;
    };
    const Case cases[] = {{"HL", false}, {"OL", false}, {"HW", false},
                          {"LH", true},  {"WO", true},  {"HO", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Board& b = make({c.rows});
        CandySprite* moved = piece(0, 0);
        b.playSwapAnimation(moved, at(0, 1), nullptr);
        EXPECT_EQ(piece(0, 1) == moved, c.exchanged);
        run(0.2f);
        // The moved piece goes onto its partner either way; the partner stays where it is.
        EXPECT_EQ(moved->getPosition(), services->getCellPosition(0, 1));
        EXPECT_EQ(b._busyCount, 0);
        startOver();
    }
}

TEST_F(BoardSwap, SwapEndsEvenWhenThePieceIsRemovedMeanwhile) {
    Board& b = make({"RY"});
    int done = 0;
    CandySprite* red = piece(0, 0);
    b.playSwapAnimation(red, at(0, 1), [&] { ++done; });
    run(0.05f);
    red->destroyImmediately(true, false);  // say a plane lands on it
    run(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(b._busyCount, 0);
}

TEST_F(BoardSwap, NudgeGoesAndComesBackAndThePartnerSquashes) {
    Board& b = make({"R", "Y"});
    CandySprite* red = piece(0, 0);
    CandySprite* yellow = piece(1, 0);
    b._hintsShown = true;
    b._hintCandies.add(yellow);
    int done = 0;
    b.playNoSwapAnimation(red, at(1, 0), [&] { ++done; });
    EXPECT_FALSE(b._hintsShown);
    EXPECT_EQ(b._hintCandies.count(), 1);  // the hint stays
    EXPECT_EQ(b._busyCount, 1);
    run(0.12f);
    EXPECT_GT(yellow->getScaleX(), 1.1f);  // a vertical nudge widens the partner first
    EXPECT_LT(yellow->getScaleY(), 0.9f);
    run(0.15f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(b._busyCount, 0);
    EXPECT_EQ(piece(0, 0), red);
    EXPECT_NEAR(red->getPosition().y, services->getCellPosition(0, 0).y, 0.01f);
    EXPECT_NEAR(yellow->getScaleX(), 1.f, 1e-4f);
    EXPECT_NEAR(yellow->getScaleY(), 1.f, 1e-4f);
}

TEST_F(BoardSwap, TappedPieceIsQueuedAloneForThePlayer) {
    Board& b = make({"HR"});
    b._hintCandies.add(piece(0, 1));
    bool called = false;
    b.registerSingleSelection(piece(0, 0), [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(b._hintCandies.empty());
    ASSERT_EQ(b._matchLists.count(), 1);
    EXPECT_TRUE(b._matchLists[0]->keepFirst);
    EXPECT_EQ(b._matchLists[0]->candies[0], piece(0, 0));
    // The same tap through the swap check.
    EXPECT_EQ(b.canSwapCandies(at(0, 0), Direction::None, nullptr, true, true).value(), 1);
    EXPECT_EQ(b._matchLists.count(), 2);
}

}  // namespace
