// The destroy chain: top layers absorb hits, neighbour rules, bottom hits, scores, goal credit and flight
// (with the pool's reference it carries), delayed destroys and the pending counters.
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace {

using DestroyChainTest = BoardFixture;

TEST_F(DestroyChainTest, IceTakesTheHitAndThePendingDestroyGoesBack) {
    build({"R"});
    addTop(0, 0, CandyType::Frozen, 1);
    CandySprite* red = piece(0, 0);
    // The delayed destroy is booked at once: the counter is 1 and the state Destroying before any
    // time passes. When it fires after 0.1 s the ice absorbs the hit, so the piece has to give the
    // count back and return to Settled.
    red->destroyDelay(0.1f, 1, ExplosionReason::Match, 60, false, ExplosionReason::Match);
    EXPECT_EQ(red->pendingDestroyCount, 1);
    EXPECT_EQ(red->boardState, CandySprite::kStateDestroying);
    run(0.15f);
    EXPECT_EQ(piece(0, 0), red);
    EXPECT_EQ(board->getTopmostCandyGlobal(0, 0), nullptr);  // the ice went
    EXPECT_EQ(red->pendingDestroyCount, 0);
    EXPECT_EQ(red->boardState, CandySprite::kStateSettled);
    EXPECT_TRUE(board->checkQuiet());
}

TEST_F(DestroyChainTest, NeighbourRulesByReason) {
    // Centre R destroyed; its four neighbours answer by their kind and the reason passed down.
    struct Case {
        const char* name;
        ExplosionReason reason;
        std::vector<std::string> rows;
        std::vector<std::pair<int, int>> hit, spared;
    };
    // Around the centre of ".A.", "URX", ".K." the apple is at (0, 1), the bubble at (1, 0), the
    // blocker at (1, 2) and the paper box at (2, 1). In the match case the blocker and paper box
    // take the places that are hit, and the plain colour at (1, 2) is spared.
    const Case cases[] = {
        {"line sweep hits apple and bubble",
         ExplosionReason::LineSweep,
         {".A.", "URX", ".K."},
         {{0, 1}, {1, 0}},
         {{1, 2}, {2, 1}}},
        {"match hits blocker and paper box",
         ExplosionReason::Match,
         {".X.", "KRG", "..."},
         {{0, 1}, {1, 0}},
         {{1, 2}}},
        {"blast hits nobody",
         ExplosionReason::Blast,
         {".A.", "URX", ".K."},
         {},
         {{0, 1}, {1, 0}, {1, 2}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest calls SetUp and TearDown once per test, so the loop calls them by hand to get a
        // fresh fixture for each case. This order keeps them paired with gtest's own calls at both
        // ends.
        TearDown();
        SetUp();
        build(c.rows);
        piece(1, 1)->destroy(1, c.reason, 0, false, ExplosionReason::Match);
        run(0.2f);
        EXPECT_EQ(piece(1, 1), nullptr);
        // A piece that was hit may have left the grid by now or still be on its way out, so either
        // state counts.
        for (auto [r, col] : c.hit)
            EXPECT_TRUE(!piece(r, col) || piece(r, col)->destroying) << r << "," << col;
        for (auto [r, col] : c.spared) {
            ASSERT_NE(piece(r, col), nullptr) << r << "," << col;
            EXPECT_FALSE(piece(r, col)->destroying) << r << "," << col;
        }
    }
}

TEST_F(DestroyChainTest, OwnBottomIsHitOnlyByReasonsThatReachIt) {
    build({"RG"});
    addBottom(0, 0, CandyType::Oil);
    addBottom(0, 1, CandyType::Oil);
    // The line sweep leaves the oil under its own piece, the match breaks it. The oil goes off the
    // grid within the call, so no time has to run before the checks.
    piece(0, 0)->destroy(1, ExplosionReason::LineSweep, 0, false, ExplosionReason::Match);
    piece(0, 1)->destroy(2, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    EXPECT_NE(board->getBottomCandyGlobal(0, 0), nullptr);
    EXPECT_EQ(board->getBottomCandyGlobal(0, 1), nullptr);
}

TEST_F(DestroyChainTest, StickyOverANeighbourBreaksFromALineSweep) {
    build({"RG"});
    CandySprite* sticky = addTop(0, 1, CandyType::Sticky, 1);
    // The cover leaves the grid within this call, but its node can still be read through the
    // pointer and is marked as destroying.
    piece(0, 0)->destroy(1, ExplosionReason::LineSweep, 0, false, ExplosionReason::Match);
    EXPECT_TRUE(sticky->destroying);
    EXPECT_EQ(board->getTopmostCandyGlobal(0, 1), nullptr);
    ASSERT_NE(piece(0, 1), nullptr);
    EXPECT_FALSE(piece(0, 1)->destroying);  // the cover took the hit
}

TEST_F(DestroyChainTest, NeighboursAcrossWallsAreNeverHit) {
    build({".A.", "ARA", ".A."});
    // A wall between two cells may be recorded on either of them. The centre holds those towards
    // (1, 0) and (0, 1); towards (1, 2) and (2, 1) it is the neighbour that holds the Left or Top
    // wall, so both cells of a pair have to be looked at.
    cell(1, 1)->walls = pro::TDirection::Left | pro::TDirection::Top;
    cell(1, 2)->walls = pro::TDirection::Left;
    cell(2, 1)->walls = pro::TDirection::Top;
    // Taken before the destroy, since an apple that had left the grid could no longer be found
    // through piece().
    CandySprite* apples[4] = {piece(0, 1), piece(1, 0), piece(1, 2), piece(2, 1)};
    piece(1, 1)->destroy(1, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    for (CandySprite* apple : apples) EXPECT_FALSE(apple->destroying);
}

TEST_F(DestroyChainTest, ScoresGoalsAndTheFlightToTheGoalIcon) {
    build({"RGO"});
    setGoal(0, TargetType::Red, 3);
    setGoal(1, TargetType::Bomb, 2);
    CandySprite* red = piece(0, 0);
    red->destroy(1, ExplosionReason::Match, 60, false, ExplosionReason::Match);
    piece(0, 1)->destroy(1, ExplosionReason::Match, 60, false, ExplosionReason::Match);   // no goal takes it
    piece(0, 2)->destroy(1, ExplosionReason::Blast, 500, false, ExplosionReason::Match);  // a special
    // 60 + 60 + 500: the scores are added within destroy, before any time passes and whether or
    // not a goal takes the piece.
    EXPECT_EQ(level->_score, 620);
    ASSERT_EQ(services->scores.size(), 3u);
    EXPECT_EQ(services->scores[0].color, CandyColor::Red);
    run(0.2f);
    EXPECT_EQ(red->getParent(), services->flyLayer);
    EXPECT_EQ(board->_pendingDestroyCount, 1);
    // Credit waits for the landing: at 0.2 s the red piece is in flight and the goal still wants
    // 3, by 1.1 s it wants 2.
    EXPECT_EQ(level->targets[0].remaining, 3);
    run(0.9f);
    EXPECT_EQ(level->targets[1].remaining, 1);  // the bomb counted when it went (after its blast), no flight
    EXPECT_EQ(level->targets[0].remaining, 2);
    EXPECT_EQ(board->_pendingDestroyCount, 0);
    EXPECT_EQ(red->getParent(), nullptr);
    // These are red, back after its flight, and green, which had no goal to fly to. The bomb is of
    // another type and is not counted here.
    EXPECT_EQ(SpawnManager::getInstance()->getCandyPool(CandyType::Color).count(), 2);
    EXPECT_EQ(red->pendingDestroyCount, 0);
}

TEST_F(DestroyChainTest, AGoalFlightCarriesThePoolReferenceBackOrGoesWithIt) {
    // Landed, the piece is back in its pool with the one reference of the pool; torn down mid-flight (its
    // screen went), it is freed with its flight and the pool holds nothing of it.
    for (bool tornDown : {false, true}) {
        SCOPED_TRACE(tornDown ? "torn down mid-flight" : "landed");
        build({"R"});
        setGoal(0, TargetType::Red, 3);
        // The test's own reference keeps the piece readable after flight and pool have let go of
        // it; it is the 1 in the expected counts.
        engine::RefPtr<CandySprite> red = piece(0, 0);
        // Read after build has taken the piece, and used as a base because the pool may already
        // hold others. Landing adds !tornDown = 1 to it, the tear-down adds 0.
        const int pooled = SpawnManager::getInstance()->getCandyPool(CandyType::Color).count();
        red->destroy(1, ExplosionReason::Match, 60, false, ExplosionReason::Match);
        run(0.2f);
        ASSERT_EQ(red->getParent(), services->flyLayer);
        if (tornDown) red->removeFromParent();
        run(1.0f);
        // Deferred releases have to be carried out first, or the reference count could still
        // include them.
        engine::ReleasePool::drain();
        EXPECT_EQ(red->getParent(), nullptr);
        EXPECT_EQ(SpawnManager::getInstance()->getCandyPool(CandyType::Color).count(), pooled + !tornDown);
        EXPECT_EQ(red->referenceCount(), tornDown ? 1 : 2);  // this test's, and the pool's when it landed
        EXPECT_EQ(level->targets[0].remaining, tornDown ? 3 : 2);
    }
}

TEST_F(DestroyChainTest, DelayedDestroyOfAReservedPieceOnlyClearsTheMark) {
    build({"R"});
    CandySprite* red = piece(0, 0);
    red->reserved = true;
    // The mark uses up one destroy: this call clears it and books nothing, so the counter stays 0.
    // The identical call further down is carried out.
    red->destroyDelay(0.1f, 1, ExplosionReason::LineSweep, 500, false, ExplosionReason::Match);
    EXPECT_FALSE(red->reserved);
    EXPECT_EQ(red->pendingDestroyCount, 0);
    run(0.2f);
    EXPECT_EQ(piece(0, 0), red);
    red->destroyDelay(0.1f, 1, ExplosionReason::LineSweep, 500, false, ExplosionReason::Match);
    run(0.4f);
    EXPECT_EQ(piece(0, 0), nullptr);
}

TEST_F(DestroyChainTest, AMovingPieceGivesItsPendingDestroyBackAndStays) {
    build({"R"});
    CandySprite* red = piece(0, 0);
    // Set by hand, as if a delayed destroy had been booked before the piece began to move. The
    // count must fall back to 0 even though nothing is destroyed.
    red->pendingDestroyCount = 1;
    red->boardState = CandySprite::kStateMoving;
    red->destroy(1, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    EXPECT_EQ(piece(0, 0), red);
    EXPECT_EQ(red->pendingDestroyCount, 0);
    EXPECT_FALSE(red->destroying);
}

TEST_F(DestroyChainTest, StickySweepRemovesEveryStackedStickyAndLeavesThePiece) {
    build({"R"});
    addTop(0, 0, CandyType::Sticky, 1);
    addTop(0, 0, CandyType::Sticky, 1);
    // One sweep removes both covers within the call and stops there, without passing the hit on to
    // the piece.
    piece(0, 0)->destroy(-1, ExplosionReason::StickySweep, 0, false, ExplosionReason::Match);
    EXPECT_EQ(board->getTopmostCandyGlobal(0, 0), nullptr);
    ASSERT_NE(piece(0, 0), nullptr);
    EXPECT_FALSE(piece(0, 0)->destroying);
}

TEST_F(DestroyChainTest, PlaneTakeOffBreaksApplesOnly) {
    build({"AR"});
    // Both pieces get the same call, so the kind alone decides. The colour piece must end up
    // Settled and not stay in the Destroying state.
    piece(0, 0)->destroy(1, ExplosionReason::PlaneTakeOff, 500, false, ExplosionReason::PlaneTakeOff);
    piece(0, 1)->destroy(1, ExplosionReason::PlaneTakeOff, 500, false, ExplosionReason::PlaneTakeOff);
    run(0.2f);
    EXPECT_EQ(piece(0, 0), nullptr);
    ASSERT_NE(piece(0, 1), nullptr);
    EXPECT_EQ(piece(0, 1)->boardState, CandySprite::kStateSettled);
}

TEST_F(DestroyChainTest, ADetachedPieceIsOnlyRemoved) {
    build({"R"});
    setGoal(0, TargetType::Bomb, 2);
    CandySprite* bomb =
        SpawnManager::getInstance()->spawnCandySprite({CandyType::Bomb, CandyColor::None, 0}, board.get());
    bomb->detached = true;
    // The same position as the red piece on the grid: a destroy that looked up its cell by row and
    // column would take the wrong piece. The bomb goal must stay at 2 as well, as a detached piece
    // earns no credit.
    bomb->row = 0;
    bomb->col = 0;
    services->effectLayer->addChild(bomb);
    bomb->destroy(1, ExplosionReason::Booster, 0, false, ExplosionReason::Match);
    run(0.7f);  // the bomb goes after its 0.625 s blast
    EXPECT_EQ(bomb->getParent(), nullptr);
    EXPECT_NE(piece(0, 0), nullptr);  // the grid is untouched
    EXPECT_EQ(level->targets[0].remaining, 2);
}

}  // namespace
