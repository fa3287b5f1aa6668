// TargetBar on the level screen's real top-bar layout: bar percentages and star marks, goal binding for one
// and two goals, goal progress and its animations, and bars whose layout lacks nodes.
#include "play/screen/TargetBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "match/Level.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;

// Gives each test a running scene and the real sheets. The helpers read what a player would see on
// the nodes, so the tests check the bar's effect and not its internal state.
class TargetBarTest : public test_support::RunningSceneTest {
protected:
    // Resources are set up before the base class starts the scene, so layouts and icon frames can
    // be found from the first line of a test.
    void SetUp() override {
        engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("images/img_ui_level.plist");
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("images/img_mapnav.plist");  // common UI
        RunningSceneTest::SetUp();
    }

    /// A level with the given "targets" JSON array, star scores and 25 moves.
    static std::unique_ptr<Level> level(const std::string& targets, int s1 = 1000, int s2 = 2000,
                                        int s3 = 4000) {
        auto made = std::make_unique<Level>();
        const std::string json = R"({"movecount": 25, "targets": )" + targets + R"(, "scores": [)" +
                                 std::to_string(s1) + "," + std::to_string(s2) + "," + std::to_string(s3) +
                                 "]}";
        // A failed parse prints the JSON. It is a non-fatal check because a fatal one can't be
        // used in a function that returns a value.
        EXPECT_TRUE(made->initWithText(7, json, "test.txt")) << json;
        return made;
    }
    static std::unique_ptr<Level> oneGoal() { return level(R"([{"target": 12, "count": 9}])"); }

    /// The level screen's top bar, from its layout, in the running scene.
    Node* topBar() {
        Node* root = engine::LayoutReader::createNode("scene/GameScene.csb");
        EXPECT_NE(root, nullptr);
        // The failure is already recorded; an empty node gives the caller something to hold
        // instead of null.
        if (!root) return Node::create();
        // The layout joins the running scene so that the goal animations advance when a test runs
        // frames.
        _scene->addChild(root);
        return root->getChildByName("top_bar");
    }

    static int visibleStars(Node* bar) {
        int shown = 0;
        for (int i = 1; i <= 3; ++i)
            shown += bar->findByName("star" + std::to_string(i))->isVisible() ? 1 : 0;
        return shown;
    }
    static float barPercent(Node* bar) {
        return bar->findByName<engine::LoadingBar>("score_bar")->getPercent();
    }
    static std::string text(Node* parent, const std::string& name) {
        return parent->findByName<engine::Text>(name)->getString();
    }
    // The node has to be a sprite, as the cast is unchecked. The sprite's frame is compared with
    // the one the cache holds under that name.
    static bool showsFrame(Node* sprite, const char* frame) {
        return static_cast<engine::Sprite*>(sprite)->getSpriteFrame() ==
               engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    }
};

// With star scores 1000, 2000 and 4000 the marks sit at 45, 67 and 85 percent, and the bar is
// linear between them: 1500 gives 45 + 22 * 500 / 1000 = 56. Beyond the third score it goes on to
// 94 at 5000 and stops at 100. A star needs a score above its mark, not equal to it: 1000 shows
// none, 1001 shows one.
TEST_F(TargetBarTest, BarPercentAndStarMarksFollowTheStarScores) {
    struct Case {
        int score;
        float percent;
        int stars;
    };
    const Case cases[] = {
        {0, 0, 0},     {500, 22.5f, 0}, {1000, 45, 0}, {1001, 45.022f, 1}, {1500, 56, 1},
        {2000, 67, 1}, {3000, 76, 2},   {4000, 85, 2}, {5000, 94, 3},      {20000, 100, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Every case gets a new level, layout and bar, because star marks stay once shown and
        // would carry over into the next case.
        auto made = oneGoal();
        Node* bar = topBar();
        TargetBar targetBar;
        targetBar.initWithLevel(made.get(), bar);
        targetBar.updateScore(c.score);
        EXPECT_NEAR(barPercent(bar), c.percent, 0.01f);
        EXPECT_EQ(visibleStars(bar), c.stars);
        EXPECT_EQ(targetBar.getStarsShown(), c.stars);
    }
}

// The score is tested against the star scores in order. With all three at 0, a score of 0 is not
// above the first, so it falls in the first segment, whose zero width counts as full: 45. A score
// of 1 is above all three: 100. With 3000, 2000, 1000 a score of 2500 is still in the first
// segment: 45 * 2500 / 3000 = 37.5.
TEST_F(TargetBarTest, BadStarScoresNeverDivideByZero) {
    // A segment of zero or negative width counts as full; the bar stays within 0..100.
    struct Case {
        int s1, s2, s3, score;
        float percent;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 45},
        {0, 0, 0, 1, 100},
        {1000, 1000, 1000, 1000, 45},
        {1000, 1000, 1000, 1001, 100},
        {-50, -20, -10, -60, 45},
        {3000, 2000, 1000, 2500, 37.5f},
        {3000, 2000, 1000, 3500, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.s1 << "," << c.s2 << "," << c.s3 << " score " << c.score);
        auto made = level(R"([{"target": 1, "count": 3}])", c.s1, c.s2, c.s3);
        TargetBar targetBar;
        targetBar.initWithLevel(made.get(), topBar());
        // Asks for the percentage alone, without moving the bar, so the formula is tested apart
        // from the nodes.
        EXPECT_NEAR(targetBar.getScorePercent(c.score), c.percent, 0.01f);
    }
}

