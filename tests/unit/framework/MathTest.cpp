// pro::Math: each random operation reduces raw values of the engine's random source as documented, with
// no draw for empty ranges; angle and array helpers.
#include "framework/Math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "framework/Framework.h"

namespace {

// Random results become exact by scripting the raw values that the engine's random source hands
// out, and its draw counter shows how many each call used. The script, seed and clock source are
// shared by the whole process, so the fixture starts every test from seed 1 without a script and
// undoes both overrides afterwards. The angle and array tests need none of this and stand outside
// the fixture.
class MathRandom : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::clearScript();
        engine::Random::seed(1);
    }
    void TearDown() override {
        engine::Random::clearScript();
        engine::Clock::setSource(nullptr);
    }
};

}  // namespace

TEST_F(MathRandom, IntegerDrawsReduceTheRawValue) {
    struct Case {
        const char* name;
        uint32_t raw;
        // A plain function pointer is enough, since the lambdas capture nothing.
        int (*draw)();
        int expected;
    };
    // The upper bound is left out: random(2, 5) has a span of 3, so raw 4 gives 2 + 4 % 3 = 3, and
    // random(-4, -1) of 5 gives -4 + 5 % 3 = -2. From INT_MIN to INT_MAX the span does not fit an
    // int, so it has to be worked out in a wider or unsigned type.
    const Case cases[] = {
        {"random(3) of 7", 7, [] { return pro::Math::random(3); }, 1},
        {"random(3) of 9", 9, [] { return pro::Math::random(3); }, 0},
        {"random(1) of max", engine::Random::kMax, [] { return pro::Math::random(1); }, 0},
        {"random(2, 5) of 4", 4, [] { return pro::Math::random(2, 5); }, 3},
        {"random(-4, -1) of 5", 5, [] { return pro::Math::random(-4, -1); }, -2},
        {"full int range of 0", 0, [] { return pro::Math::random(INT_MIN, INT_MAX); }, INT_MIN},
        {"full int range of max", engine::Random::kMax, [] { return pro::Math::random(INT_MIN, INT_MAX); },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::script({c.raw});
        uint64_t before = engine::Random::drawCount();
        EXPECT_EQ(c.draw(), c.expected);
        // Exactly one draw per call, even for random(1), whose result is known beforehand. A
        // change here would shift every later value of a seeded sequence.
        EXPECT_EQ(engine::Random::drawCount(), before + 1);
    }
}

TEST_F(MathRandom, EmptyRangesGiveTheLowerBoundWithoutADraw) {
    uint64_t before = engine::Random::drawCount();
    EXPECT_EQ(pro::Math::random(0), 0);
    EXPECT_EQ(pro::Math::random(-5), 0);
    EXPECT_EQ(pro::Math::random(5, 5), 5);
    // With the bounds reversed the first argument is returned, not the smaller one.
    EXPECT_EQ(pro::Math::random(7, 2), 7);
    EXPECT_EQ(engine::Random::drawCount(), before);
}

TEST_F(MathRandom, CoinIsTrueOnEvenValues) {
    engine::Random::script({4, 7});
    EXPECT_TRUE(pro::Math::random());
    EXPECT_FALSE(pro::Math::random());
}

TEST_F(MathRandom, FloatDrawCoversBothEnds) {
    // The fraction is (raw % 4096) / 4095, so raw 4095 reaches the upper bound itself, and 8191
    // reduces to the same 4095.
    engine::Random::script({0, 4095, 4096 + 4095, 2048});
    EXPECT_FLOAT_EQ(pro::Math::random(1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(pro::Math::random(1.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(pro::Math::random(1.0f, 3.0f), 3.0f);  // only the value modulo 4096 counts
    EXPECT_FLOAT_EQ(pro::Math::random(0.0f, 1.0f), 2048.0f / 4095);
}

TEST_F(MathRandom, WeightedPickSubtractsPercentagesInTurn) {
    const int percents[] = {50, 30, 20};
    struct Case {
        uint32_t raw;
        int count;
        int expected;
    };
    // Each percentage is taken off in turn until the rest falls below zero. 79 goes to 29 and then
    // -1, so index 1; 80 goes to 30, 0 and then -20, so index 2.
    const Case cases[] = {
        {0, 3, 0},  {49, 3, 0}, {50, 3, 1}, {79, 3, 1}, {80, 3, 2}, {199, 3, 2},  // value modulo 100 = 99
        {42, 1, 0}, {42, 0, 0},  // fewer than two entries: 0, yet the value is still drawn
        {90, 2, 1},              // never negative before the last entry: the last index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " over " << c.count);
        engine::Random::script({c.raw});
        uint64_t before = engine::Random::drawCount();
        EXPECT_EQ(pro::Math::random(c.count, percents), c.expected);
        EXPECT_EQ(engine::Random::drawCount(), before + 1);
    }
}

TEST_F(MathRandom, WeightedPickNeverPassesTheLastIndex) {
    const int percents[] = {50, 30, 20};
    // The fixture's seed makes these 500 picks the same on every run.
    for (int i = 0; i < 500; ++i) {
        int pick = pro::Math::random(3, percents);
        ASSERT_GE(pick, 0);
        ASSERT_LE(pick, 2);
    }
}

TEST_F(MathRandom, RandomizeAndStartUpSeedFromTheClock) {
    engine::Random::seed(1234);
    // A braced list is evaluated from left to right, so the two draws are stored in the order they
    // were made.
    std::vector<uint32_t> expected = {engine::Random::next(), engine::Random::next()};
    engine::Clock::setSource([] { return int64_t{1234}; });
    pro::Math::randomize();
    EXPECT_EQ((std::vector<uint32_t>{engine::Random::next(), engine::Random::next()}), expected);
    // Start-up has to seed again from the same clock. Without that, the next two values would be
    // the third and fourth of the sequence, not the first and second.
    RorAvo_Initialize();
    EXPECT_EQ((std::vector<uint32_t>{engine::Random::next(), engine::Random::next()}), expected);
}

TEST(MathAngles, RotationIsClockwiseFromUpAndGetVectorInvertsIt) {
    struct Case {
        engine::Vec2 v;
        float degrees;
    };
    // Angles left of up are negative, so (-1, 0) is -90 and not 270, while straight down is +180.
    const Case cases[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, -90}, {{1, 1}, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(pro::Math::getRotation(c.v), c.degrees, 1e-3);
        engine::Vec2 unit = pro::Math::getVector(c.degrees);
        // getVector returns a vector of length 1, so (1, 1) has to be normalized before the two
        // are compared.
        EXPECT_NEAR(unit.x, c.v.normalized().x, 1e-5);
        EXPECT_NEAR(unit.y, c.v.normalized().y, 1e-5);
    }
    // The two-point form measures from the first to the second: (2, 5) - (2, 2) = (0, 3) points
    // up, while the reverse would give 180.
    EXPECT_NEAR(pro::Math::getRotation({2, 2}, {2, 5}), 0, 1e-5);
}

TEST(MathArrays, MaxIndexIsTheFirstLargest) {
    const int values[] = {3, 7, 7};
    EXPECT_EQ(pro::Math::getMaxIndex(values, 3), 1);
    EXPECT_EQ(pro::Math::getMaxIndex(values, 0), -1);
    // A search that starts from INT_MIN and takes only larger values would find nothing here, yet
    // index 0 is expected.
    const int smallest[] = {INT_MIN, INT_MIN};
    EXPECT_EQ(pro::Math::getMaxIndex(smallest, 2), 0);
}

TEST(MathArrays, MinIndexLooksOnlyAtAcceptedValues) {
    const float values[] = {4, 1, 3, 1, 9};
    // Every value is accepted and the 1 occurs twice: the first one wins. Above 2 only 4, 3 and 9
    // remain, so the answer is index 2, counted in the whole array.
    EXPECT_EQ(pro::Math::getMinIndex(values, 5, [](float v) { return v > 0; }), 1);
    EXPECT_EQ(pro::Math::getMinIndex(values, 5, [](float v) { return v > 2; }), 2);
    EXPECT_EQ(pro::Math::getMinIndex(values, 5, [](float v) { return v > 100; }), -1);
}

TEST(MathArrays, SortLeavesEqualValuesInTheOrderOfItsExchanges) {
    // The exchange sort is not stable, and rules that break ties by index rely on the order it leaves:
    // equal values end in the order the exchanges put them, pinned here for both directions.
    struct Case {
        std::vector<int> values;
        bool ascending;
        // Entry i is the original position of the value that ends at place i.
        std::vector<int> indices;
    };
    const Case cases[] = {
        {{2, 1, 1}, true, {1, 2, 0}},     // here the two 1s keep their order
        {{1, 1, 0}, true, {2, 1, 0}},     // the 0 jumps to the front and the two 1s trade places
        {{5, 5, 5}, true, {0, 1, 2}},     // nothing is out of order: equal values stay
        {{1, 2, 2}, false, {1, 2, 0}},    // descending: the two 2s keep their order
        {{3, 1, 3, 2}, false, {0, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        // The sort rewrites its array, so it works on a copy and the failure message can still
        // show the input.
        std::vector<int> values = c.values;
        std::vector<int> indices(values.size());
        pro::Math::sort(values.data(), static_cast<int>(values.size()), indices.data(), c.ascending);
        EXPECT_EQ(indices, c.indices) << "values " << ::testing::PrintToString(c.values);
    }
}

TEST(MathArrays, SortMovesIndicesAlongWithValues) {
    float values[] = {3, 1, 2};
    // All zeros on entry: the sort numbers the positions itself.
    int indices[3] = {};
    pro::Math::sort(values, 3, indices, true);
    EXPECT_EQ((std::vector<float>(values, values + 3)), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ((std::vector<int>(indices, indices + 3)), (std::vector<int>{1, 2, 0}));
    pro::Math::sort(values, 3, indices, false);
    EXPECT_EQ((std::vector<float>(values, values + 3)), (std::vector<float>{3, 2, 1}));
    // The second call starts from {1, 2, 3} and numbers the positions afresh. Had it carried on
    // from the earlier indices, the result would be {0, 2, 1}.
    EXPECT_EQ((std::vector<int>(indices, indices + 3)), (std::vector<int>{2, 1, 0}));
}
