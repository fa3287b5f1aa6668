// Planes: the take-off hits the four sides and only what yields on the diagonals, the flying plane picks the
// cell the goals want most and lands there, flights last 1 to 2 s by their length, double planes and the big
// plane send their planes to different cells, a carried line or bomb goes off where the plane lands, and a
// plane with nowhere to go returns to its pool; a plane torn down mid-air is freed.
#include <gtest/gtest.h>

#include "SpecialsFixture.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace {

using PlaneTest = SpecialsFixture;

// Seconds from setting a plane off to its take-off hit. The flying plane is launched at the same
// moment, so the later waits in these tests are reckoned from here.
constexpr float kTakeOff = 1.0f;

// The plane sits in the middle so that it has all eight neighbours. The apple stands for the
// diagonals that yield, the blue in the last corner for those that stay.
TEST_F(PlaneTest, TakeOffHitsTheSidesAndWhatYieldsOnTheDiagonals) {
    buildBoard({"AYG", "BFR", "GYB"});
    CandySprite* apple = piece(0, 0);  // diagonal: an apple yields
    CandySprite* plainCorner = piece(2, 2);
    std::vector<CandySprite*> sides = piecesAt({{0, 1}, {1, 0}, {2, 1}, {1, 2}});
    std::vector<CandySprite*> watched = sides;
    watched.push_back(apple);
    setOff(piece(1, 1));
    auto times = destroyTimes(watched, 1.2f);
    // A side that was never hit has no entry in the map; times[side] then adds one holding 0,
    // which fails the lower bound of 1.0 s.
    for (CandySprite* side : sides) expectAt(times[side], kTakeOff);
    expectAt(times[apple], kTakeOff);
    EXPECT_EQ(piece(2, 2), plainCorner);
    EXPECT_FALSE(plainCorner->destroying || plainCorner->boardState == CandySprite::kStateDestroying);
    EXPECT_EQ(piece(1, 1), nullptr);      // the plane piece went after its 1 s
    EXPECT_EQ(services->travelCount, 1);  // the flying plane is on its way
    // The clock stands at 1.2 s and the flight began at about 1 s, so 2.5 s more outlasts the
    // longest flight, 2 s, and leaves time for the landing hit.
    runFor(2.5f);
    expectCountersBackToZero();
}

TEST_F(PlaneTest, TheFlyingPlaneLandsOnTheCellTheGoalsWantMost) {
    buildBoard({"RRRRR", "RGBYR", "RYBGR", "RBYGR", "FRRRR"});
    setGoal(0, TargetType::Red, 20);
    CandySprite* iced = piece(0, 4);  // a red under ice weighs 1.2, a plain red 1.0
    addTop(0, 4, CandyType::Frozen, 1);
    setOff(piece(4, 0));
    // A flight takes at least 1 s, so this soon after the launch the target is still listed as
    // taken and the travel is still counted.
    runFor(kTakeOff + 0.1f);
    ASSERT_EQ(gPlaneTargets.count(), 1);
    EXPECT_EQ(gPlaneTargets[0], pro::IntVec2(0, 4));
    EXPECT_EQ(services->travelCount, 1);
    runFor(2.2f);
    EXPECT_EQ(board->getTopmostCandyGlobal(0, 4), nullptr);  // the ice took the hit
    EXPECT_EQ(piece(0, 4), iced);
    EXPECT_EQ(effects->shownOf("effects/explode_by_plane.csb").size(), 1u);
    EXPECT_EQ(effects->shownOf("effects/explode_by_plane.csb")[0].position, services->getCellPosition(0, 4));
    expectCountersBackToZero();
}

TEST_F(PlaneTest, AFlightLastsByItsLengthBetweenOneAndTwoSeconds) {
    buildBoard({"R"});
    struct Case {
        float cells;
        float seconds;
    };
    // Time grows with length, 1.6 s for 12.04 cells, and is held between 1 and 2 s: 7.5 cells give
    // 0.997 s, raised to 1; 12 give 1.594 s; 15 give 1.993 s; 16 give 2.126 s, cut to 2.
    for (const Case& c : {Case{2, 1.0f}, Case{7.5f, 1.0f}, Case{12, 12 / 12.0415945f * 1.6f},
                          Case{15, 1.993f}, Case{16, 2.0f}, Case{40, 2.0f}}) {
        SCOPED_TRACE(c.cells);
        engine::Node* plane = engine::Node::create();
        plane->setRotation(30);
        engine::FiniteTimeAction* flight =
            PlaneCandySprite::makeFlyAnimation(plane, {c.cells * 75, 0}, board.get());
        ASSERT_NE(flight, nullptr);
        EXPECT_NEAR(flight->getDuration(), c.seconds, 0.001f);
    }
}

