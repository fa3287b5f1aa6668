// Level: reset, stars, moves, goal crediting, the drop queue and the colour choice of new pieces, with the
// random source scripted so each draw's result is known.
#include "match/Level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "match/GameState.h"
#include "match/LevelFactory.h"
#include "tests/unit/match/LevelJsonText.h"

using level_text::triples;

namespace {

// Red, yellow and green are colours 1, 2 and 3, which are bits 0, 1 and 2 of a level's colour
// mask; mask 7 therefore allows exactly these three.
constexpr CandyColor kNone = CandyColor::None;
constexpr CandyColor kRed = CandyColor::Red;
constexpr CandyColor kYellow = CandyColor::Yellow;
constexpr CandyColor kGreen = CandyColor::Green;

// The game state and the random source are static and outlive a test, so both are put back before
// and after each one. Without that, a bonus-time flag or an unused scripted draw would change the
// next test's pieces.
class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameState::reset();
        engine::Random::clearScript();
        // A fixed seed makes draws that no script covers repeatable.
        engine::Random::seed(5);
    }
    void TearDown() override {
        GameState::reset();
        engine::Random::clearScript();
    }

    // Reading from text accepts partial descriptions such as "{}", so a test states only the keys
    // it needs. A refusal is recorded as a failure but does not stop the test.
    std::unique_ptr<Level> load(const std::string& json) {
        auto level = std::make_unique<Level>();
        EXPECT_TRUE(level->initWithText(3, json, "test.txt")) << json;
        return level;
    }

    /// Draws scripted: the next draw returns `raw`; the result's number of draws is checked by the caller.
    static void script(std::vector<uint32_t> raw) { engine::Random::script(raw); }
    // Tests compare this with a value taken just before the call, so only the difference matters.
    static uint64_t draws() { return engine::Random::drawCount(); }
};

CandyKind kind(CandyType type, CandyColor color = kNone) {
    return CandyKind{type, color, 0};
}

}  // namespace

