// The colour bomb: its colour choice, its beams (plain targets vanish together, covered ones lose only their
// cover, hidden ones are left), its finale holding the board busy, the specials it makes when swapped with
// one, and two colour bombs' wave over the board.
#include <gtest/gtest.h>

#include <algorithm>

#include "SpecialsFixture.h"
#include "engine/core/Random.h"

namespace {

using RainbowTest = SpecialsFixture;

// Gives nullptr for a piece of another class; the tests use the result at once, so the cell they
// name must hold a colour bomb.
RainbowCandySprite* asRainbow(CandySprite* piece) {
    return dynamic_cast<RainbowCandySprite*>(piece);
}

TEST_F(RainbowTest, TheColourWithTheMostPiecesIsChosen) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<uint32_t> script;  // raw random values (the coin between the two best colours)
        CandyColor chosen;
    };
    // At 7 against 7 a scripted 0 picks the first colour and a 1 the second. The other cases
    // script a 1 and still expect the best or lowest colour, which shows that the coin has no say
    // in them: 9 against 4 stays red, and three colours with 2 each give yellow.
    const Case cases[] = {
        {"red 9, blue 4", {"RRRRRRRRR", "BBBBYGG.."}, {1}, CandyColor::Red},
        {"red 7, blue 7, first", {"RRRRRRR", "BBBBBBB"}, {0}, CandyColor::Red},
        {"red 7, blue 7, second", {"RRRRRRR", "BBBBBBB"}, {1}, CandyColor::Blue},
        {"equal counts: the lowest colour", {"YYGG", "BB.."}, {1}, CandyColor::Yellow},
        {"counts 3, 3, 5 of colours 1, 2, 3", {"RRRYYY", "GGGGG."}, {1}, CandyColor::Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        buildBoard(c.rows);
        // Scripted after the board is built, so that building it can't use up the value. The
        // script is static state and is cleared after the check, or it would carry over into the
        // next case.
        engine::Random::script(c.script);
        EXPECT_EQ(RainbowCandySprite::chooseColor(board.get()), c.chosen);
        engine::Random::clearScript();
    }
}

