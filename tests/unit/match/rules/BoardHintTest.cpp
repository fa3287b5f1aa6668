// The move search and the hint: ranking and ties, the pieces a hint pulses, the pulse itself, and boards
// that are busy or have no move.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

using BoardHint = RulesFixture;
using pro::Direction;

TEST_F(BoardHint, BestMoveIsTheEarliestOfTheHighestScore) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        pro::IntVec2 cell;
        Direction direction;
        int score;
    };
    const Case cases[] = {
        // (0, 0) completes a row going right and a column going down: right comes first.
        {"right before down", {"RYRR", "YGBC", "RCPG", "RGCB"}, {0, 0}, Direction::Right, 3},
        // The line piece can be tapped or swapped left, both worth 1: the tap comes first.
        {"tap before left", {"RH"}, {0, 1}, Direction::None, 1},
        {"the same swap seen from its second cell comes later",
         {"RYRR", "GBPC"},
         {0, 0},
         Direction::Right,
         3},
        // A pair of specials beats five in a row.
        {"pair over rainbow", {"RRYRR", "CGRBP", "HOCGB"}, {2, 0}, Direction::Right, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board& b = make(c.rows);
        const BoardMove move = b.findBestMove();
        ASSERT_TRUE(move.found);
        EXPECT_EQ(move.localPos, c.cell);
        EXPECT_EQ(move.direction, c.direction);
        EXPECT_EQ(move.score, c.score);
        EXPECT_EQ(g_scoreList[move.entry], c.score);
        EXPECT_EQ(g_rankList[0], move.entry);
        startOver();
    }
}

TEST_F(BoardHint, RanksOrderEveryMoveBestFirst) {
    Board& b = make({"RYRR", "GBPC"});
    int scores[kMoveTableSize], ranks[kMoveTableSize];
    const int count = b.getSwapPossibilities(scores, ranks);
    ASSERT_EQ(count, 2 * 4 * kMoveSlots);
    for (int k = 0; k + 1 < count; ++k) {
        const int better = scores[ranks[k]], worse = scores[ranks[k + 1]];
        EXPECT_GE(better, worse);
        if (better == worse) {
            EXPECT_LT(ranks[k], ranks[k + 1]);
        }
    }
    EXPECT_EQ(scores[0 * kMoveSlots + 4], -1);  // (0, 0) up: off the board
    EXPECT_EQ(scores[0 * kMoveSlots + 2], -1);  // a plain piece cannot be tapped
    EXPECT_EQ(scores[1 * kMoveSlots + 3], 3);   // (0, 1) left
}

TEST_F(BoardHint, HintHoldsTheMovingPieceAndTheRestOfItsShape) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<pro::IntVec2> pieces;
    };
    const Case cases[] = {
        // The red moving right completes the row where it lands.
        {"match at the partner's cell", {"RYRR", "GBPC"}, {{0, 0}, {0, 2}, {0, 3}}},
        // The red below moving up completes the row at the green's cell.
        {"match at the moving piece's cell", {"GRR", "RBC"}, {{1, 0}, {0, 1}, {0, 2}}},
        // The red moving down makes a square with its fourth corner down-right: a plane.
        {"a square", {"GRY", "RBR", "CRR"}, {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 2}}},
        {"a pair of specials", {"RGB", "GHO"}, {{1, 1}, {1, 2}}},
        {"a tap", {"RH"}, {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board& b = make(c.rows);
        EXPECT_TRUE(b.checkAndGetHints());
        std::vector<CandySprite*> expected;
        for (const pro::IntVec2& at : c.pieces) expected.push_back(piece(at.x, at.y));
        EXPECT_EQ(std::vector<CandySprite*>(b._hintCandies.begin(), b._hintCandies.end()), expected);
        startOver();
    }
}

TEST_F(BoardHint, PulseScalesTheHintPiecesAndEndsAtTheirSize) {
    Board& b = make({"RH"});
    ASSERT_TRUE(b.checkAndGetHints());
    CandySprite* line = piece(0, 1);
    b.showHints();
    EXPECT_TRUE(b._hintsShown);
    EXPECT_EQ(soundCount(34), 1);
    b.showHints();  // a pulse is running: nothing more
    EXPECT_EQ(soundCount(34), 1);
    run(0.2f);
    EXPECT_NEAR(line->getScale(), 1.1f, 0.01f);
    EXPECT_NEAR(piece(0, 0)->getScale(), 1.f, 1e-4f);  // not part of the hint
    run(1.05f);
    EXPECT_FALSE(b._hintsShown);
    EXPECT_NEAR(line->getScale(), 1.f, 1e-3f);
}

TEST_F(BoardHint, BoardWithoutMovesHasNoHint) {
    Board& b = make({"RG", "GR"});
    EXPECT_FALSE(b.checkAndGetHints());
    EXPECT_TRUE(b._hintCandies.empty());
    b.showHints();
    EXPECT_FALSE(b._hintsShown);
    EXPECT_FALSE(b.findBestMove().found);
}

TEST_F(BoardHint, NoSearchWhilePiecesMove) {
    Board& b = make({"RG", "GR"});
    b._hintCandies.add(piece(0, 0));
    piece(1, 1)->boardState = CandySprite::kStateMoving;
    EXPECT_TRUE(b.checkAndGetHints());  // the move is still to come: no reshuffle
    EXPECT_EQ(b._hintCandies.count(), 1);
    piece(1, 1)->boardState = CandySprite::kStateDestroying;
    EXPECT_TRUE(b.checkAndGetHints());
    piece(1, 1)->boardState = CandySprite::kStateSettled;
    EXPECT_FALSE(b.checkAndGetHints());
    EXPECT_TRUE(b._hintCandies.empty());
}

}  // namespace
