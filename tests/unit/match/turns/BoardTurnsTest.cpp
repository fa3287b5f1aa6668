// Board turn events: whether a board has anything left for the obstacle and collectable goals, drops
// leaving at exit cells (credited to the drop goal), and the sweep of sticky-covered pieces.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RulesFixture.h"

namespace {

// A TEST_F body belongs to a class derived from BoardTurns, so protected helpers cannot be reached
// there through a plain BoardTurns&, which is what the setups in the case tables receive. The
// public using declarations lift that restriction.
class BoardTurns : public RulesFixture {
public:  // for the setups of the case tables
    using BoardFixture::addBottom;
    using BoardFixture::addTop;
    using BoardFixture::board;
    using BoardFixture::cell;
    using BoardFixture::piece;

protected:
    // The position in the list becomes the goal slot and the number its remaining count, so
    // {Apple, 0} is a goal already done. Slots beyond the list are not touched.
    void goals(const std::vector<std::pair<TargetType, int>>& list) {
        for (int i = 0; i < int(list.size()); ++i) setGoal(i, list[i].first, list[i].second);
    }
    int aliveDrops() const {
        pro::List<CandySprite*> found;
        return board->getAliveCandies(
            [](Cell*, CandySprite* piece) { return piece->kind.type == CandyType::Drop; }, found, false);
    }
};

struct NoTargetCase {
    const char* name;
    std::vector<std::pair<TargetType, int>> goals;
    std::vector<std::string> rows;
    // May be empty; the loop tests it before the call, since calling an empty std::function
    // throws. It runs after the board is built, because it addresses cells and pieces by row and
    // column.
    std::function<void(BoardTurns&)> extra;  // pieces of other layers
    bool expected;
};

TEST_F(BoardTurns, HasNoTargetByGoalCode) {
    // The bounds fit the 2 by 3 boards of the table. A '#' cell is not present and is skipped, so
    // "R#B", "GBR" gets five pieces of grass.
    auto grassEverywhere = [](BoardTurns& t) {
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (t.cell(r, c)->present) t.addBottom(r, c, CandyType::Grass);
            }
        }
    };
    const std::vector<NoTargetCase> cases = {
        {"colour goals only", {{TargetType::Red, 5}}, {"RGB", "GBR"}, {}, false},
        {"no goal at all", {}, {"RGB", "GBR"}, {}, false},
        {"apple on the board", {{TargetType::Apple, 2}}, {"RAB", "GBR"}, {}, false},
        {"apple gone", {{TargetType::Apple, 2}, {TargetType::Red, 5}}, {"RGB", "GBR"}, {}, true},
        {"apple goal done, apple still there", {{TargetType::Apple, 0}}, {"RAB", "GBR"}, {}, true},
        {"blocker left", {{TargetType::Blocker, 1}}, {"RXB", "GBR"}, {}, false},
        {"paper box left", {{TargetType::Paperbox, 1}}, {"RKB", "GBR"}, {}, false},
        {"bubble left", {{TargetType::Bubble, 1}}, {"RUB", "GBR"}, {}, false},
        {"sculpture left", {{TargetType::Sculpture, 1}}, {"RSB", "GBR"}, {}, false},
        {"apple gone, blocker left", {{TargetType::Apple, 1}, {TargetType::Blocker, 1}}, {"RXB", "GBR"}, {},
         false},
        {"oil left", {{TargetType::Oil, 1}}, {"RGB", "GBR"},
         [](BoardTurns& t) { t.addBottom(1, 1, CandyType::Oil); }, false},
        {"marble left", {{TargetType::Marble, 1}}, {"RGB", "GBR"},
         [](BoardTurns& t) { t.addBottom(0, 2, CandyType::Marble, 1); }, false},
        {"tie left", {{TargetType::Tie, 1}}, {"RGB", "GBR"},
         [](BoardTurns& t) { t.addTop(0, 0, CandyType::Tied, 1); }, false},
        {"ice left", {{TargetType::Frozen, 1}}, {"RGB", "GBR"},
         [](BoardTurns& t) { t.addTop(1, 2, CandyType::Frozen, 1); }, false},
        {"oil goal, only marble on the board", {{TargetType::Oil, 1}}, {"RGB", "GBR"},
         [](BoardTurns& t) { t.addBottom(0, 2, CandyType::Marble, 1); }, true},
        {"grass on every present cell", {{TargetType::Grass, 3}}, {"R#B", "GBR"}, grassEverywhere, true},
        {"one cell without grass", {{TargetType::Grass, 3}}, {"RGB", "GBR"},
         [&](BoardTurns& t) {
             // Grass works the other way round from the other goals: what is still needed is a
             // present cell without it. The dying grass at (1, 1) leaves that cell counted as
             // bare, and the answer turns from true to false.
             grassEverywhere(t);
             t.board->getBottomCandyGlobal(1, 1)->destroying = true;
         },
         false},
        {"the only apple is being destroyed", {{TargetType::Apple, 1}}, {"RAB", "GBR"},
         [](BoardTurns& t) { t.piece(0, 1)->destroying = true; }, true},
        {"drop left, no next board", {{TargetType::Drop, 1}}, {"RDB", "GBR"}, {}, false},
    };
    for (const NoTargetCase& test : cases) {
        SCOPED_TRACE(test.name);
        // goals() writes only the slots it is given, so a case must not start with the slots of
        // the one before.
        startOver();
        goals(test.goals);
        make(test.rows);
        if (test.extra) test.extra(*this);
        EXPECT_EQ(board->hasNoTarget(), test.expected);
    }
}

