// The plane's target choice: cells weighed by the level's open goals, the best threshold first, cells that
// planes in flight are heading for avoided, and the drop goal's search upstream, which ends on a loop.
#include <gtest/gtest.h>

#include "SpecialsFixture.h"
#include "engine/core/Log.h"

namespace {

using PlaneTargetTest = SpecialsFixture;

struct Weight {
    int row, col;
    float weight;
};

TEST_F(PlaneTargetTest, CellsAreWeighedByTheOpenGoals) {
    struct Top {
        int row, col;
        CandyType type;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<TargetType, int>> goals;
        std::vector<std::string> rows;
        std::vector<Top> tops;
        bool onGrass;
        std::vector<Weight> weights;
    };
    const Case cases[] = {
        {"colour goal",
         {{TargetType::Red, 5}},
         {"RRYY"},
         {{0, 1, CandyType::Frozen}, {0, 3, CandyType::Frozen}},
         false,
         {{0, 0, 1.0f}, {0, 1, 1.2f}, {0, 2, 0.f}, {0, 3, 0.1f}}},
        {"finished goals weigh nothing",
         {{TargetType::Red, 0}},
         {"RR"},
         {{0, 1, CandyType::Frozen}},
         false,
         {{0, 0, 0.f}, {0, 1, 0.f}}},
        {"additions accumulate over goals",
         {{TargetType::Red, 5}, {TargetType::Yellow, 5}},
         {"RY"},
         {{0, 0, CandyType::Frozen}},
         false,
         {{0, 0, 1.3f}, {0, 1, 1.0f}}},
        {"sculpture goal",
         {{TargetType::Sculpture, 2}},
         {"SSR"},
         {{0, 1, CandyType::Frozen}},
         false,
         {{0, 0, 1.2f}, {0, 1, 1.4f}, {0, 2, 0.f}}},
        {"apple under ice",
         {{TargetType::Apple, 2}},
         {"A"},
         {{0, 0, CandyType::Frozen}},
         false,
         {{0, 0, 1.3f}}},
        {"drop goal",
         {{TargetType::Drop, 2}},
         {"DR", "RR", "RD"},
         {{2, 1, CandyType::Frozen}},
         false,
         {{1, 0, 1.0f}, {2, 0, 1.0f}, {0, 1, 0.f}, {1, 1, 0.f}, {2, 1, 1.5f}, {0, 0, 0.f}}},
        {"grass goal without grass",
         {{TargetType::Grass, 5}},
         {"TR"},
         {},
         false,
         {{0, 0, 2.0f}, {0, 1, 0.f}}},
        {"grass goal with grass", {{TargetType::Grass, 5}}, {"TR"}, {}, true, {{0, 0, 2.0f}, {0, 1, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        buildBoard(c.rows);
        for (int g = 0; g < int(c.goals.size()); ++g) setGoal(g, c.goals[g].first, c.goals[g].second);
        for (const Top& top : c.tops) addTop(top.row, top.col, top.type, 1);
        ASSERT_NE(PlaneCandySprite::findTarget(board.get(), c.onGrass), nullptr);
        for (const Weight& w : c.weights) {
            EXPECT_NEAR(cell(w.row, w.col)->targetWeight, w.weight, 1e-4f) << w.row << "," << w.col;
        }
    }
}

TEST_F(PlaneTargetTest, BottomGoalsWeighTheirBottoms) {
    buildBoard({"RRR"});
    setGoal(0, TargetType::Oil, 3);
    setGoal(1, TargetType::Marble, 3);
    addBottom(0, 0, CandyType::Oil);
    addBottom(0, 1, CandyType::Marble, 1);
    addTop(0, 1, CandyType::Frozen, 1);
    engine::LogCapture log;
    PlaneCandySprite::findTarget(board.get(), false);
    EXPECT_TRUE(log.contains("0x0==1.000000"));  // each cell's weight goes to the debug log
    EXPECT_NEAR(cell(0, 0)->targetWeight, 1.0f, 1e-4f);
    // The oil goal gives the ice 0.1; the marble goal then sets 1.0 over it and adds 0.1 for the ice.
    EXPECT_NEAR(cell(0, 1)->targetWeight, 1.1f, 1e-4f);
    EXPECT_NEAR(cell(0, 2)->targetWeight, 0.f, 1e-4f);
}

TEST_F(PlaneTargetTest, ASecondPlaneTakesTheNextBestCell) {
    buildBoard({"RTRR"});
    setGoal(0, TargetType::Grass, 5);
    Cell* first = PlaneCandySprite::findTarget(board.get(), false);
    ASSERT_EQ(first, cell(0, 1));  // the carpet roll weighs 2.0
    gPlaneTargets.add({0, 1});
    for (int i = 0; i < 10; ++i) {
        Cell* second = PlaneCandySprite::findTarget(board.get(), false);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
    }
    // With every cell taken, an explodable piece's cell is still found, taken or not.
    for (int c : {0, 2, 3}) gPlaneTargets.add({0, c});
    EXPECT_NE(PlaneCandySprite::findTarget(board.get(), false), nullptr);
    gPlaneTargets.clear();
}

TEST_F(PlaneTargetTest, TheDropSearchFollowsPortalsAndEndsOnALoop) {
    buildBoard({"RR", "RR", "DR"});
    setGoal(0, TargetType::Drop, 1);
    // Column 1 feeds itself through two portals: a loop with no drop on it.
    Cell* top = cell(0, 1);
    Cell* bottom = cell(2, 1);
    top->portalOut = 1;
    top->_portalEntry = bottom;
    bottom->portalOut = 2;
    bottom->_portalEntry = top;
    for (int r = 0; r < 3; ++r) cell(r, 1)->_enabled = false;
    ASSERT_NE(PlaneCandySprite::findTarget(board.get(), false), nullptr);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(cell(r, 1)->targetWeight, 0.f, 1e-4f) << r;
    // A portal that leads to the drop's column finds it.
    bottom->_portalEntry = cell(2, 0);
    PlaneCandySprite::findTarget(board.get(), false);
    EXPECT_NEAR(cell(2, 1)->targetWeight, 1.0f, 1e-4f);
}

}  // namespace
