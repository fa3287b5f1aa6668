// Spawn pools: pieces taken, returned, reused and reset; growth by 16; the piece classes and their rules;
// pooled effects that return at the end of their timeline; score labels.
#include <gtest/gtest.h>

#include <utility>

#include "BoardFixture.h"
#include "engine/scene/Label.h"
#include "match/BoardGeometry.h"
#include "pieces/BigCandySprite.h"
#include "pieces/ColorCandySprite.h"
#include "pieces/SpecialCandySprites.h"

namespace {

using SpawnManagerTest = BoardFixture;

// The tests drive the one SpawnManager and follow what passes between a pool and its taker by pool
// counts, reference counts and pointer identity. Pieces and score labels come back through
// explicit return calls, while an effect returns by itself once run() has carried its timeline to
// the end. The pools belong to the manager and not to a test, so the exact counts expected here
// need pools that start empty. Wherever a reference count is checked after a node leaves its
// parent, the release pool is drained first.
TEST_F(SpawnManagerTest, PiecesAreTakenReturnedAndReusedAsNew) {
    SpawnManager& pools = *SpawnManager::getInstance();
    // The pool is chosen by type and not by colour, which is why the red piece returned below can
    // come back as a yellow one.
    auto reds = [&pools] { return pools.getCandyPool(CandyType::Color).count(); };
    EXPECT_EQ(reds(), 0);
    CandySprite* p = pools.spawnCandySprite({CandyType::Color, CandyColor::Red, 0}, nullptr);
    ASSERT_NE(p, nullptr);
    // References still waiting in the release pool would raise the count, so they are dropped
    // before it is read.
    engine::ReleasePool::drain();
    EXPECT_EQ(p->referenceCount(), 1);  // the manager's reference travels with it
    // These four changes give the piece a used state that differs from a new one; the checks after
    // the second spawn would prove nothing if the values were already the defaults.
    p->setRotation(30);
    p->setVisible(false);
    p->destroying = true;
    p->pendingDestroyCount = 3;
    pools.returnCandySprite(p);
    EXPECT_EQ(reds(), 1);
    EXPECT_EQ(p->referenceCount(), 1);  // the same reference, in the pool now
    // The pool holds exactly one piece, so this spawn has to take it: the pointer is the same and
    // the count falls from 1 back to 0.
    CandySprite* again = pools.spawnCandySprite({CandyType::Color, CandyColor::Yellow, 0}, nullptr);
    EXPECT_EQ(again, p);
    EXPECT_EQ(reds(), 0);
    EXPECT_EQ(again->getRotation(), 0);
    EXPECT_TRUE(again->isVisible());
    EXPECT_FALSE(again->destroying);
    EXPECT_EQ(again->pendingDestroyCount, 0);
    EXPECT_EQ(again->kind.color, CandyColor::Yellow);
    // The single reference went to the taker with the spawn, so the test hands the piece back
    // instead of leaving it outstanding.
    pools.returnCandySprite(again);
}

TEST_F(SpawnManagerTest, PoolsGrowBySixteen) {
    SpawnManager& pools = *SpawnManager::getInstance();
    std::vector<CandySprite*> taken;
    // All 65 pieces are out at the same time. Returning each before the next spawn would hand out
    // one piece again and again, and the pool would never hold more than 1.
    for (int i = 0; i < 65; ++i)
        taken.push_back(pools.spawnCandySprite({CandyType::Apple, CandyColor::None, 0}, nullptr));
    auto apples = [&pools] { return pools.getCandyPool(CandyType::Apple); };
    EXPECT_EQ(apples().capacity(), 64);
    for (int i = 0; i < 64; ++i) pools.returnCandySprite(taken[i]);
    EXPECT_EQ(apples().capacity(), 64);
    // The 65th return finds all 64 places filled, so the capacity takes one step of 16, from 64 to
    // 80, and does not double to 128.
    pools.returnCandySprite(taken[64]);
    EXPECT_EQ(apples().capacity(), 80);
    EXPECT_EQ(apples().count(), 65);
}

TEST_F(SpawnManagerTest, EveryTypeBuildsItsClassWithItsRules) {
    // explodable, singly, movable, byNeighbor(match), byNeighbor(line sweep), effective, conveyable,
    // linear-blockable, bottom-coverable
    struct Case {
        CandyType type;
        // Nine characters, one per query in the order of the array built below. For Color,
        // "y.y..yy.." reads as explodable, movable, effective to neighbours and conveyable, and no
        // to the other five.
        const char* rules;
    };
    // In this table Drop and Grass alone are not explodable, and Blocker alone is
    // linear-blockable. A change to a class's rule must be matched in its row.
    const Case cases[] = {
        {CandyType::Color, "y.y..yy.."},      {CandyType::Vertical, "yyy...y.."},
        {CandyType::Horizontal, "yyy...y.."}, {CandyType::Bomb, "yyy...y.."},
        {CandyType::Timebomb, "y.y..yy.."},   {CandyType::Plane, "yyy...y.."},
        {CandyType::Rainbow, "y.y...y.."},    {CandyType::Carpetroll, "y.yy....."},
        {CandyType::Drop, "..y...y.."},       {CandyType::Apple, "y..yy...."},
        {CandyType::Sculpture, "y........"},  {CandyType::Paperbox, "y..y....."},
        {CandyType::Blocker, "y.yy...y."},    {CandyType::Nut, "y.y......"},
        {CandyType::Bubble, "y..yy...."},     {CandyType::Giftbox, "y..y....."},
        {CandyType::Ribbon, "y..y....."},     {CandyType::PearPlatter, "y..y....."},
        {CandyType::Dropbaker, "y..y....."},  {CandyType::Grass, "........."},
        {CandyType::Oil, "y........"},        {CandyType::Marble, "y........"},
        {CandyType::Frozen, "y.y.....y"},     {CandyType::Sticky, "y..yy...y"},
        {CandyType::Tied, "y........"},       {CandyType::Shutter, "y..y....y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The piece is created on the class without going through a pool, so a RefPtr holds it for
        // one round and nothing is returned.
        engine::RefPtr<CandySprite> p(SpawnManager::createCandySprite(c.type));
        ASSERT_NE(p.get(), nullptr);
        const bool rules[9] = {p->isExplodable(),
                               p->isSinglyExplodable(),
                               p->isMovable(),
                               p->isExplodableByNeighbor(ExplosionReason::Match),
                               p->isExplodableByNeighbor(ExplosionReason::LineSweep),
                               p->isEffectiveToNeighbors(),
                               p->isConveyable(),
                               p->isLinearBlockable(),
                               p->isBottomCoverable()};
        std::string got;
        // Joining the answers into one string makes a failed comparison show all nine at once
        // beside the expected row.
        for (bool rule : rules) got += rule ? 'y' : '.';
        EXPECT_EQ(got, c.rules);
    }
    // Numbers with no piece class, and None, give a null pointer instead of a default piece, so
    // callers with an unchecked type must test the result.
    EXPECT_EQ(SpawnManager::createCandySprite(static_cast<CandyType>(5)), nullptr);
    EXPECT_EQ(SpawnManager::createCandySprite(static_cast<CandyType>(28)), nullptr);
    EXPECT_EQ(SpawnManager::createCandySprite(CandyType::None), nullptr);
}

// A big piece is four separate pieces, one per cell of a 2x2 square. The master at (0, 0) is
// placed first because each of the others is then linked to it with setMaster, and getSlaves finds
// them through that link.
TEST_F(SpawnManagerTest, BigPiecesKnowTheirMasterAndSlaves) {
    build({"..", ".."});
    CandySprite* master =
        services->addNewCandy(0, 0, {CandyType::Dropbaker, CandyColor::None, 5}, board.get());
    auto* big = dynamic_cast<DropbakerCandySprite*>(master);
    ASSERT_NE(big, nullptr);
    for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {1, 1}}) {
        auto* slave = dynamic_cast<BigCandySprite*>(
            services->addNewCandy(r, c, {CandyType::Dropbaker, CandyColor::None, 2}, board.get()));
        ASSERT_NE(slave, nullptr);
        slave->setMaster(big);
    }
    EXPECT_TRUE(big->isMaster());
    // The master was placed with parameter 5, which gives two lights; that is why the second lamp
    // must exist and be visible at the end.
    EXPECT_EQ(big->_lights, 2);
    // Half a cell on each axis is the distance from the centre of one cell to the centre of the
    // 2x2 square. The slaves have no image and keep an offset of 0.
    EXPECT_EQ(big->getCenterOffset(), engine::Vec2(0.5f, 0.5f));
    pro::List<BigCandySprite*> slaves;
    EXPECT_EQ(big->getSlaves(slaves), 3);
    for (BigCandySprite* slave : slaves) {
        ASSERT_NE(slave, nullptr);
        EXPECT_FALSE(slave->isMaster());
        EXPECT_EQ(slave->image, nullptr);
        EXPECT_EQ(slave->getCenterOffset(), engine::Vec2(0, 0));
    }
    ASSERT_NE(big->_led2, nullptr);
    EXPECT_TRUE(big->_led2->isVisible());
}