TEST_F(BoardTurns, ADropGoalIsDoneOnABoardOnceADropReachesTheCellsSharedWithTheNextBoard) {
    setGoal(0, TargetType::Drop, 2);
    make({"RDB", "GBR", "BRG"});
    BoardInfo below;
    // Rows 2 to 4 in the same global numbering, so this board overlaps the 3 by 3 board above in
    // row 2 alone.
    below.startRow = 2;
    below.startCol = 0;
    below.rows = 3;
    below.cols = 3;
    Board next(below);
    board->_nextBoard = &next;
    EXPECT_FALSE(board->hasNoTarget());  // the drop is still above the shared row
    // Only the place of the drop changes here. The goal still wants 2 drops, yet the answer turns
    // to true, so it rests on where the drop stands and not on the remaining count.
    board->swapCandiesInternal(at(0, 1), at(2, 1));
    EXPECT_TRUE(board->hasNoTarget());
}

TEST_F(BoardTurns, ADropStandingOnAnExitCellLeavesAndIsCredited) {
    setGoal(0, TargetType::Drop, 2);
    make({"RGB", "GDR", "BRD"});
    cell(1, 1)->exit = true;
    ASSERT_EQ(aliveDrops(), 2);
    // The result is true when a drop starts to leave. That drop stops counting as alive within the
    // call, so the count can be checked before its flight has run.
    EXPECT_TRUE(board->onUpdate());
    EXPECT_EQ(aliveDrops(), 1);  // the drop at (2, 2) stands on no exit cell
    run(3);                      // the drop's flight to its goal
    EXPECT_EQ(level->targets[0].remaining, 1);
    EXPECT_EQ(soundCount(79), 1);
    EXPECT_FALSE(board->onUpdate());  // nothing more leaves
    EXPECT_EQ(level->targets[0].remaining, 1);
}

TEST_F(BoardTurns, ADropLeavesOnlyWhenStillAndUnlocked) {
    setGoal(0, TargetType::Drop, 1);
    make({"RGB", "GDR"});
    Cell* exit = cell(1, 1);
    exit->exit = true;
    CandySprite* drop = piece(1, 1);
    // Each entry puts on one obstacle and takes it off again, so the three are tested one at a
    // time on the same drop.
    struct Hold {
        const char* name;
        std::function<void()> set, clear;
    };
    const std::vector<Hold> holds = {
        {"a tie (swap lock)", [&] { exit->_swapLocks = 1; }, [&] { exit->_swapLocks = 0; }},
        {"a drop lock", [&] { exit->_dropLocks = 1; }, [&] { exit->_dropLocks = 0; }},
        {"still moving", [&] { drop->boardState = CandySprite::kStateMoving; },
         [&] { drop->boardState = CandySprite::kStateSettled; }},
    };
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        hold.set();
        EXPECT_FALSE(board->onUpdate());
        EXPECT_EQ(aliveDrops(), 1);
        hold.clear();
    }
    // With the last hold cleared and nothing else changed the same drop leaves, which shows that
    // the holds alone kept it back.
    EXPECT_TRUE(board->onUpdate());
    run(3);
    EXPECT_EQ(level->targets[0].remaining, 0);
}

TEST_F(BoardTurns, PiecesUnderAStickyCoverAreSetOffWhenPlayLeavesTheBoard) {
    make({"RGB", "HBR"});
    addTop(1, 0, CandyType::Sticky, 1);
    // Two layers here against one at (1, 0): a single call has to clear both covers completely
    // within the 1.8 s that the test runs, delay included.
    addTop(0, 2, CandyType::Sticky, 2);
    EXPECT_TRUE(board->explodeRemainingCandies(0.4f));
    run(0.3f);
    EXPECT_NE(board->getTopCandyGlobal(1, 0, CandyType::Sticky), nullptr);  // not yet: the delay
    run(1.5f);
    EXPECT_EQ(board->getTopCandyGlobal(1, 0, CandyType::Sticky), nullptr);
    EXPECT_EQ(board->getTopCandyGlobal(0, 2, CandyType::Sticky), nullptr);  // every layer of the cover
    // (1, 1) lies right beside the covered horizontal piece at (1, 0), in the same row.
    EXPECT_EQ(piece(1, 1)->kind.type, CandyType::Color);  // uncovered pieces are left alone
    EXPECT_EQ(piece(0, 0)->kind.type, CandyType::Color);
}

TEST_F(BoardTurns, NoStickyCoverSetsNothingOff) {
    make({"RGB", "HBR"});
    // The return value tells whether anything was set off. The run of 1.0 s goes well past the 0.4
    // s delay, so a late explosion would show too.
    EXPECT_FALSE(board->explodeRemainingCandies(0.4f));
    run(1.0f);
    EXPECT_EQ(piece(1, 0)->kind.type, CandyType::Horizontal);
}

TEST_F(BoardTurns, LeavingABoardStartsTheOilAndBubbleCountsAgain) {
    make({"RGB"});
    // The counts are static, so they are shared by all boards and would carry over from one to the
    // next. Starting from 2 and 1 makes the reset visible.
    OilCandySprite::_explodedCount = 2;
    BubbleCandySprite::_explodedCount = 1;
    board->onBeforeChange();
    EXPECT_EQ(OilCandySprite::_explodedCount, 0);
    EXPECT_EQ(BubbleCandySprite::_explodedCount, 0);
}

}  // namespace