TEST_F(PlaneTest, TheFlightEndsExactlyOnTheTarget) {
    buildBoard({"R"});
    engine::Node* plane = engine::Node::create();
    services->effectLayer->addChild(plane);
    plane->setPosition({0, 0});
    // The path is about 335 units, or 4.5 cells of 75, so the flight takes the shortest time, 1 s.
    // The 1.1 s run passes its end even though an action's first frame gives it no time.
    plane->runAction(PlaneCandySprite::makeFlyAnimation(plane, {300, -150}, board.get()));
    runFor(1.1f);
    EXPECT_NEAR(plane->getPosition().x, 300, 0.01f);
    EXPECT_NEAR(plane->getPosition().y, -150, 0.01f);
}

TEST_F(PlaneTest, DoublePlanesAndTheBigPlaneSendTheirPlanesToDifferentCells) {
    struct Case {
        const char* name;
        CandyFunction function;
        bool doublePlanes;
        float launched;
        int planes;
    };
    // The launched time lies just after the planes leave and before any can land: a single plane
    // leaves after 1 s, the big plane's are up by 0.55 s. Double planes turn 1 into 2 and 3 into
    // 6.
    const Case cases[] = {
        {"plane", CandyFunction::Own, false, 1.05f, 1},
        {"double plane", CandyFunction::Own, true, 1.05f, 2},
        {"big plane", CandyFunction::TwoPlanes, false, 0.55f, 3},
        {"double big plane", CandyFunction::TwoPlanes, true, 0.55f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest sets the fixture up once per test, so each case repeats it by hand to put the
        // clock back to 0 and empty the list of taken cells.
        TearDown();
        SetUp();
        buildBoard(plainRows(6, 6));
        level->_doublePlanes = c.doublePlanes;
        setOff(place(5, 5, CandyType::Plane), c.function);
        runFor(c.launched);
        EXPECT_EQ(services->travelCount, c.planes);
        ASSERT_EQ(gPlaneTargets.count(), c.planes);
        // Compares each pair once, 15 pairs for six planes; two equal entries would mean that two
        // planes chose the same cell.
        for (int i = 0; i < c.planes; ++i) {
            for (int k = i + 1; k < c.planes; ++k) EXPECT_FALSE(gPlaneTargets[i] == gPlaneTargets[k]);
        }
        runFor(2.5f);
        EXPECT_EQ(effects->shownOf("effects/explode_by_plane.csb").size(), std::size_t(c.planes));
        expectCountersBackToZero();
    }
}

TEST_F(PlaneTest, ACarriedLineOrBombGoesOffWhereThePlaneLands) {
    struct Case {
        const char* name;
        CandyType partner;
        CandyFunction function;
        const char* picture;
        // Along column 4, along row 2, or within the bomb's reach. None of these cells touches the
        // plane's start at (4, 0), so the take-off hit can't be what clears them.
        std::vector<std::pair<int, int>> hitBeside;  // around the target (2, 4)
    };
    const Case cases[] = {
        {"vertical line",
         CandyType::Vertical,
         CandyFunction::WithVertical,
         "images/game/effect/plane_flying_line.png",
         {{0, 4}, {4, 4}}},
        {"horizontal line",
         CandyType::Horizontal,
         CandyFunction::WithHorizontal,
         "images/game/effect/plane_flying_line.png",
         {{2, 0}, {2, 2}}},
        {"bomb",
         CandyType::Bomb,
         CandyFunction::WithBomb,
         "images/game/effect/plane_flying_bomb.png",
         {{0, 4}, {3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        buildBoard(plainRows(5, 5));
        setGoal(0, TargetType::Sculpture, 1);
        place(2, 4, CandyType::Sculpture, CandyColor::None, 1);  // the only cell the goal wants
        CandySprite* plane = place(4, 0, CandyType::Plane);
        CandySprite* partner = place(4, 1, c.partner);
        std::vector<CandySprite*> beside = piecesAt(c.hitBeside);
        setOffPair(plane, partner, c.function);
        // At 1.2 s the plane has taken off and can't land before about 2 s, so its node is still
        // in the effect layer.
        runFor(kTakeOff + 0.2f);
        // The flying plane shows the carried effect's picture.
        auto* flying = dynamic_cast<engine::Sprite*>(services->effectLayer->findByName("body"));
        ASSERT_NE(flying, nullptr);
        EXPECT_EQ(flying->getSpriteFrame(),
                  engine::SpriteFrameCache::instance().getSpriteFrameByName(c.picture));
        runFor(3.0f);
        for (CandySprite* p : beside) EXPECT_TRUE(p->getParent() == nullptr || p->destroying);
        // One sculpture was asked for, so 0 left shows that the hit reached (2, 4).
        EXPECT_EQ(level->targets[0].remaining, 0);
        expectCountersBackToZero();
    }
}

TEST_F(PlaneTest, TheGrassPicturesShowWhenThePlaneCarriesGrass) {
    struct Case {
        CandyFunction function;
        bool onGrass;
        const char* picture;
    };
    // Three loads (none, line, bomb), each without and with grass, give six pictures; the line is
    // tried once in each direction.
    const Case cases[] = {
        {CandyFunction::Own, false, "images/game/effect/plane_flying_normal.png"},
        {CandyFunction::Own, true, "images/game/effect/plane_flying_grass.png"},
        {CandyFunction::WithHorizontal, false, "images/game/effect/plane_flying_line.png"},
        {CandyFunction::WithVertical, true, "images/game/effect/plane_flying_linegrass.png"},
        {CandyFunction::WithBomb, false, "images/game/effect/plane_flying_bomb.png"},
        {CandyFunction::WithBomb, true, "images/game/effect/plane_flying_bombgrass.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        engine::RefPtr<engine::Node> plane(PlaneCandySprite::prepareFlyingPlane(c.function, c.onGrass));
        ASSERT_NE(plane.get(), nullptr);
        auto* body = plane->findByName<engine::Sprite>("body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getSpriteFrame(),
                  engine::SpriteFrameCache::instance().getSpriteFrameByName(c.picture));
        SpawnManager::getInstance()->returnEffect(plane);
    }
}

// Both conditions are needed: the search falls back on a destroyable piece even in a taken cell,
// so only drops leave it with nothing.
TEST_F(PlaneTest, APlaneWithNowhereToGoReturnsToItsPoolAndLeavesTheTargetsAlone) {
    buildBoard({"DD"});  // drops cannot be destroyed, and both cells are taken
    gPlaneTargets.add({0, 0});
    gPlaneTargets.add({0, 1});
    EXPECT_EQ(PlaneCandySprite::findTarget(board.get(), false), nullptr);
    SpawnManager& pools = *SpawnManager::getInstance();
    engine::RefPtr<engine::Node> plane = PlaneCandySprite::prepareFlyingPlane(CandyFunction::Own, false);
    ASSERT_TRUE(plane);
    services->showEffect(plane.get(), {0, 0}, 0, 1, nullptr, 0);
    // Counted after the plane was prepared, so that taking it from the pool can't disturb the sum;
    // its return must add exactly one.
    const int pooled = pools.getEffectPool(EffectType::PlaneFlying).count();
    PlaneCandySprite::flyToHitTarget(plane, board.get(), 1, CandyFunction::Own, false);
    EXPECT_EQ(plane->getParent(), nullptr);
    EXPECT_EQ(pools.getEffectPool(EffectType::PlaneFlying).count(), pooled + 1);
    EXPECT_EQ(services->travelCount, 0);
    // These entries stand for other planes' targets, so a plane that gives up must not remove or
    // reorder them.
    ASSERT_EQ(gPlaneTargets.count(), 2);
    EXPECT_EQ(gPlaneTargets[0], pro::IntVec2(0, 0));
    EXPECT_EQ(gPlaneTargets[1], pro::IntVec2(0, 1));
}

// If the flight's callbacks held the plane while the plane held its flight, the two would keep
// each other alive; the reference count at the end rules that out.
TEST_F(PlaneTest, APlaneTornDownMidAirIsFreedWithItsFlight) {
    buildBoard({"RG"});
    engine::RefPtr<engine::Node> plane(PlaneCandySprite::prepareFlyingPlane(CandyFunction::Own, false));
    ASSERT_TRUE(plane);
    services->showEffect(plane.get(), {0, 0}, 0, 1, nullptr, 0);
    PlaneCandySprite::flyToHitTarget(plane, board.get(), 1, CandyFunction::Own, false);
    runFor(0.3f);  // a flight lasts at least 1 s
    ASSERT_EQ(services->travelCount, 1);
    plane->removeFromParent();  // as when the level's scene goes: the flight stops
    // Drops the references still waiting in the release pool, so that the count below shows only
    // lasting owners.
    engine::ReleasePool::drain();
    EXPECT_EQ(plane->referenceCount(), 1);  // this test's only: no pool reference is left behind
}

}  // namespace