TEST_F(LevelFixture, ResetRestoresTheStartStateButKeepsStartItems) {
    auto level =
        load(R"({"movecount": 12, "targets": [{"target": 16, "count": 2}, {"target": 1, "count": 4}]})");
    EXPECT_EQ(level->getIndex(), 3);
    int calls = 0;
    level->_onScoreChanged = [&](int) { ++calls; };
    level->_onRemainChanged = [&](int) { ++calls; };
    level->_onTargetChanged = [&](int, int) { ++calls; };
    // Everything that reset must restore is first moved away from its start value, so that a field
    // reset forgets cannot pass by chance.
    level->_isForcedSuccess = level->_isFailed = level->_doublePlanes = true;
    level->_startItemFlags = {true, false, true};
    level->bonusReward = 31;
    level->continueCount = 2;
    level->addScore(500);
    level->onNewTurn();
    level->onCandyAcquired(kind(CandyType::Color, kRed));
    // The queue now holds three drops, two from the goal and this one, so the later count of 2
    // proves that reset rebuilds it instead of adding to it.
    level->_pendingDrops.add(CandyType::Drop);
    level->_dropAllowance = 4;
    // The score, the move and the red piece were each reported once.
    EXPECT_EQ(calls, 3);

    level->reset();
    EXPECT_FALSE(level->_isForcedSuccess);
    EXPECT_FALSE(level->_isFailed);
    EXPECT_FALSE(level->_doublePlanes);
    EXPECT_EQ(level->_remain, 12);
    EXPECT_EQ(level->_score, 0);
    EXPECT_EQ(level->targets[0], (LevelTarget{TargetType::Drop, 2, 2}));
    EXPECT_EQ(level->targets[1], (LevelTarget{TargetType::Red, 4, 4}));
    EXPECT_EQ(level->bonusReward, 0);
    EXPECT_EQ(level->continueCount, 0);
    // The start items survive a reset; clearItemFlags below is what empties them.
    EXPECT_EQ(level->_startItemFlags, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(level->_dropAllowance, 1);
    EXPECT_EQ(level->_pendingDrops.count(), 2);
    // These three calls would raise the counter to 6 if the observers were still set. Whoever
    // listens to a level has to attach again after a reset.
    level->addScore(1);
    level->onNewTurn();
    level->onCandyAcquired(kind(CandyType::Color, kRed));
    EXPECT_EQ(calls, 3);  // the observers were emptied
    level->clearItemFlags();
    EXPECT_EQ(level->_startItemFlags, (std::array<bool, 3>{false, false, false}));
}

TEST_F(LevelFixture, StarsFollowTheThreeScores) {
    auto level = load(R"({"scores": [1000, 2000, 3000]})");
    struct Case {
        int score, stars;
    };
    // Each threshold is inclusive and is tried together with the score just below it: 999 gives no
    // star, 1000 gives one.
    const Case cases[] = {{0, 0},    {999, 0},  {1000, 1}, {1999, 1},
                          {2000, 2}, {2999, 2}, {3000, 3}, {90000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        level->_score = c.score;
        EXPECT_EQ(level->getStar(), c.stars);
    }
}

TEST_F(LevelFixture, MovesAreSpentAndAddedWithinBounds) {
    auto level = load(R"({"movecount": 3})");
    std::vector<int> told;
    level->_onRemainChanged = [&](int moves) { told.push_back(moves); };
    // The result is the number of moves really spent: asking for 5 with 3 left returns 3 and stops
    // at zero.
    EXPECT_EQ(level->decRemainMove(5), 3);
    EXPECT_EQ(level->_remain, 0);
    level->onNewTurn();  // none left: nothing spent, nothing told
    // A negative amount must not work as a hidden way to add moves.
    EXPECT_EQ(level->decRemainMove(-4), 0);
    EXPECT_EQ(level->_remain, 0);
    level->incRemainMove(0);
    level->incRemainMove(-2);
    level->incRemainMove(5);
    level->onNewTurn();
    EXPECT_EQ(level->_remain, 4);
    // The first 0 follows the overspend and the second comes from one of the calls that left the
    // count at zero. Then 5 moves are added and the new turn leaves 4.
    EXPECT_EQ(told, (std::vector<int>{0, 0, 5, 4}));
}

TEST_F(LevelFixture, ScoreIsAddedAndTold) {
    auto level = load("{}");
    std::vector<int> told;
    level->_onScoreChanged = [&](int score) { told.push_back(score); };
    level->addScore(120);
    level->addScore(30);
    // Observers receive the new total, not the amount added: 120, then 120 + 30 = 150.
    EXPECT_EQ(told, (std::vector<int>{120, 150}));
}

TEST_F(LevelFixture, TheFirstUnfinishedGoalThatCountsAPieceIsCredited) {
    // Code 7 is the line goal and code 1 the red goal, so a red line piece fits both and the order
    // of the list decides.
    auto level = load(R"({"targets": [{"target": 7, "count": 1}, {"target": 1, "count": 10}]})");
    std::vector<std::pair<int, int>> told;
    level->_onTargetChanged = [&](int goal, int remaining) { told.emplace_back(goal, remaining); };
    const CandyKind redLine = kind(CandyType::Horizontal, kRed);
    EXPECT_EQ(level->getAcceptableTarget(redLine, true), 0);
    level->onCandyAcquired(redLine);                         // the line goal only
    level->onCandyAcquired(redLine);                         // the line goal is done: the red goal takes it
    level->onCandyAcquired(kind(CandyType::Bomb, kYellow));  // no goal counts it
    // Each entry is the goal's index and what remains of it. One piece credits one goal, so the
    // red goal is still at 10 after the first piece and drops to 9 with the second.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 0}, {1, 9}}));
    EXPECT_EQ(level->getRemainingTotalTargetCount(), 9);
    EXPECT_FALSE(level->isSuccess());
    EXPECT_EQ(level->getAcceptableTarget(kind(CandyType::Bomb, kYellow), true), -1);
}

TEST_F(LevelFixture, PairsOfSpecialsCreditOnlyPairGoals) {
    // Code 8 counts single bombs and code 26 a pair of bombs.
    auto level = load(R"({"targets": [{"target": 8, "count": 3}, {"target": 26, "count": 1}]})");
    std::vector<std::pair<int, int>> told;
    level->_onTargetChanged = [&](int goal, int remaining) { told.emplace_back(goal, remaining); };
    level->onCandyAcquired(kind(CandyType::Bomb), kind(CandyType::Bomb));
    level->onCandyAcquired(kind(CandyType::Bomb), kind(CandyType::Bomb));
    // The first pair finishes goal 1. The second finds no unfinished pair goal and is not passed
    // on to the single-bomb goal, which stays at 3.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(level->targets[0].remaining, 3);
}

TEST_F(LevelFixture, AddTargetRaisesOnlyAnUnfinishedGoal) {
    auto level = load(R"({"targets": [{"target": 21, "count": 1}]})");
    level->addTarget(kind(CandyType::Oil), 2);
    // Both counts rise by the amount, 1 + 2 = 3, so the added pieces can also be reserved.
    EXPECT_EQ(level->targets[0], (LevelTarget{TargetType::Oil, 3, 3}));
    // Once nothing remains, adding must not reopen the goal, or a level already won would become
    // unfinished again.
    level->targets[0].remaining = 0;
    level->addTarget(kind(CandyType::Oil), 2);
    EXPECT_EQ(level->targets[0].remaining, 0);
    EXPECT_TRUE(level->isSuccess());
}

TEST_F(LevelFixture, SuccessWithoutGoalsOrWhenForced) {
    auto empty = load("{}");
    // With no goals there is nothing left to collect, so the level counts as won from the start.
    EXPECT_TRUE(empty->isSuccess());
    auto level = load(R"({"targets": [{"target": 3, "count": 1}]})");
    EXPECT_FALSE(level->isSuccess());
    level->_isForcedSuccess = true;
    EXPECT_TRUE(level->isSuccess());
}

TEST_F(LevelFixture, ReservingFollowsTheUnreservedCounts) {
    auto level = load(R"({"targets": [{"target": 12, "count": 1}]})");
    EXPECT_FALSE(level->isAllTargetsReserved());
    EXPECT_EQ(level->reserveTarget(kind(CandyType::Apple)), 0);
    EXPECT_EQ(level->reserveTarget(kind(CandyType::Apple)), -1);
    EXPECT_TRUE(level->isAllTargetsReserved());
    // The flag picks the count that is looked at: false asks for unreserved pieces, of which none
    // are left, and true asks for pieces still to be collected, of which there is one.
    EXPECT_EQ(level->getAcceptableTarget(kind(CandyType::Apple), false), -1);
    EXPECT_EQ(level->getAcceptableTarget(kind(CandyType::Apple), true), 0);
}

TEST_F(LevelFixture, DropsAreReleasedOneAtATime) {
    // A drop goal of 20 fills the queue with 20 drops, yet the allowance lets out only one until
    // it is given back.
    auto level = load(R"({"color": 7, "targets": [{"target": 16, "count": 20}]})");
    EXPECT_EQ(level->_pendingDrops.count(), 20);
    EXPECT_EQ(level->_dropAllowance, 1);

    script({4, 2});  // random(3) = 1: a drop; then its index in the queue
    uint64_t before = draws();
    EXPECT_EQ(level->generateNewCandy(false, kNone, kNone), kind(CandyType::Drop));
    EXPECT_EQ(draws(), before + 2);
    EXPECT_EQ(level->_pendingDrops.count(), 19);
    EXPECT_EQ(level->_dropAllowance, 0);

    script({1});  // no allowance: no drop draw, only the colour draw
    before = draws();
    EXPECT_EQ(level->generateNewCandy(false, kNone, kNone), kind(CandyType::Color, kYellow));
    EXPECT_EQ(draws(), before + 1);

    // Collecting a drop returns the allowance, so the next new piece may be a drop again.
    level->onCandyAcquired(kind(CandyType::Drop));
    EXPECT_EQ(level->_dropAllowance, 1);
    script({0, 2});  // random(3) = 0: no drop this time, a colour instead
    EXPECT_EQ(level->generateNewCandy(false, kNone, kNone), kind(CandyType::Color, kGreen));
    script({5});  // the no-drop flag skips the drop draw
    before = draws();
    EXPECT_EQ(level->generateNewCandy(true, kNone, kNone), kind(CandyType::Color, kGreen));
    EXPECT_EQ(draws(), before + 1);
    // Neither of the last two pieces was a drop, so the queue is as long as after the first
    // release.
    EXPECT_EQ(level->_pendingDrops.count(), 19);
}

TEST_F(LevelFixture, DropsPlacedAtTheStartWithdrawTheAllowance) {
    // The low byte is the piece type and bit 24 marks the master cell. The value 5 in the top byte
    // has that bit set and stands for two drops, 1 has it set and stands for one, and 2 has it
    // clear, so that cell withdraws nothing.
    const uint32_t drop = 10, masterOfTwo = 18 | 5u << 24, masterOfOne = 18 | 1u << 24, slave = 18 | 2u << 24;
    auto level = load(R"({"color": 7, "targets": [{"target": 16, "count": 20}], "layout": )" +
                      triples({{1, 1, drop}, {2, 2, masterOfTwo}, {3, 3, masterOfOne}, {4, 4, slave}}) + "}");
    struct Case {
        pro::IntVec2 pos;
        CandyType type;
        int pendingAfter;
    };
    // The cases share one level and the queue shrinks from row to row, so their order matters: 20
    // stays 20, then 20 - 1 = 19, 19 - 2 = 17 and 17 - 1 = 16.
    const Case cases[] = {
        {{4, 4}, CandyType::Dropbaker, 20},  // not a master cell: nothing changes
        {{1, 1}, CandyType::Drop, 19},
        {{2, 2}, CandyType::Dropbaker, 17},
        {{3, 3}, CandyType::Dropbaker, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x);
        // The allowance is handed back before each case; otherwise the first withdrawal would hide
        // whether later cells take it too.
        level->_dropAllowance = 1;
        EXPECT_EQ(level->getInitCandyKind(c.pos, kNone, kNone).type, c.type);
        EXPECT_EQ(level->_pendingDrops.count(), c.pendingAfter);
        EXPECT_EQ(level->_dropAllowance, c.pendingAfter == 20 ? 1 : 0);
    }
}

TEST_F(LevelFixture, NewColoursDifferFromBothNeighboursWithOneDraw) {
    struct Case {
        int colorMask;
        CandyColor a, b;
        uint32_t raw;
        CandyColor expected;
    };
    // The allowed colours are listed in rising order and the raw draw, modulo their number, picks
    // one. With mask 7 next to red, yellow and green remain, and 1 % 2 = 1 picks green. With mask
    // 3 between red and yellow none remains, so the full list is used and 1 % 2 = 1 picks yellow.
    const Case cases[] = {
        {7, kNone, kNone, 4, kYellow},  // colours 1, 2, 3: the first draw stands
        {7, kRed, kNone, 1, kGreen},    // from 2, 3
        {7, kRed, kYellow, 5, kGreen},  // only 3 is left
        {7, kGreen, kRed, 0, kYellow},
        {3, kRed, kYellow, 1, kYellow},  // none differs from both: any level colour
        {3, kYellow, kYellow, 7, kRed},  // from 1 alone
        {32, kRed, kNone, 3, CandyColor::Cyan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.colorMask << ": " << static_cast<int>(c.a) << ", " << static_cast<int>(c.b));
        auto level = load(R"({"color": )" + std::to_string(c.colorMask) + "}");
        script({c.raw});
        uint64_t before = draws();
        EXPECT_EQ(level->generateNewCandy(false, c.a, c.b), kind(CandyType::Color, c.expected));
        // Exactly one draw is used even when a neighbour rules colours out, so the choice is
        // narrowed first and not repeated until it fits.
        EXPECT_EQ(draws(), before + 1);
        // The script is filled again because the previous call used up its value; all three ways
        // to get a colour must agree on the same draw.
        script({c.raw});
        EXPECT_EQ(level->generateNewColor(c.a, c.b), c.expected);
        script({c.raw});
        EXPECT_EQ(level->getInitCandyKind({0, 0}, c.a, c.b), kind(CandyType::Color, c.expected));
    }
}

TEST_F(LevelFixture, WithoutColoursThereIsNoNewPieceAndNoDraw) {
    auto level = load("{}");
    // Bonus time normally ignores the level's mask, but a level without colours must still yield
    // nothing; otherwise the call below would draw one of six.
    GameState::_isBonusTime = true;
    uint64_t before = draws();
    EXPECT_EQ(level->generateNewCandy(false, kNone, kNone), CandyKind{});
    EXPECT_EQ(level->getRandomColor(), kNone);
    EXPECT_EQ(level->generateNewColor(kRed, kNone), kNone);
    // A cell that the layout does not mention still becomes a colour piece, here with no colour to
    // give it.
    EXPECT_EQ(level->getInitCandyKind({0, 0}, kNone, kNone), kind(CandyType::Color, kNone));
    EXPECT_EQ(draws(), before);
}

TEST_F(LevelFixture, BonusTimeDrawsFromAllSixColours) {
    auto level = load(R"({"color": 3})");
    GameState::_isBonusTime = true;
    // The draws are taken modulo 6: 4 gives the fifth colour, purple, and 11 % 6 = 5 gives the
    // sixth, cyan. Neither is in mask 3. The neighbours are ignored too: without red and yellow,
    // four colours would remain and 4 % 4 = 0 would give green.
    script({4, 11});
    EXPECT_EQ(level->generateNewCandy(false, kRed, kYellow), kind(CandyType::Color, CandyColor::Purple));
    EXPECT_EQ(level->generateNewCandy(false, kNone, kNone), kind(CandyType::Color, CandyColor::Cyan));
}

TEST_F(LevelFixture, RandomColourIsOneOfTheLevel) {
    // 42 is 32 + 8 + 2, so bits 1, 3 and 5 are set. The draws 0, 1 and 5 % 3 = 2 pick the first,
    // second and third of these colours.
    auto level = load(R"({"color": 42})");  // colours 2, 4, 6
    script({0, 1, 5});
    EXPECT_EQ(level->getRandomColor(), kYellow);
    EXPECT_EQ(level->getRandomColor(), CandyColor::Blue);
    EXPECT_EQ(level->getRandomColor(), CandyColor::Cyan);
}

TEST_F(LevelFixture, InitialPiecesComeFromTheLayout) {
    // A layout code holds the type in its low byte, the colour from bit 8 and a number from bit
    // 24. The timebomb has no colour bits, so it needs a random colour, and its 9 becomes the
    // third field of the piece.
    const uint32_t timebombOfNine = 16 | 9u << 24, blueBomb = 4 | 4u << 8, empty = 255 | 1u << 12,
                   colourEight = 1 | 8u << 8;
    auto level =
        load(R"({"color": 7, "layout": )" +
             triples({{0, 0, timebombOfNine}, {0, 1, blueBomb}, {0, 2, empty}, {0, 3, colourEight}}) + "}");
    script({2});
    uint64_t before = draws();
    EXPECT_EQ(level->getInitCandyKind({0, 0}, kRed, kYellow), (CandyKind{CandyType::Timebomb, kGreen, 9}));
    EXPECT_EQ(level->getInitCandyKind({0, 1}, kNone, kNone),
              (CandyKind{CandyType::Bomb, CandyColor::Blue, 0}));
    EXPECT_EQ(level->getInitCandyKind({0, 2}, kNone, kNone), CandyKind{});
    // A colour outside 1..6 is kept as coded: it asks for no random colour.
    EXPECT_EQ(level->getInitCandyKind({0, 3}, kNone, kNone),
              kind(CandyType::Color, static_cast<CandyColor>(8)));
    // The grid has 40 rows and columns, so row 40 is the first one past the end. Positions outside
    // give an empty piece instead of reading beyond the grid.
    EXPECT_EQ(level->getInitCandyKind({40, 0}, kNone, kNone), CandyKind{});
    EXPECT_EQ(level->getInitCandyKind({0, -1}, kNone, kNone), CandyKind{});
    // Of the six calls only the timebomb drew; a coded colour, an empty cell and a position
    // outside the grid leave the random sequence untouched.
    EXPECT_EQ(draws(), before + 1);
}

TEST(LevelFactory, MakesAFreshLevel) {
    LevelFactory factory;
    std::unique_ptr<pro::ILevel> level = factory.createLevel();
    // The assertion ends the test when the factory gives nothing or another type, so the pointer
    // is not used below in that case.
    ASSERT_NE(dynamic_cast<Level*>(level.get()), nullptr);
    // The index stays 0 until a level is initialised with one.
    EXPECT_EQ(level->getIndex(), 0);
}
