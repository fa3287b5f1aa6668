// The random source: seeded sequences repeat, scripted values come first.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

// Checks repeatability, scripting and range of the random source, whose state is shared, so each
// test seeds it first.
TEST(Random, SameSeedSameSequence) {
    engine::Random::seed(42);
    uint32_t a[4];
    for (auto& v : a) v = engine::Random::next();
    engine::Random::seed(42);
    for (uint32_t v : a) EXPECT_EQ(engine::Random::next(), v);
}

// Scripted values use up none of the seeded sequence, yet count as draws. The count of 3 leaves
// out the draw before the second seed, so seeding resets it.
TEST(Random, ScriptedValuesComeFirstThenSequenceResumes) {
    engine::Random::seed(7);
    uint32_t first = engine::Random::next();
    engine::Random::seed(7);
    engine::Random::script({1, 2});
    EXPECT_EQ(engine::Random::next(), 1u);
    EXPECT_EQ(engine::Random::next(), 2u);
    EXPECT_EQ(engine::Random::next(), first);
    EXPECT_EQ(engine::Random::drawCount(), 3u);
}

TEST(Random, ValuesStayInRange) {
    engine::Random::seed(1);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LE(engine::Random::next(), engine::Random::kMax);
        float u = engine::Random::nextUnit();
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
    }
}
