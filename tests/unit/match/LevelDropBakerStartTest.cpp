// A drop baker placed at the start of a level takes one queued drop for each light (fewer when fewer are
// queued, none from an empty queue) and withdraws the allowance; afterwards the candy sources release no
// drop until one is collected, and never one that was not queued.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "match/GameState.h"
#include "match/Level.h"
#include "tests/unit/match/LevelJsonText.h"

namespace {

using level_text::triples;

constexpr uint32_t kBakerOfOne = 18 | 1u << 24, kBakerOfTwo = 18 | 5u << 24, kBakerPart = 18 | 2u << 24;

class LevelDropBakerStart : public ::testing::Test {
protected:
    void SetUp() override {
        GameState::reset();
        engine::Random::clearScript();
        engine::Random::seed(5);
    }
    void TearDown() override {
        GameState::reset();
        engine::Random::clearScript();
    }
};

TEST_F(LevelDropBakerStart, TheBakerTakesWhatIsQueuedAndNoMore) {
    struct Case {
        int dropGoal;  // 0: the level asks for no drops, so none are queued
        uint32_t baker;
        int queuedAfter;
    };
    const Case cases[] = {
        {0, kBakerOfOne, 0}, {0, kBakerOfTwo, 0}, {1, kBakerOfTwo, 0},
        {2, kBakerOfTwo, 0}, {3, kBakerOfTwo, 1}, {3, kBakerOfOne, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dropGoal << " drops, master param " << (c.baker >> 24));
        const std::string goals = c.dropGoal > 0
                                      ? R"([{"target": 16, "count": )" + std::to_string(c.dropGoal) + "}]"
                                      : R"([{"target": 1, "count": 10}])";
        auto level = std::make_unique<Level>();
        ASSERT_TRUE(level->initWithText(
            3,
            R"({"color": 7, "targets": )" + goals + R"(, "layout": )" +
                triples({{2, 2, c.baker}, {2, 3, kBakerPart}, {3, 2, kBakerPart}, {3, 3, kBakerPart}}) + "}",
            "test.txt"));
        ASSERT_EQ(level->_pendingDrops.count(), c.dropGoal);

        for (pro::IntVec2 part :
             {pro::IntVec2{2, 2}, pro::IntVec2{2, 3}, pro::IntVec2{3, 2}, pro::IntVec2{3, 3}}) {
            EXPECT_EQ(level->getInitCandyKind(part, CandyColor::None, CandyColor::None).type,
                      CandyType::Dropbaker);
        }
        EXPECT_EQ(level->_pendingDrops.count(), c.queuedAfter);
        EXPECT_EQ(level->_dropAllowance, 0);

        // The drop chance comes up (random(3) = 1) on every draw: still no drop without an allowance.
        for (int i = 0; i < 5; ++i) {
            engine::Random::script({1, 1, 1});
            EXPECT_EQ(level->generateNewCandy(false, CandyColor::None, CandyColor::None).type,
                      CandyType::Color);
        }
        level->onCandyAcquired(CandyKind{CandyType::Drop, CandyColor::None, 0});
        engine::Random::script({1, 0, 0});
        const CandyType next = level->generateNewCandy(false, CandyColor::None, CandyColor::None).type;
        EXPECT_EQ(next, c.queuedAfter > 0 ? CandyType::Drop : CandyType::Color)
            << "a collected drop lets the next queued one in; an empty queue has none to give";
        engine::Random::clearScript();
    }
}

}  // namespace
