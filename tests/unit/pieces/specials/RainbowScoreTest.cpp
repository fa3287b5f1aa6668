// What the colour bomb's victims score: 500 each, whether the bomb clears one colour or, with a second
// colour bomb, the whole board; the colour bomb itself, set off with no score, shows none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpecialsFixture.h"

namespace {

using RainbowScoreTest = SpecialsFixture;

TEST_F(RainbowScoreTest, EveryPieceTheColourBombRemovesScores500) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        CandyFunction function;
        size_t victims;
    };
    const Case cases[] = {
        {"the reds", {"RRRRR", "YYWYY", "RRRRR"}, CandyFunction::Own, 10},
        {"with a second colour bomb: every piece",
         {"RYGBP", "YGWBR", "GBPRY"},
         CandyFunction::TwoRainbows,
         14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        buildBoard(c.rows);
        auto* rainbow = dynamic_cast<RainbowCandySprite*>(piece(1, 2));
        ASSERT_NE(rainbow, nullptr);
        rainbow->targetColor = CandyColor::Red;
        setOff(rainbow, c.function);
        runFor(3.0f);
        EXPECT_EQ(hitCells().size(), c.victims + 1) << "every victim and the colour bomb are gone";
        ASSERT_EQ(services->scores.size(), c.victims) << "the colour bomb was set off with no score";
        for (const FakeBoardServices::Score& s : services->scores) EXPECT_EQ(s.score, 500);
        EXPECT_EQ(level->_score, int(c.victims) * 500);
    }
}

}  // namespace
