// Shutter chains: every hit goes to the tail, a match group rolls the chain by one shutter, hits during a
// roll wait their turn, the last shutter rolls into its box, and a shutter of no chain rolls alone.
#include <gtest/gtest.h>

#include "ObstacleFixture.h"
#include "pieces/LayerCandySprites.h"

namespace {

class Shutter : public ObstacleFixture {
protected:
    /// A chain of shutters down column 0 from row 0, with its box on the first cell.
    std::vector<ShutterCandySprite*> chain(int length) {
        std::vector<ShutterCandySprite*> shutters;
        for (int r = 0; r < length; ++r)
            shutters.push_back(static_cast<ShutterCandySprite*>(cover(r, 0, CandyType::Shutter, 1)));
        box = engine::Node::create();
        box->setName("shutter_box");
        sceneRoot()->addChild(box);
        cell(0, 0)->addNode(box);
        ShutterCandySprite* tail = shutters.back();
        for (ShutterCandySprite* shutter : shutters) shutter->setTail(tail);
        for (ShutterCandySprite* shutter : shutters) tail->_chain.add(shutter);
        return shutters;
    }
    int shuttersOnBoard() const {
        int n = 0;
        for (int r = 0; r < board->info.rows; ++r)
            n += board->getTopCandyGlobal(r, 0, CandyType::Shutter) != nullptr;
        return n;
    }
    engine::Node* box = nullptr;
};

TEST_F(Shutter, OneMatchGroupRollsTheChainByOneShutterAndASecondWaitsForTheRollToEnd) {
    make({"RG", "GB", "BR", "RG"});
    std::vector<ShutterCandySprite*> shutters = chain(3);
    const int group = nextUid++;
    for (ShutterCandySprite* shutter : shutters)
        shutter->destroy(group, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    EXPECT_EQ(layer->travelCount, 1);
    shutters[1]->destroy(nextUid++, ExplosionReason::Match, 0, false,
                         ExplosionReason::Match);  // during the roll
    EXPECT_EQ(shutters[2]->_queuedRolls, 1);
    run(0.55f);
    EXPECT_EQ(shuttersOnBoard(), 2);
    EXPECT_EQ(locks(2, 0), (CellLocks{0, 0, 0, 0}));  // the lowest cell is free
    EXPECT_EQ(locks(0, 0), (CellLocks{1, 1, 1, 1}));
    EXPECT_EQ(board->getTopCandyGlobal(0, 0, CandyType::Shutter), shutters[1]);  // moved up one cell
    EXPECT_EQ(board->getTopCandyGlobal(1, 0, CandyType::Shutter), shutters[2]);
    run(0.6f);  // the queued roll, one frame after the first ended
    EXPECT_EQ(shuttersOnBoard(), 1);
    EXPECT_EQ(locks(1, 0), (CellLocks{0, 0, 0, 0}));
    // the last one rolls into the box, which leaves the cell
    shutters[2]->destroy(-1, ExplosionReason::Booster, 0, false, ExplosionReason::Match);
    run(1);
    EXPECT_EQ(shuttersOnBoard(), 0);
    EXPECT_EQ(cell(0, 0)->findNode("shutter_box"), nullptr);
    EXPECT_EQ(locks(0, 0), (CellLocks{0, 0, 0, 0}));
    EXPECT_EQ(layer->travelCount, 0);
    EXPECT_EQ(soundsPlayed(), (std::vector<int>{73, 73, 74}));
}

TEST_F(Shutter, HitsWithoutAGroupAreNeverMergedAndAChainlessShutterRollsAlone) {
    make({"RG", "GB", "BR"});
    std::vector<ShutterCandySprite*> shutters = chain(2);
    auto* alone = static_cast<ShutterCandySprite*>(cover(2, 1, CandyType::Shutter, 1));
    shutters[0]->destroy(-1, ExplosionReason::Booster, 0, false, ExplosionReason::Match);
    shutters[0]->destroy(-1, ExplosionReason::Booster, 0, false, ExplosionReason::Match);
    alone->destroy(nextUid++, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    run(2);
    EXPECT_EQ(shuttersOnBoard(), 0);
    EXPECT_EQ(board->getTopmostCandyGlobal(2, 1), nullptr);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(locks(r, 0), (CellLocks{0, 0, 0, 0})) << r;
    EXPECT_EQ(locks(2, 1), (CellLocks{0, 0, 0, 0}));
    EXPECT_EQ(layer->travelCount, 0);
}

TEST_F(Shutter, APieceUnderAShutterIsKeptAndANeighbourMatchRollsTheChain) {
    make({"RG", "GB"});
    chain(1);
    CandySprite* under = piece(0, 0);
    piece(0, 1)->destroy(nextUid++, ExplosionReason::Match, 0, false, ExplosionReason::Match);
    run(1);
    EXPECT_EQ(piece(0, 0), under);
    EXPECT_EQ(shuttersOnBoard(), 0);
}

}  // namespace