TEST_F(TargetBarTest, MarksComeInOneJumpAndNeverGo) {
    auto made = oneGoal();
    Node* bar = topBar();
    TargetBar targetBar;
    targetBar.initWithLevel(made.get(), bar);
    EXPECT_EQ(visibleStars(bar), 0);
    // One point above the third star score, straight from 0: all three marks have to appear in a
    // single update, not one per call.
    targetBar.updateScore(4001);
    EXPECT_EQ(visibleStars(bar), 3);
    // A lower score leaves the marks standing, so a caller can't use it to clear them.
    targetBar.updateScore(0);
    EXPECT_EQ(visibleStars(bar), 3);
}

TEST_F(TargetBarTest, ScoreTextGroupsThousands) {
    auto made = oneGoal();
    Node* bar = topBar();
    TargetBar targetBar;
    targetBar.initWithLevel(made.get(), bar);
    // The text is set by binding the level, before any score is reported.
    EXPECT_EQ(text(bar, "lbl_score"), "0");
    targetBar.updateScore(12345);
    EXPECT_EQ(text(bar, "lbl_score"), "12,345");
}

TEST_F(TargetBarTest, OneGoalFillsNodeZero) {
    auto made = oneGoal();
    made->targets[0].remaining = 2;  // the running count: the bar starts from the file's
    Node* bar = topBar();
    TargetBar targetBar;
    targetBar.initWithLevel(made.get(), bar);
    // A single goal uses target0 and hides the other two nodes; with two goals it is the other way
    // round.
    Node* goal = bar->getChildByName("target0");
    EXPECT_TRUE(goal->isVisible());
    EXPECT_FALSE(bar->getChildByName("target1")->isVisible());
    EXPECT_FALSE(bar->getChildByName("target2")->isVisible());
    EXPECT_TRUE(showsFrame(goal->getChildByName("icon"), "images/game/icons/target_apple.png"));
    // The count is 9 from the level text, although 2 was written into the goal's running count
    // above.
    EXPECT_EQ(text(goal, "count"), "9");
    EXPECT_FALSE(goal->getChildByName("completed")->isVisible());
    EXPECT_EQ(text(bar, "lbl_move"), "25");
}

TEST_F(TargetBarTest, TwoGoalsFillNodesOneAndTwo) {
    auto made = level(R"([{"target": 16, "count": 4}, {"target": 23, "count": 30}])");
    Node* bar = topBar();
    TargetBar targetBar;
    targetBar.initWithLevel(made.get(), bar);
    // With two goals, goal index i is shown on node i + 1, and target0 stays hidden. Callers of
    // updateTarget still pass the goal's index, not the node's number.
    EXPECT_FALSE(bar->getChildByName("target0")->isVisible());
    Node* first = bar->getChildByName("target1");
    Node* second = bar->getChildByName("target2");
    ASSERT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_TRUE(showsFrame(first->getChildByName("icon"), "images/game/icons/target_drop.png"));
    EXPECT_TRUE(showsFrame(second->getChildByName("icon"), "images/game/icons/target_frozen.png"));
    EXPECT_EQ(text(first, "count"), "4");
    EXPECT_EQ(text(second, "count"), "30");
    // Goal 1 is the second node: its progress shows there.
    targetBar.updateTarget(1, 29);
    EXPECT_EQ(text(second, "count"), "29");
    EXPECT_EQ(text(first, "count"), "4");
}

