// Match detection: the shape the runs around a cell form, the special it makes, its members and the hint
// record it fills.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

using BoardMatch = RulesFixture;

TEST_F(BoardMatch, ShapesMakeTheirSpecial) {
    struct Case {
        std::vector<std::string> rows;
        int row, col;  // the centre
        ConvertType made;
        int value;    // without a group: size + 1
        int members;  // with a group
    };
    const Case cases[] = {
        {{"RRR"}, 0, 1, ConvertType::None, 3, 3},
        {{"RRRR"}, 0, 1, ConvertType::Vertical, 4, 4},
        {{"R", "R", "R", "R"}, 1, 0, ConvertType::Horizontal, 4, 4},
        {{"RRRRR"}, 0, 2, ConvertType::Rainbow, 5, 5},
        {{"RRRRRRR"}, 0, 3, ConvertType::Rainbow, 7, 7},
        // A column of five with two more to the right of its centre: the arm of two counts.
        {{"R..", "R..", "RRR", "R..", "R.."}, 2, 0, ConvertType::Rainbow, 7, 7},
        // Three and three crossing.
        {{"YRY", "RRR", "YRY"}, 1, 1, ConvertType::Bomb, 5, 5},
        // An L with arms of four and three.
        {{"R..", "R..", "R..", "RRR"}, 3, 0, ConvertType::Bomb, 6, 6},
        {{"RR", "RR"}, 0, 0, ConvertType::Plane, 4, 4},
        // A row of three whose centre has a red above it and one up-left: a plane of five members.
        {{"RRG", "RRR"}, 1, 1, ConvertType::Plane, 4, 5},
        {{"mmmm"}, 0, 1, ConvertType::None, 3, 4},  // carpet rolls: a plain group whatever the length
        {{"RRGRR"}, 0, 1, ConvertType::None, 0, 0},
        {{"mmR"}, 0, 1, ConvertType::None, 0, 0},  // a red plain piece does not join red carpet rolls
        {{"RR."}, 0, 0, ConvertType::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size() > 2 ? c.rows[2] : c.rows[0]);
        Board& b = make(c.rows);
        EXPECT_EQ(b.canBeBroken(at(c.row, c.col), nullptr, false), c.value);
        CandyList group(0);
        EXPECT_EQ(b.canBeBroken(at(c.row, c.col), &group, false), c.members);
        EXPECT_EQ(group.candies.count(), c.members);
        if (c.members > 0) {
            EXPECT_EQ(group.convertType, c.made);
            EXPECT_EQ(group.candies[0], piece(c.row, c.col));  // the centre comes first
        }
        startOver();
    }
}

TEST_F(BoardMatch, MembersFollowTheShapeInReadingOrder) {
    // A bomb: the column run, then the row run.
    make({"YRY", "RRR", "YRY"});
    CandyList group(0);
    ASSERT_EQ(board->canBeBroken(at(1, 1), &group, true), 5);
    const CandySprite* expected[] = {piece(1, 1), piece(0, 1), piece(2, 1), piece(1, 0), piece(1, 2)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(group.candies[i], expected[i]) << i;
        EXPECT_TRUE(group.candies[i]->reserved);  // the reserve flag
    }
    // Reserved pieces are no centre and end every run.
    EXPECT_EQ(board->canBeBroken(at(1, 0), nullptr, false), 0);
}

TEST_F(BoardMatch, PiecesThatAreNotSettledOrUnderAMatchLockEndTheRuns) {
    make({"RRRR"});
    piece(0, 3)->boardState = CandySprite::kStateMoving;
    EXPECT_EQ(board->canBeBroken(at(0, 1), nullptr, false), 3);  // a run of three, not four
    cell(0, 2)->_matchLocks = 1;
    EXPECT_EQ(board->canBeBroken(at(0, 0), nullptr, false), 0);
    // The centre's own lock is not looked at; the cell form of the query refuses it.
    EXPECT_EQ(board->canBeBroken(at(0, 2), nullptr, false), 3);
    EXPECT_EQ(board->canBeBroken(0, 2), 0);
    EXPECT_EQ(board->canBeBroken(0, 9), 0);  // outside the region
}

TEST_F(BoardMatch, HintRecordKeepsTheRunsOfTheShape) {
    struct Case {
        std::vector<std::string> rows;
        int row, col;
        HintRecord record;  // row, col, up, left, down, right, (kind untouched), corner
    };
    const Case cases[] = {
        {{"RRR"}, 0, 1, {0, 1, 0, 1, 0, 1, -7, 0}},
        // A vertical run of four makes a horizontal line piece: only the column's runs are kept.
        {{"RG", "RR", "RG", "RG"}, 1, 0, {1, 0, 1, 0, 2, 0, -7, 0}},
        {{"RR", "RR"}, 1, 1, {1, 1, 1, 1, 0, 0, -7, 1}},
        {{"YRY", "RRR", "YRY"}, 1, 1, {1, 1, 1, 1, 1, 1, -7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        make(c.rows);
        HintRecord record{};
        record[kHintKind] = -7;
        board->canBeBroken(at(c.row, c.col), nullptr, false, &record);
        EXPECT_EQ(record, c.record);
        startOver();
    }
}

}  // namespace
