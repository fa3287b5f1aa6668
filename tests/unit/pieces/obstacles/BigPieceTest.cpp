// The 2x2 pieces: slaves hand their hits to their own master, the pear platter sends one pear per hit to the
// goal and goes after eight, the drop baker counts one step per group, queues hits during a step, throws a
// drop every four steps and goes with its last light.
#include <gtest/gtest.h>

#include "ObstacleFixture.h"
#include "engine/ui/CheckBox.h"
#include "pieces/BigCandySprite.h"
#include "pieces/TravelTargets.h"

namespace {

class BigPiece : public ObstacleFixture {
protected:
    /// A 2x2 piece with its master at (row, col) and its three slaves linked to it.
    template <typename T>
    T* big(int row, int col, CandyType type, int masterParam) {
        auto* master = static_cast<T*>(put(row, col, type, masterParam));
        pro::List<pro::IntVec2> slaves;
        master->getSlavePositions(slaves);
        for (const pro::IntVec2& at : slaves)
            static_cast<BigCandySprite*>(put(at.x, at.y, type, 2))->setMaster(master);
        return master;
    }
    void hit(CandySprite* part, int uid) {
        part->destroyDelay(0, uid, ExplosionReason::LineSweep, 500, false, ExplosionReason::Match);
        frame();
        frame();
    }
    int count(CandyType type) const {
        int n = 0;
        for (int r = 0; r < board->info.rows; ++r)
            for (int c = 0; c < board->info.cols; ++c) n += piece(r, c) && piece(r, c)->kind.type == type;
        return n;
    }
    void TearDown() override {
        ObstacleFixture::TearDown();
        gDropTargetCells.clear();
    }
};

TEST_F(BigPiece, APearPlatterSendsAPearPerHitOnAnyPartToTheGoalAndGoesAfterEight) {
    for (bool withGoal : {true, false}) {
        SCOPED_TRACE(withGoal ? "with a pear goal" : "without a pear goal");
        startOver();
        if (withGoal) setGoal(0, TargetType::PearPlatter, 8);
        make({"RGBR", "G..G", "B..B", "RGBR"});
        auto* platter = big<PearPlatterCandySprite>(1, 1, CandyType::PearPlatter, 1);
        for (int i = 0; i < 7; ++i) {
            hit(piece(1 + i % 2, 1 + i / 2 % 2), nextUid++);
            EXPECT_EQ(platter->_pearsLeft, 7 - i);
            EXPECT_EQ(platter->boardState, CandySprite::kStateSettled);
        }
        EXPECT_EQ(count(CandyType::PearPlatter), 4);
        hit(piece(2, 2), nextUid++);
        EXPECT_EQ(count(CandyType::PearPlatter), 0);
        run(1.5f);
        EXPECT_EQ(board->_pendingDestroyCount, 0);
        if (withGoal) {
            EXPECT_EQ(level->targets[0].remaining, 0);
        }
    }
}

TEST_F(BigPiece, APartAnswersOnlyToItsOwnMasterAndAnUnlinkedSlaveIgnoresTheHit) {
    make({"....", "...."});
    auto* master = big<DropbakerCandySprite>(0, 0, CandyType::Dropbaker, 1);
    auto* stranger = static_cast<BigCandySprite*>(put(0, 2, CandyType::PearPlatter, 2));  // never linked
    pro::List<BigCandySprite*> slaves;
    EXPECT_EQ(master->getSlaves(slaves), 3);
    static_cast<BigCandySprite*>(piece(1, 1))->setMaster(nullptr);
    slaves.clear();
    EXPECT_EQ(master->getSlaves(slaves), 2);
    hit(stranger, nextUid++);
    EXPECT_EQ(piece(0, 2), stranger);
    EXPECT_EQ(stranger->pendingDestroyCount, 0);
    EXPECT_EQ(stranger->boardState, CandySprite::kStateSettled);
}

TEST_F(BigPiece, ADropBakerCountsOneStepPerGroupAndRunsAQueuedHitRightAfterItsStep) {
    make({"RGBR", "G..G", "B..B", "RGBR"});
    auto* baker = big<DropbakerCandySprite>(1, 1, CandyType::Dropbaker, 1);
    const int sweepUid = nextUid++;
    hit(piece(1, 1), sweepUid);
    hit(piece(2, 1), sweepUid);  // the same sweep through a second part
    EXPECT_EQ(baker->_steps, 1);
    hit(piece(2, 2), nextUid++);  // during the step animation
    EXPECT_EQ(baker->_queuedHits, 1);
    EXPECT_EQ(layer->travelCount, 1);
    run(1.1f);  // two step animations of 0.5 s
    EXPECT_EQ(baker->_steps, 2);
    EXPECT_EQ(baker->_queuedHits, 0);
    EXPECT_EQ(layer->travelCount, 0);
    EXPECT_EQ(baker->boardState, CandySprite::kStateSettled);
    EXPECT_EQ(soundsPlayed(), (std::vector<int>{80, 81}));
}

TEST_F(BigPiece, ATwoLightBakerThrowsADropEveryFourStepsAndGoesWithItsLastLight) {
    make({"RGBR", "G..G", "B..B", "RGBR"});
    auto* baker = big<DropbakerCandySprite>(1, 1, CandyType::Dropbaker, 5);
    ASSERT_EQ(baker->_lights, 2);
    auto* led2 = dynamic_cast<engine::CheckBox*>(baker->_led2);
    for (int i = 0; i < 4; ++i) {
        hit(baker, nextUid++);
        run(0.6f);
    }
    run(1);  // the drop's flight
    EXPECT_EQ(baker->_lights, 1);
    if (led2) {
        EXPECT_FALSE(led2->isSelected());
    }
    EXPECT_EQ(count(CandyType::Drop), 1);
    EXPECT_EQ(count(CandyType::Dropbaker), 4);
    for (int i = 0; i < 4; ++i) {
        hit(baker, nextUid++);
        run(0.6f);
    }
    run(1);
    EXPECT_EQ(count(CandyType::Drop), 2);
    EXPECT_EQ(count(CandyType::Dropbaker), 0);
    EXPECT_EQ(layer->travelCount, 0);
    EXPECT_TRUE(gDropTargetCells.empty());
    for (int c = 0; c < 4; ++c) {  // thrown onto the top row, the first with free cells
        if (piece(0, c)) {
            EXPECT_TRUE(piece(0, c)->kind.type == CandyType::Drop ||
                        piece(0, c)->kind.type == CandyType::Color);
        }
    }
    EXPECT_EQ(soundCount(84), 1);
}

TEST_F(BigPiece, ADropLandsOnWhateverStandsInItsCellAndNoCellMeansNoThrow) {
    make({"R#", "##"});
    auto* baker = static_cast<DropbakerCandySprite*>(put(1, 1, CandyType::Dropbaker, 1));
    baker->generateDrop();
    EXPECT_EQ(layer->travelCount, 1);
    put(0, 0, CandyType::Color, 0, CandyColor::Green);  // moved in meanwhile
    run(1);
    ASSERT_NE(piece(0, 0), nullptr);
    EXPECT_EQ(piece(0, 0)->kind.type, CandyType::Drop);
    EXPECT_EQ(layer->travelCount, 0);
    gDropTargetCells.add({0, 0});
    baker->generateDrop();  // the only free cell is taken
    EXPECT_EQ(layer->travelCount, 0);
}

TEST_F(BigPiece, ADropTornDownInFlightIsFreedWithItsFlightAndGivesUpItsCell) {
    make({".#", "##"});
    auto* baker = static_cast<DropbakerCandySprite*>(put(1, 1, CandyType::Dropbaker, 1));
    baker->generateDrop();
    engine::RefPtr<CandySprite> drop;
    for (engine::Node* node : layer->effectLayer->getChildren()) {
        if (auto* thrown = dynamic_cast<CandySprite*>(node)) drop = thrown;
    }
    ASSERT_TRUE(drop);
    ASSERT_EQ(gDropTargetCells.count(), 1);
    run(0.3f);
    drop->removeFromParent();  // as when the level's scene goes: the flight stops
    engine::ReleasePool::drain();
    EXPECT_EQ(drop->referenceCount(), 1);  // this test's only: no pool reference is left behind
    EXPECT_TRUE(gDropTargetCells.empty());
    EXPECT_EQ(piece(0, 0), nullptr);
}

}  // namespace
