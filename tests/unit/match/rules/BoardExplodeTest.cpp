// Explosions: the pair table of specials, combo sounds and scores, the special a group makes and where,
// and the cascades found after pieces fall.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "engine/core/Random.h"
#include "pieces/RainbowCandySprite.h"

namespace {

using BoardExplode = RulesFixture;

// Groups of pieces are exploded directly or through the board's match lists, and the tests read
// back which pieces go, what they turn into, and the sounds, scores and goals that follow. This
// helper builds a group by hand for pieces that need not match; elsewhere canBeBroken fills an
// empty one, or explodeCandies finds the groups itself. The caller owns the returned list: tests
// keep it in a unique_ptr for explodeSpecialCandies, or add it to _matchLists and leave it to the
// board. startOver clears the stage between cases that share a test.
CandyList* groupOf(std::initializer_list<CandySprite*> members) {
    auto* group = new CandyList(int(members.size()));
    for (CandySprite* member : members) group->candies.add(member);
    return group;
}

TEST_F(BoardExplode, PairsOfSpecialsPickTheActingPieceAndItsFunction) {
    struct Case {
        std::vector<std::string> rows;  // A at (0, 0), B right of it or below it
        // True when the second piece carries out the pair. LH and HL expect the same function, and
        // the L acts in both: it is A in the first and B in the second.
        bool bActs;
        CandyFunction function;
    };
    // A pair of W with H or with V expects WithHorizontal either way. For a line with O the layout
    // decides instead: side by side gives the row function, one above the other the column
    // function.
    const Case cases[] = {
        {{"LL"}, false, CandyFunction::TwoPlanes},
        {{"LH"}, false, CandyFunction::WithHorizontal},
        {{"LV"}, false, CandyFunction::WithVertical},
        {{"HL"}, true, CandyFunction::WithHorizontal},
        {{"VL"}, true, CandyFunction::WithVertical},
        {{"LO"}, false, CandyFunction::WithBomb},
        {{"OL"}, true, CandyFunction::WithBomb},
        {{"LW"}, true, CandyFunction::WithPlane},
        {{"WL"}, false, CandyFunction::WithPlane},
        {{"HW"}, true, CandyFunction::WithHorizontal},
        {{"VW"}, true, CandyFunction::WithHorizontal},
        {{"WV"}, false, CandyFunction::WithHorizontal},
        {{"OW"}, true, CandyFunction::WithBomb},
        {{"WO"}, false, CandyFunction::WithBomb},
        {{"HV"}, false, CandyFunction::TwoLines},
        {{"HO"}, false, CandyFunction::BombLineAlongRow},
        {{"H", "O"}, false, CandyFunction::BombLineAlongColumn},
        {{"OV"}, false, CandyFunction::BombLineAlongRow},
        {{"O", "V"}, false, CandyFunction::BombLineAlongColumn},
        {{"OO"}, false, CandyFunction::TwoBombs},
        {{"WW"}, false, CandyFunction::TwoRainbows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size() == 1 ? c.rows[0] : c.rows[0] + "/" + c.rows[1]);
        Board& b = make(c.rows);
        // These references keep both pieces alive after the board lets go of them, since their
        // fields are read after the explosion.
        engine::RefPtr<CandySprite> a(piece(0, 0));
        engine::RefPtr<CandySprite> partnerOfA(c.rows.size() == 1 ? piece(0, 1) : piece(1, 0));
        CandySprite* acting = c.bActs ? partnerOfA.get() : a.get();
        CandySprite* other = c.bActs ? a.get() : partnerOfA.get();
        // Noted before the explosion, which may change where the partner says it is.
        const pro::IntVec2 otherCell{other->row, other->col};
        std::unique_ptr<CandyList> group(groupOf({a.get(), partnerOfA.get()}));
        EXPECT_TRUE(b.explodeSpecialCandies(*group, 510));
        EXPECT_EQ(acting->candyFunction, c.function);
        EXPECT_TRUE(acting->destroying);
        // Compares pointers, so the cell may be empty or already hold another piece.
        EXPECT_NE(piece(otherCell.x, otherCell.y), other);  // the partner went at once
        if (c.function == CandyFunction::TwoLines) {
            EXPECT_EQ(other->candyFunction, CandyFunction::None);
        }
        startOver();
    }
}

// The rainbow is tried on both sides, and T must give red just as R does.
TEST_F(BoardExplode, RainbowWithAPlainPieceTakesItsColourAndLeavesIt) {
    for (const char* rows : {"RW", "WR", "TW"}) {
        SCOPED_TRACE(rows);
        Board& b = make({rows});
        // The plain piece is in whichever cell does not hold the W.
        CandySprite* plain = piece(0, rows[0] == 'W' ? 1 : 0);
        auto* rainbow = dynamic_cast<RainbowCandySprite*>(piece(0, rows[0] == 'W' ? 0 : 1));
        ASSERT_NE(rainbow, nullptr);
        std::unique_ptr<CandyList> group(groupOf({piece(0, 0), piece(0, 1)}));
        EXPECT_TRUE(b.explodeSpecialCandies(*group, 510));
        EXPECT_EQ(rainbow->targetColor, CandyColor::Red);
        EXPECT_EQ(rainbow->candyFunction, CandyFunction::Own);
        EXPECT_TRUE(rainbow->destroying);
        EXPECT_EQ(piece(plain->row, plain->col), plain);  // it waits for the rainbow's wave
        startOver();
    }
}

// False tells the caller that nothing was done: both pieces are still in their cells, and the
// group is left for the ordinary explosion.
TEST_F(BoardExplode, GroupsThatAreNoPairExplodeAsOrdinaryGroups) {
    for (const char* rows : {"LR", "RR", "XW", "HX"}) {
        SCOPED_TRACE(rows);
        Board& b = make({rows});
        std::unique_ptr<CandyList> group(groupOf({piece(0, 0), piece(0, 1)}));
        EXPECT_FALSE(b.explodeSpecialCandies(*group, 510));
        EXPECT_NE(piece(0, 0), nullptr);
        EXPECT_NE(piece(0, 1), nullptr);
        EXPECT_FALSE(piece(0, 0)->destroying);
        startOver();
    }
}

TEST_F(BoardExplode, PairGoalsCountOnlyTheirPair) {
    setGoal(0, TargetType::LineBomb, 2);
    // Both pairs share one board and no frame runs between the two explosions, so the second row
    // can still be read by its cells.
    Board& b = make({"HO", "WO"});
    std::unique_ptr<CandyList> lineBomb(groupOf({piece(0, 0), piece(0, 1)}));
    b.explodeSpecialCandies(*lineBomb, 510);
    EXPECT_EQ(level->targets[0].remaining, 1);
    std::unique_ptr<CandyList> rainbowBomb(groupOf({piece(1, 0), piece(1, 1)}));
    // The goal starts at 2, the first pair takes it to 1, and this one must leave it there.
    b.explodeSpecialCandies(*rainbowBomb, 510);
    EXPECT_EQ(level->targets[0].remaining, 1);  // a rainbow with a bomb is no such pair
}

TEST_F(BoardExplode, CombosRaiseTheSoundAndTheScoreOfEveryGroup) {
    Board& b = make({"RRR", "YYY", "BBB"});
    for (int r = 0; r < 3; ++r) {
        auto* group = new CandyList(0);
        // Called on the middle piece of each row, it fills the empty group with the three matching
        // pieces.
        b.canBeBroken(at(r, 1), group, false);
        b._matchLists.add(group);
    }
    EXPECT_TRUE(b.explodeCandies());
    EXPECT_TRUE(b._matchLists.empty());
    EXPECT_EQ(soundsPlayed(), (std::vector<int>{50, 51, 52}));
    ASSERT_EQ(services->scores.size(), 9u);
    // i / 3 is the group's number: pieces 0 to 2 score 510, 3 to 5 score 520 and 6 to 8 score 530,
    // or 4680 in all.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(services->scores[i].score, 510 + 10 * (i / 3)) << i;
    EXPECT_EQ(layer->turnScore, 3 * 510 + 3 * 520 + 3 * 530);
    EXPECT_EQ(layer->combo, 3);
}

TEST_F(BoardExplode, FromTheEighthGroupTheSoundStaysWhileTheScoreGrows) {
    Board& b = make({"RRR"});
    // Eight groups have gone before, so this is the ninth: its score is 510 + 8 * 10 = 590, while
    // the sound stays at 57, the eighth one (50 + 7).
    layer->combo = 8;
    auto* group = new CandyList(0);
    b.canBeBroken(at(0, 1), group, false);
    b._matchLists.add(group);
    b.explodeCandies();
    EXPECT_EQ(soundsPlayed(), (std::vector<int>{57}));
    EXPECT_EQ(services->scores[0].score, 590);
}

TEST_F(BoardExplode, BoosterSweepStartsTheComboAgainAndAddsNoTurnScore) {
    Board& b = make({"RGB"});
    layer->combo = 5;
    layer->boosterApplied = true;
    // Three different colours are no match, so the group is put together by hand, as a booster's
    // sweep would be.
    auto* group = groupOf({piece(0, 0), piece(0, 1), piece(0, 2)});
    group->reason = ExplosionReason::Booster;
    b._matchLists.add(group);
    b.explodeCandies();
    // The old 5 is dropped and this group counts as the first, hence sound 50 and the base score
    // of 510.
    EXPECT_EQ(layer->combo, 1);
    EXPECT_EQ(soundsPlayed(), (std::vector<int>{50}));
    EXPECT_EQ(layer->turnScore, 0);
    ASSERT_EQ(services->scores.size(), 3u);
    EXPECT_EQ(services->scores[0].score, 510);
}

TEST_F(BoardExplode, PlayersBombIsMadeAtTheSwappedCellWithItsBonus) {
    // The red at the bottom moves up and completes two reds above and two to the right.
    Board& b = make({"RGB", "RBG", "YRR", "RGB"});
    CandySprite* mover = piece(3, 0);
    // The swap brings red to (2, 0): with rows 0 and 1 of the column and columns 1 and 2 of the
    // row, that makes five pieces.
    ASSERT_EQ(b.canSwapCandies(at(3, 0), pro::Direction::Up, nullptr, true, true).value(), 5);
    b.playSwapAnimation(mover, at(2, 0), nullptr);
    // Gives the swap time to play before the groups are exploded.
    run(0.2f);
    EXPECT_TRUE(b.explodeCandies());
    CandySprite* made = piece(2, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kind.type, CandyType::Bomb);
    EXPECT_TRUE(made->reserved);  // an explosion reaching it this turn only clears the mark
    ASSERT_EQ(services->scores.size(), 5u);
    EXPECT_EQ(services->scores[0].score, 760);  // 510 + 250 for the piece that becomes the bomb
    for (int i = 1; i < 5; ++i) EXPECT_EQ(services->scores[i].score, 510);
    EXPECT_EQ(layer->turnScore, 760 + 4 * 510);
    run(0.5f);
    // Checked half a second later to show that the bomb outlasts the explosion that made it.
    EXPECT_EQ(piece(2, 0), made);  // the other members slid into its cell and are gone
    EXPECT_EQ(piece(0, 0), nullptr);
    EXPECT_EQ(piece(2, 2), nullptr);
}

TEST_F(BoardExplode, CascadeMakesItsSpecialAtAMemberDrawnAtRandom) {
    Board& b = make({"RRRR", "GYGY"});
    // The scripted draw picks member 2 of the row, which is the piece at (0, 2).
    engine::Random::script({2});
    const uint64_t drawsBefore = engine::Random::drawCount();
    EXPECT_TRUE(b.explodeCandies());
    // One draw only: choosing the member is the sole use of chance here, so scripted draws stay in
    // step.
    EXPECT_EQ(engine::Random::drawCount() - drawsBefore, 1u);
    ASSERT_NE(piece(0, 2), nullptr);
    EXPECT_EQ(piece(0, 2)->kind.type, CandyType::Vertical);
    EXPECT_EQ(soundsPlayed(), (std::vector<int>{50}));  // one group for the four
}

TEST_F(BoardExplode, CascadeGivesSharedPiecesToTheBestRankedCell) {
    // (0, 0) sees an L of four and three (a bomb); the row and the column alone would be smaller.
    Board& b = make({"RRRR", "RGYG", "RBGB"});
    engine::Random::script({0});  // the centre becomes the special
    EXPECT_TRUE(b.explodeCandies());
    EXPECT_EQ(soundsPlayed(), (std::vector<int>{50}));
    EXPECT_EQ(services->scores.size(), 6u);
    EXPECT_EQ(piece(0, 0)->kind.type, CandyType::Bomb);
}

TEST_F(BoardExplode, CascadesWaitForFallingPieces) {
    Board& b = make({"RRR", "GYB"});
    // The moving piece is the Y below the reds and no part of their match, yet it holds back the
    // whole search until it has settled.
    piece(1, 1)->boardState = CandySprite::kStateMoving;
    EXPECT_FALSE(b.explodeCandies());
    EXPECT_FALSE(piece(0, 0)->destroying);
    piece(1, 1)->boardState = CandySprite::kStateSettled;
    EXPECT_TRUE(b.explodeCandies());
}

TEST_F(BoardExplode, NothingToExplodeReportsNoWork) {
    Board& b = make({"RGB", "GBR"});
    EXPECT_FALSE(b.explodeCandies());
    EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(BoardExplode, ReservedSpecialOnlyLosesItsMark) {
    Board& b = make({"O"});
    CandySprite* bomb = piece(0, 0);
    bomb->reserved = true;
    // The same call is made twice: the first only uses up the mark, the second destroys the bomb.
    b.explodeCandy(bomb, 3, ExplosionReason::Match, ConvertType::None, nullptr, 510, false);
    EXPECT_FALSE(bomb->reserved);
    EXPECT_FALSE(bomb->destroying);
    b.explodeCandy(bomb, 3, ExplosionReason::Match, ConvertType::None, nullptr, 510, false);
    EXPECT_TRUE(bomb->destroying);
}

}  // namespace