TEST_F(RainbowTest, PlainTargetsVanishTogetherAfterTheLastBeam) {
    buildBoard({"RRRRR", "YYWYY", "RRRRR"});
    // Asks for 12 reds where the board has 10, so the goal can't reach 0 and the 2 left at the end
    // show that each red was counted once.
    setGoal(0, TargetType::Red, 12);
    RainbowCandySprite* rainbow = asRainbow(piece(1, 2));
    rainbow->targetColor = CandyColor::Red;
    std::vector<CandySprite*> reds =
        piecesAt({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    setOff(rainbow);
    EXPECT_EQ(board->_busyCount, 1);
    // Ten targets: every red goes at 1.12 + 0.12 x 10 s, the colour bomb at 0.12 x 9 + 1.2 s.
    float rainbowGone = -1, idleAt = -1;
    std::map<CandySprite*, float> times;
    // 160 frames are about 2.67 s, beyond the last event at 2.38 s. Each time is noted at the
    // first frame that shows it; a -1 never replaced fails the lower bound in expectAt.
    for (int i = 0; i < 160; ++i) {
        step();
        for (CandySprite* red : reds) {
            if (!times.count(red) && red->destroying) times[red] = now();
        }
        if (rainbowGone < 0 && rainbow->getParent() == nullptr) rainbowGone = now();
        if (idleAt < 0 && board->_busyCount == 0) idleAt = now();
    }
    ASSERT_EQ(times.size(), reds.size());
    // All ten share one due time, 1.12 + 1.2 = 2.32 s; a red that went with its own beam would be
    // too early and fail.
    for (CandySprite* red : reds) expectAt(times[red], 2.32f, 4);
    expectAt(rainbowGone, 2.28f);
    // The bomb leaves at 2.28 s, before the reds, yet the board must stay busy until they have
    // gone too.
    expectAt(idleAt, 2.38f, 3);
    EXPECT_EQ(effects->shownOf("effects/explode_rainbow_emit.csb").size(), 10u);
    EXPECT_EQ(effects->shownOf("effects/explode_rainbow_hit.csb").size(), 10u);
    runFor(1.2f);
    EXPECT_EQ(level->targets[0].remaining, 2);
    for (int c : {0, 1, 3, 4}) EXPECT_NE(piece(1, c), nullptr) << c;  // the yellows stay
    expectCountersBackToZero();
}

TEST_F(RainbowTest, WithoutTargetsItSpinsAndGoesAfter108Seconds) {
    buildBoard({"YWY"});
    CandySprite* rainbow = piece(0, 1);
    // There is no red to aim at, but the bomb must still leave and release the board, or the busy
    // count would never return to 0.
    asRainbow(rainbow)->targetColor = CandyColor::Red;
    setOff(rainbow);
    float gone = -1;
    for (int i = 0; i < 90 && gone < 0; ++i) {
        step();
        if (rainbow->getParent() == nullptr) gone = now();
    }
    expectAt(gone, 1.08f);
    EXPECT_TRUE(effects->shownOf("effects/explode_rainbow_emit.csb").empty());
    runFor(0.2f);
    expectCountersBackToZero();
}

TEST_F(RainbowTest, ACoverTakesTheHitAndAShutterHidesItsPiece) {
    buildBoard({"RRW", "RYY"});
    addTop(0, 0, CandyType::Frozen, 1);
    cell(1, 0)->_hideLocks = 1;  // a shutter over the cell
    CandySprite* iced = piece(0, 0);
    CandySprite* hidden = piece(1, 0);
    asRainbow(piece(0, 2))->targetColor = CandyColor::Red;
    setOff(piece(0, 2));
    runFor(2.0f);
    EXPECT_EQ(board->getTopmostCandyGlobal(0, 0), nullptr);
    EXPECT_EQ(piece(0, 0), iced);
    EXPECT_FALSE(iced->destroying);
    EXPECT_EQ(piece(1, 0), hidden);
    EXPECT_FALSE(hidden->destroying);
    EXPECT_EQ(piece(0, 1), nullptr);
    // Three reds but two beams: the iced and the plain one are targets, the shuttered one is not.
    EXPECT_EQ(effects->shownOf("effects/explode_rainbow_emit.csb").size(), 2u);
    expectCountersBackToZero();
}

TEST_F(RainbowTest, WithASpecialEveryTargetBecomesOneAndTheyGoOffOneByOne) {
    struct Case {
        const char* name;
        CandyType partner;
        CandyFunction function;
        std::vector<CandyType> made;
    };
    const Case cases[] = {
        {"line",
         CandyType::Horizontal,
         CandyFunction::WithHorizontal,
         {CandyType::Horizontal, CandyType::Vertical}},
        {"bomb", CandyType::Bomb, CandyFunction::WithBomb, {CandyType::Bomb}},
        {"plane", CandyType::Plane, CandyFunction::WithPlane, {CandyType::Plane}},
    };
    // Must match the letters R in the board below. With no shared row or column, a line made from
    // one red can't set off another early and upset the timing.
    const std::vector<std::pair<int, int>> reds{{0, 0}, {2, 3}, {4, 1}, {6, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Red is the only colour (the colour bomb chooses it); no two reds share a row or a column.
        buildBoard({"R....", ".....", "...R.", ".....", ".R...", ".....", "....R", "...W."});
        place(7, 4, c.partner);
        CandySprite* rainbow = piece(7, 3);
        setOffPair(rainbow, piece(7, 4), c.function);
        // The first special is due to go off at 1.12 + 0.12 x 4 = 1.6 s, so at 1.5 s all four are
        // made and still whole.
        runFor(1.5f);  // every beam has landed and turned its target
        std::vector<CandySprite*> made;
        for (auto [r, col] : reds) {
            CandySprite* special = piece(r, col);
            ASSERT_NE(special, nullptr);
            EXPECT_NE(std::find(c.made.begin(), c.made.end(), special->kind.type), c.made.end())
                << r << "," << col;
            made.push_back(special);
        }
        // Watches from 1.5 to 2.0 s. The clock runs on, so the times still count from the moment
        // the pair was set off.
        auto times = destroyTimes(made, 0.5f);
        std::vector<float> sorted;
        for (auto& [p, t] : times) sorted.push_back(t);
        // The map is ordered by pointer, not by time; which red goes first is left open.
        std::sort(sorted.begin(), sorted.end());
        // Four entries mean that none was missed; they are due at 1.60, 1.66, 1.72 and 1.78 s.
        ASSERT_EQ(sorted.size(), 4u);
        // Four chained delays (beam, its ending, the wait, the destroy) each end on a frame boundary.
        for (int i = 0; i < 4; ++i) expectAt(sorted[i], 1.12f + 0.12f * 4 + 0.06f * float(i), 5);
        runFor(4.0f);
        expectCountersBackToZero();
    }
}

TEST_F(RainbowTest, WithAPlainPieceItTakesThatColourAndThePieceGoesInTheWave) {
    buildBoard({"RYR", "YWB", "RYR"});
    RainbowCandySprite* rainbow = asRainbow(piece(1, 1));
    CandySprite* partner = piece(1, 2);  // the board sets the colour of the piece it was swapped with
    rainbow->targetColor = partner->kind.color;
    // Not setOffPair, which would remove the partner at once: here it stays on the board as the
    // only blue, and the bomb itself has to clear it.
    setOff(rainbow);
    runFor(2.5f);
    EXPECT_EQ(partner->getParent(), nullptr);
    for (auto [r, c] : std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {2, 0}, {2, 2}})
        EXPECT_NE(piece(r, c), nullptr);
    for (auto [r, c] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {2, 1}})
        EXPECT_NE(piece(r, c), nullptr);
    expectCountersBackToZero();
}

TEST_F(RainbowTest, TwoColourBombsClearTheBoardInAWaveFromTheirCell) {
    buildBoard(plainRows(7, 7));
    CandySprite* first = place(3, 3, CandyType::Rainbow);
    CandySprite* second = place(3, 4, CandyType::Rainbow);
    CandySprite* twoAway = piece(1, 3);
    CandySprite* diagonal = piece(2, 2);
    CandySprite* corner = piece(6, 6);
    setOffPair(first, second, CandyFunction::TwoRainbows);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(board->_busyCount, 1);
    auto times = destroyTimes({twoAway, diagonal, corner}, 1.3f);
    // A piece goes at 0.818 s plus 0.06 s per cell of straight-line distance from (3, 3): 2 cells
    // give 0.938 s, the diagonal's 1.414 give 0.903 s, the corner's 4.243 give 1.073 s.
    expectAt(times[twoAway], 0.9381818f);
    expectAt(times[diagonal], 0.9030346f);
    expectAt(times[corner], 0.8181818f + 0.06f * std::sqrt(18.f));
    // The corners are the farthest cells and go by about 1.1 s, so at 1.3 s the board must be idle
    // again.
    EXPECT_EQ(board->_busyCount, 0);
    runFor(0.5f);
    EXPECT_EQ(hitCells().size(), 49u);
    expectCountersBackToZero();
}

}  // namespace