TEST_F(SpawnManagerTest, EffectsReturnToTheirPoolAtTheEndOfTheirTimeline) {
    SpawnManager& pools = *SpawnManager::getInstance();
    struct Case {
        EffectType type;
        const char* animation;
        float seconds;  // how long the effect plays
    };
    // Each length is pinned to within 0.05 s on either side. The first is 0.3928571 + 0.12, about
    // 0.513 s, so the node must still be playing at 0.463 s and be back in its pool at 0.563 s.
    const Case cases[] = {
        {EffectType::HoriRight, "go2", 0.3928571f + 0.06f * 2},
        {EffectType::HoriRight, "no such animation", 1.1f},  // the whole timeline: 9 cells and a fade
        {EffectType::Bomb, "", 0.625f},
        {EffectType::BombLinear, "", 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        // The callback writes to this local by reference, so it has to fire within the same round.
        // It records whether the node still had a parent, which shows that the callback runs
        // before the node is detached.
        bool sawParent = false;
        engine::Node* node = pools.spawnEffect(
            c.type, c.animation, [&](engine::Node* n) { sawParent = n->getParent() != nullptr; });
        ASSERT_NE(node, nullptr);
        const int before = pools.getEffectPool(c.type).count();  // the node is out of its pool now
        services->effectLayer->addChild(node);
        run(c.seconds - 0.05f);
        EXPECT_FALSE(sawParent);
        EXPECT_EQ(node->getParent(), services->effectLayer);
        run(0.1f);
        EXPECT_TRUE(sawParent);
        EXPECT_EQ(node->getParent(), nullptr);
        // This stops the test on failure because the next line reads the pool at index before,
        // which exists only if the node was added.
        ASSERT_EQ(pools.getEffectPool(c.type).count(), before + 1);
        EXPECT_EQ(pools.getEffectPool(c.type)[before], node);  // reused by the next spawn
    }
    engine::Node* quiet = pools.spawnEffect(EffectType::Plane, "", nullptr);  // no callback: still pooled
    services->effectLayer->addChild(quiet);
    run(1.1f);  // the plane's take-off lasts 1 s
    EXPECT_EQ(quiet->getParent(), nullptr);
    EXPECT_EQ(pools.getEffectPool(EffectType::Plane).count(), 1);
    // A number with no effect gives a null pointer, and returnEffect must accept null without
    // crashing.
    EXPECT_FALSE(pools.spawnEffect(static_cast<EffectType>(6)));
    pools.returnEffect(nullptr);
}

TEST_F(SpawnManagerTest, ScoreLabelsAreReusedAtFullOpacityWithNewTextAndTint) {
    SpawnManager& pools = *SpawnManager::getInstance();
    engine::RefPtr<engine::Label> label = pools.spawnScoreLabel(500, CandyColor::Red);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "500");
    EXPECT_EQ(label->getColor(), engine::Color3B::RED);
    label->setOpacity(0);
    // The raw pointer is kept for the identity check below, since the move on the next line gives
    // away the reference held in label.
    engine::Label* first = label.get();
    pools.returnScoreLabel(std::move(label));
    engine::RefPtr<engine::Label> again = pools.spawnScoreLabel(1234567, CandyColor::Cyan);
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(again->getString(), "1,234,567");
    EXPECT_EQ(again->getOpacity(), 255);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(again->getColor(), (engine::Color3B{0, 255, 255}));
    pools.returnScoreLabel(std::move(again));
    // A colour value outside the known ones falls back to white.
    engine::RefPtr<engine::Label> odd = pools.spawnScoreLabel(10, static_cast<CandyColor>(12));
    EXPECT_EQ(odd->getColor(), engine::Color3B::WHITE);
    pools.returnScoreLabel(std::move(odd));
}

