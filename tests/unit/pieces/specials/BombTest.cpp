// Bombs: the plain bomb's two rings and the big bomb's three are hit at their times, the pieces around are
// shaken away and come back, blasted pieces are credited to the goals with their scores, and the bomb with a
// line sweeps three rows and three columns 0.4 s apart in the order of the swap.
#include <gtest/gtest.h>

#include "SpecialsFixture.h"

namespace {

using BombTest = SpecialsFixture;

constexpr int kMid = 4;

TEST_F(BombTest, RingsAreHitAtTheirTimes) {
    struct Probe {
        int dRow, dCol;
        float due;  // < 0: never hit
    };
    struct Case {
        const char* name;
        CandyFunction function;
        std::vector<Probe> probes;
        float bombGoes;
    };
    const Case cases[] = {
        {"plain bomb",
         CandyFunction::Own,
         {{-1, 0, 0.625f},
          {1, 1, 0.625f},
          {-2, 0, 0.685f},
          {1, -2, 0.685f},
          {2, 2, -1},
          {-2, -2, -1},
          {0, 3, -1}},
         0.625f},
        {"big bomb",
         CandyFunction::TwoBombs,
         {{0, 1, 0.5f},
          {-1, -1, 0.5f},
          {2, 2, 0.56f},
          {-2, 0, 0.56f},
          {3, 1, 0.62f},
          {0, -3, 0.62f},
          {3, 2, -1}},
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        buildBoard(plainRows(9, 9));
        CandySprite* bomb = place(kMid, kMid, CandyType::Bomb);
        std::vector<CandySprite*> watched{bomb};
        for (const Probe& p : c.probes) watched.push_back(piece(kMid + p.dRow, kMid + p.dCol));
        setOff(bomb, c.function);
        auto times = destroyTimes(watched, 1.2f);
        for (std::size_t i = 0; i < c.probes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << c.probes[i].dRow << "," << c.probes[i].dCol);
            if (c.probes[i].due < 0) {
                EXPECT_FALSE(times.count(watched[i + 1]));
            } else {
                ASSERT_TRUE(times.count(watched[i + 1]));
                expectAt(times[watched[i + 1]], c.probes[i].due);
            }
        }
        EXPECT_EQ(piece(kMid, kMid), nullptr);
        expectCountersBackToZero();
    }
}

TEST_F(BombTest, TheBombGoesAfterItsOwnDelay) {
    struct Case {
        CandyFunction function;
        float goes;
    };
    for (const Case& c : {Case{CandyFunction::Own, 0.625f}, Case{CandyFunction::TwoBombs, 0.5f},
                          Case{CandyFunction::BombLineAlongRow, 1.3f}, Case{CandyFunction::None, 0}}) {
        SCOPED_TRACE(int(c.function));
        TearDown();
        SetUp();
        buildBoard({"RYG", "BOR", "GYB"});
        CandySprite* bomb = piece(1, 1);
        setOff(bomb, c.function);
        float gone = bomb->getParent() ? -1 : 0;
        for (int i = 0; i < 120 && gone < 0; ++i) {
            step();
            if (bomb->getParent() == nullptr) gone = now();
        }
        expectAt(gone, c.goes);
        runFor(2.0f);
        expectCountersBackToZero();
    }
}

TEST_F(BombTest, TheShockPushesThePiecesAroundAwayAndBack) {
    buildBoard(plainRows(9, 9));
    CandySprite* bomb = place(kMid, kMid, CandyType::Bomb);
    CandySprite* outside = piece(kMid, kMid + 3);     // 3 cells right: shaken
    CandySprite* tooFar = piece(kMid + 3, kMid + 3);  // 3 x 3 + 3 x 3 > 13: still
    CandySprite* held = piece(kMid - 3, kMid);        // under a sticky cover: held in place
    addTop(kMid - 3, kMid, CandyType::Sticky, 1);
    cell(kMid - 3, kMid)->_dropLocks = std::max(1, cell(kMid - 3, kMid)->_dropLocks);
    const engine::Vec2 home = outside->getPosition(), farHome = tooFar->getPosition(),
                       heldHome = held->getPosition();
    setOff(bomb);
    float furthest = 0;
    for (int i = 0; i < 90; ++i) {
        step();
        furthest = std::max(furthest, outside->getPosition().x - home.x);
        EXPECT_EQ(outside->getPosition().y, home.y);
        EXPECT_EQ(tooFar->getPosition(), farHome);
        EXPECT_EQ(held->getPosition(), heldHome);
    }
    // L x L / 2.8 / d with L the cell diagonal and d three cells: 2 x 75 x 75 / 2.8 / 225 points.
    EXPECT_NEAR(furthest, 2 * 75 * 75 / 2.8f / 225, 2.5f);  // sampled once a frame
    runFor(1.0f);
    EXPECT_EQ(outside->getPosition(), home);
}

TEST_F(BombTest, BlastedPiecesAreCreditedWithTheirScores) {
    buildBoard({"RRR", "ROR", "RRY"});
    setGoal(0, TargetType::Red, 10);
    setGoal(1, TargetType::Bomb, 1);
    setOff(piece(1, 1));
    runFor(0.8f);
    EXPECT_EQ(board->_pendingDestroyCount, 7);  // the reds fly to their goal icon
    runFor(1.5f);
    EXPECT_EQ(level->targets[0].remaining, 3);
    EXPECT_EQ(level->targets[1].remaining, 0);
    int hits = 0;
    for (const auto& s : services->scores) hits += s.score == 500;
    EXPECT_EQ(hits, 8);
    EXPECT_EQ(level->_score, 8 * 500);
    expectCountersBackToZero();
}

TEST_F(BombTest, BombWithALineSweepsThreeRowsThenThreeColumnsOrTheReverse) {
    struct Case {
        CandyFunction function;
        float rowsStart, columnsStart;
    };
    const float farHit = kSweepStartSeconds + kSweepStepSeconds * 4;  // four cells from the sweep's start
    for (const Case& c : {Case{CandyFunction::BombLineAlongRow, 0.6f, 1.0f},
                          Case{CandyFunction::BombLineAlongColumn, 1.0f, 0.6f}}) {
        SCOPED_TRACE(int(c.function));
        TearDown();
        SetUp();
        buildBoard(plainRows(9, 9));
        CandySprite* line = place(kMid, kMid + 1, CandyType::Horizontal);
        CandySprite* bomb = place(kMid, kMid, CandyType::Bomb);
        CandySprite* inRowAbove = piece(kMid - 1, 0);     // row sweep from (3, 4): four cells left
        CandySprite* inColumnRight = piece(8, kMid + 1);  // column sweep from (4, 5): four cells down
        CandySprite* outside = piece(kMid - 2, 0);
        setOffPair(bomb, line, c.function);
        auto times = destroyTimes({inRowAbove, inColumnRight, outside}, 2.2f);
        // One frame more: the sweeps start from an action of the board layer.
        expectAt(times[inRowAbove], c.rowsStart + farHit, 3);
        expectAt(times[inColumnRight], c.columnsStart + farHit, 3);
        EXPECT_FALSE(times.count(outside));
        EXPECT_EQ(line->getParent(), nullptr);
        expectCountersBackToZero();
    }
}

}  // namespace
