// The reshuffle: its banner, sound and busy time, the rows vanishing and growing back from the bottom up,
// which pieces change cells, and the boards on which it fails the level instead of shuffling for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "BoosterFixture.h"

namespace {

class BoardReshuffle : public BoosterFixture {
protected:
    void shuffle(bool byBooster) {
        layer->boosterApplied = byBooster;
        board->shakeCandies(byBooster, [this] { ++finished; });
    }
    std::map<char, int> colourCounts() const {
        std::map<char, int> counts;
        for (char code : pieceCodes()) ++counts[code];
        return counts;
    }
    int finished = 0;
};

TEST_F(BoardReshuffle, TheRowsVanishAndGrowBackFromTheBottomUpWhileTheBoardIsBusyForTwoSeconds) {
    make({"RGB", "GBR", "BRG", "RGB"});  // four rows: one row every 1/5 s
    const std::map<char, int> before = colourCounts();
    shuffle(false);
    EXPECT_EQ(fx->banners, (std::vector<std::string>{"effects/no_moves.csb"}));
    EXPECT_EQ(soundCount(11), 1);
    EXPECT_EQ(board->_busyCount, 1);

    run(0.3f);  // the bottom row has shrunk away, the top row waits its 0.6 s
    EXPECT_FLOAT_EQ(piece(3, 0)->getScale(), 0.f);
    EXPECT_FLOAT_EQ(piece(0, 0)->getScale(), 1.f);
    run(0.75f);  // 1.05 s: the second phase has placed the pieces; the bottom row grows first again
    EXPECT_GT(piece(3, 1)->getScale(), 0.f);
    EXPECT_FLOAT_EQ(piece(0, 1)->getScale(), 0.f);
    EXPECT_EQ(finished, 0);

    run(0.9f);  // 1.95 s
    EXPECT_EQ(board->_busyCount, 1);
    EXPECT_EQ(finished, 0);
    run(0.1f);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_EQ(finished, 1);
    run(0.3f);
    EXPECT_EQ(colourCounts(), before);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            const CandySprite* p = piece(r, c);
            SCOPED_TRACE(testing::Message() << r << "," << c);
            EXPECT_EQ(p->row, r);
            EXPECT_EQ(p->col, c);
            EXPECT_FLOAT_EQ(p->getScale(), 1.f);
            EXPECT_EQ(p->getPosition(), layer->getCellPosition(r, c));
        }
    }
    EXPECT_FALSE(level->_isFailed);
}

TEST_F(BoardReshuffle, OnlyUnlockedPlainPiecesChangeCells) {
    // Specials and obstacles stay, as do the plain pieces held by a cover: one that locks swaps (ice, row 2,
    // col 0) and one that locks drops (row 2, col 1).
    make({"RGBRG", "HOXVL", "GBRGB", "YRGBY"});
    cell(2, 0)->_swapLocks = 1;
    cell(2, 1)->_dropLocks = 1;
    pro::List<CandySprite*> shufflable;
    EXPECT_EQ(board->getShufflableCandies(shufflable), 13);
    std::map<CandySprite*, pro::IntVec2> fixed;
    for (int c = 0; c < 5; ++c) fixed[piece(1, c)] = {1, c};
    fixed[piece(2, 0)] = {2, 0};
    fixed[piece(2, 1)] = {2, 1};

    const std::string start = pieceCodes();
    bool moved = false;
    for (int round = 0; round < 3; ++round) {
        shuffle(true);
        run(2.1f);
        for (const auto& [p, cell] : fixed) EXPECT_EQ(piece(cell.x, cell.y), p) << cell.x << "," << cell.y;
        for (CandySprite* p : shufflable) {
            EXPECT_EQ(piece(p->row, p->col), p);
            EXPECT_EQ(fixed.count(piece(p->row, p->col)), 0u);
        }
        moved = moved || pieceCodes() != start;
    }
    EXPECT_TRUE(moved) << "the plain pieces never changed cells";
    EXPECT_EQ(finished, 3);
}

TEST_F(BoardReshuffle, ABoardThatCannotBeArrangedIntoAMoveFailsTheLevelUnlessABoosterShufflesIt) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool byBooster;
        bool failed;
        float doneAfter;  // seconds until the callback
    };
    const Case cases[] = {
        {"one plain piece", {"XRX", "XXX"}, false, true, 0},
        {"one plain piece, shuffle booster", {"XRX", "XXX"}, true, false, 0},
        {"only specials and obstacles, shuffle booster", {"HOX", "VXL"}, true, false, 0},
        {"two colours that never line up", {"RGX", "GXR"}, false, true, 2},
        {"two colours, shuffle booster", {"RGX", "GXR"}, true, false, 2},
        {"a board with a move to give", {"RGB", "GBR", "BRG"}, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        finished = 0;
        make(c.rows);
        shuffle(c.byBooster);
        if (c.doneAfter == 0) {
            EXPECT_EQ(finished, 1) << "ends at once";
            EXPECT_EQ(board->_busyCount, 0);
        }
        run(2.1f);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(board->_busyCount, 0);
        EXPECT_EQ(level->_isFailed, c.failed);
        if (!c.failed && c.rows.size() == 3) {
            EXPECT_TRUE(board->findBestMove().found);
        }
    }
}

}  // namespace