TEST_F(SpawnManagerTest, TheScoreLabelsOfNeighbouringCellsReadApart) {
    SpawnManager& pools = *SpawnManager::getInstance();
    const float cell = gMatchDefCellSize.width;
    struct Case {
        int left, right;
    };
    // The pairs cover two different numbers, two equal ones and a longer text, as 1500 is shown
    // with a thousands separator.
    for (const Case& c : {Case{510, 760}, Case{500, 500}, Case{1500, 1500}}) {
        engine::RefPtr<engine::Label> left = pools.spawnScoreLabel(c.left, CandyColor::Red);
        engine::RefPtr<engine::Label> right = pools.spawnScoreLabel(c.right, CandyColor::Blue);
        left->setPosition(0, 0);
        right->setPosition(cell, 0);  // the centre of the next cell
        const engine::Rect a = left->getBoundingBox();
        const engine::Rect b = right->getBoundingBox();
        // Empty boxes from a missing font would pass the gap and width checks below, so the test
        // stops here.
        ASSERT_GT(a.size.width, 0) << "the score font did not load";
        // For two equal texts the boxes start exactly one cell apart, so this asks for a text
        // width of at most the cell width minus 8.
        EXPECT_LE(a.getMaxX() + 8, b.getMinX()) << c.left << " and " << c.right << " run together";
        EXPECT_LE(a.size.width, cell) << c.left;
        // The height limit works against the width limits: the text cannot be made to fit by
        // shrinking it below 24.
        EXPECT_GE(a.size.height, 24) << "too small to read";
        pools.returnScoreLabel(std::move(left));
        pools.returnScoreLabel(std::move(right));
    }
}