TEST_F(TargetBarTest, ProgressPlaysAcceptAndCompletionShowsTheCheck) {
    auto made = oneGoal();
    Node* bar = topBar();
    TargetBar targetBar;
    targetBar.initWithLevel(made.get(), bar);
    Node* goal = bar->getChildByName("target0");
    Node* mark = goal->getChildByName("completed");
    // Binding already leaves one action on the goal's node and none on its check mark. These
    // counts are the starting point for the checks on stacking below.
    ASSERT_EQ(goal->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(mark->getNumberOfRunningActions(), 0u);

    targetBar.updateTarget(0, 3);
    EXPECT_EQ(text(goal, "count"), "3");
    EXPECT_FALSE(mark->isVisible());
    frames(1);
    EXPECT_GT(goal->getScale(), 1.0f);  // the pop of "accept" is under way
    // Enough frames for the pop to finish; the goal has to return to its exact size, or repeated
    // progress would make it drift.
    frames(60);
    EXPECT_FLOAT_EQ(goal->getScale(), 1.0f);

    // Zero remaining takes the other path: the count gives way to the check mark, which then plays
    // its own animation.
    targetBar.updateTarget(0, 0);
    EXPECT_FALSE(goal->getChildByName("count")->isVisible());
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->getNumberOfRunningActions(), 1u);
    frames(60);
    Node* check = mark->getChildByName("mark");
    EXPECT_NEAR(check->getScale(), 0.62f, 0.001f);  // "on" settled on the check's size in the layout
    targetBar.updateTarget(0, 0);
    EXPECT_EQ(mark->getNumberOfRunningActions(), 1u);  // shown again: started over, not stacked
}

TEST_F(TargetBarTest, IndicesThatAreNoBoundGoalAreIgnored) {
    auto made = oneGoal();
    Node* bar = topBar();
    TargetBar targetBar;
    targetBar.initWithLevel(made.get(), bar);
    // With one goal bound, 1 and 2 are no valid goals even though the layout has nodes with those
    // numbers. The value 0 is chosen because a wrongly accepted index would show a check mark.
    for (int index : {-1, 1, 2}) targetBar.updateTarget(index, 0);
    for (const char* name : {"target0", "target1", "target2"}) {
        EXPECT_FALSE(bar->getChildByName(name)->getChildByName("completed")->isVisible()) << name;
    }
    EXPECT_EQ(text(bar->getChildByName("target0"), "count"), "9");
}

TEST_F(TargetBarTest, MissingNodesAreSkipped) {
    auto made = level(R"([{"target": 16, "count": 4}, {"target": 23, "count": 30}])");
    // A bar with only a bare second goal node (no icon, count or mark) and a stray moves text.
    Node* bar = Node::create();
    _scene->addChild(bar);
    Node* bare = Node::create();
    bare->setName("target2");
    // Hidden beforehand, so that its visibility after binding proves that goal 1 was bound to it
    // despite its missing children.
    bare->setVisible(false);
    bar->addChild(bare);
    engine::Text* moves = engine::Text::create();
    moves->setName("lbl_move");
    bar->addChild(moves);

    TargetBar targetBar;
    targetBar.initWithLevel(made.get(), bar);
    EXPECT_TRUE(bare->isVisible());
    EXPECT_EQ(moves->getString(), "25");
    // 3 runs the progress path and 0 the completion path. Goal 0 has no node at all, goal 1 has
    // one without children; the calls only have to return without touching a missing node.
    for (int remaining : {3, 0}) {
        targetBar.updateTarget(0, remaining);
        targetBar.updateTarget(1, remaining);
    }
    targetBar.updateScore(99999);
    targetBar.updateMoveTime();

    TargetBar unbound;  // a null top bar binds nothing; nothing bound is ever touched
    unbound.initWithLevel(made.get(), nullptr);
    unbound.updateTarget(0, 0);
    unbound.updateScore(10);
    unbound.updateMove();
    TargetBar noLevel;
    // Here the bar exists but the level doesn't, so there is no move count to show and the text
    // keeps the 25 of the earlier bar.
    noLevel.initWithLevel(nullptr, bar);
    noLevel.updateMove();
    EXPECT_EQ(moves->getString(), "25");
}

// Runs without the fixture, so it sets the resource root, loads the sheet and drains the release
// pool by itself.
TEST(TargetSpriteFrameNames, EveryGoalCodeHasAnIconInTheSheet) {
    engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("images/img_ui_level.plist");
    // The table is indexed by goal code. Entry 0 is no goal and has an empty name, so the loop
    // starts at the first real code.
    EXPECT_STREQ(gszTargetSpriteFrameNames[0], "");
    for (int code = kFirstTargetCode; code <= kLastTargetCode; ++code) {
        EXPECT_TRUE(engine::SpriteFrameCache::instance().hasSpriteFrame(gszTargetSpriteFrameNames[code]))
            << code;
    }
    EXPECT_STREQ(getTargetSpriteFrameName(TargetType::Marble), "images/game/icons/target_marble.png");
    // Codes outside the table, above or below, give an empty name instead of reading past its
    // ends.
    EXPECT_STREQ(getTargetSpriteFrameName(static_cast<TargetType>(28)), "");
    EXPECT_STREQ(getTargetSpriteFrameName(static_cast<TargetType>(-1)), "");
    engine::ReleasePool::drain();
}

}  // namespace