TEST_F(SpawnManagerTest, AnEffectCleanedUpBeforeItsEndIsFreedWithItsTimeline) {
    SpawnManager& pools = *SpawnManager::getInstance();
    bool ended = false;
    // The test's own reference keeps the node alive after it leaves its parent, so its count can
    // still be read.
    engine::RefPtr<engine::Node> node(
        pools.spawnEffect(EffectType::Bomb, "", [&](engine::Node*) { ended = true; }));
    ASSERT_TRUE(node);
    services->effectLayer->addChild(node.get());
    run(0.2f);                 // the blast lasts 0.625 s
    node->removeFromParent();  // as when the level's scene goes: its timeline stops
    engine::ReleasePool::drain();
    EXPECT_FALSE(ended);
    EXPECT_EQ(node->referenceCount(), 1);  // this test's only: no pool reference is left behind
    // An effect cut short at 0.2 s is not put back in its pool, and its callback stays silent.
    EXPECT_EQ(pools.getEffectPool(EffectType::Bomb).count(), 0);
}

TEST_F(SpawnManagerTest, PreloadFillsTheSpecialAndEffectPools) {
    SpawnManager& pools = *SpawnManager::getInstance();
    pools.preloadResources();
    EXPECT_EQ(pools.getCandyPool(CandyType::Horizontal).count(), 20);
    EXPECT_EQ(pools.getCandyPool(CandyType::Bomb).count(), 20);
    // Preloading leaves plain colour pieces out; their pool fills only as pieces are returned.
    EXPECT_EQ(pools.getCandyPool(CandyType::Color).count(), 0);
    EXPECT_EQ(pools.getEffectPool(EffectType::HoriRight).count(), 40);
    EXPECT_EQ(pools.getEffectPool(EffectType::BombLinear).count(), 1);
    pools.clear();
    EXPECT_EQ(pools.getCandyPool(CandyType::Bomb).count(), 0);
}

}  // namespace
