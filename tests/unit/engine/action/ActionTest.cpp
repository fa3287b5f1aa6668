// Interval and instant actions, and the action manager's order, holding and lookups.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

using ActionTest = ActionFixture;

// Runs actions on nodes of the fixture's scene and compares node properties, live object counts
// and log messages after hand-made frames. A new action's first step counts no time and shows the
// start, so tests give one extra frame before they measure, often frame(0). The global
// ActionManager holds what was started, steps it in update and drops it when done. Ownership
// matters in several tests: created objects also sit in the release pool until it is drained.
TEST_F(ActionTest, IntervalActionsAtStartMiddleAndEnd) {
    // prepare sets the start state, make builds a one-second action and read picks the one value
    // to compare. Actions are built inside the loop, so each one belongs to the node it runs on.
    struct Case {
        const char* name;
        std::function<void(Node*)> prepare;
        std::function<FiniteTimeAction*()> make;
        std::function<float(Node*)> read;
        float atStart, atMiddle, atEnd;
    };
    auto x = [](Node* n) { return n->getPositionX(); };
    auto y = [](Node* n) { return n->getPositionY(); };
    auto none = [](Node*) {};
    // Two control points, then the end point. Halfway, y is 0.375 * 100 + 0.375 * 100 = 75 and x
    // is 0.375 * 100 + 0.125 * 100 = 50.
    BezierConfig curve{{0, 100}, {100, 100}, {100, 0}};
    // Some rows pin down a choice. RotateTo from 350 to 10 turns by +20 and not by -340, so it
    // passes 360 in the middle and still ends on 10. RotateBy 720 is not shortened. ScaleBy
    // multiplies the present scale: 2 * 1.5 = 3. TintBy would reach 100 + 200 = 300 in the middle
    // and is held at 255.
    const Case cases[] = {
        {"MoveBy", [](Node* n) { n->setPosition(10, 0); },
         [] {
             return MoveBy::create(1, {100, 0});
         },
         x, 10, 60, 110},
        {"MoveTo", [](Node* n) { n->setPosition(10, 0); },
         [] {
             // 0.3 has no exact float form, so start plus distance could miss it by a rounding
             // step; the end check asks for equality.
             return MoveTo::create(1, {0.3f, 0});
         },
         x, 10, 5.15f, 0.3f},
        {"ScaleTo uniform", none, [] { return ScaleTo::create(1, 3); },
         [](Node* n) { return n->getScaleY(); }, 1, 2, 3},
        {"ScaleTo x/y", none, [] { return ScaleTo::create(1, 3, 5); }, [](Node* n) { return n->getScaleY(); },
         1, 3, 5},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 1.5f, 0.5f); },
         [](Node* n) { return n->getScaleX(); }, 2, 2.5f, 3},
        {"RotateTo goes the short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); }, [](Node* n) { return n->getRotation(); }, 350, 360, 10},
        {"RotateBy", none, [] { return RotateBy::create(1, 720); }, [](Node* n) { return n->getRotation(); },
         0, 360, 720},
        {"FadeTo", [](Node* n) { n->setOpacity(200); }, [] { return FadeTo::create(1, 100); },
         [](Node* n) { return float(n->getOpacity()); }, 200, 150, 100},
        {"FadeIn starts from the current opacity", [](Node* n) { n->setOpacity(0); },
         [] { return FadeIn::create(1); }, [](Node* n) { return float(n->getOpacity()); }, 0, 128, 255},
        {"FadeOut", none, [] { return FadeOut::create(1); }, [](Node* n) { return float(n->getOpacity()); },
         255, 128, 0},
        {"TintTo", none,
         [] {
             return TintTo::create(1, Color3B{55, 0, 255});
         },
         [](Node* n) { return float(n->getColor().r); }, 255, 155, 55},
        {"TintBy stays within 0..255",
         [](Node* n) {
             n->setColor({100, 100, 100});
         },
         [] { return TintBy::create(1, 400, 0, 0); }, [](Node* n) { return float(n->getColor().r); }, 100,
         255, 255},
        {"BezierBy", none, [curve] { return BezierBy::create(1, curve); }, y, 0, 75, 0},
        {"BezierTo", [](Node* n) { n->setPosition(0, 0); }, [curve] { return BezierTo::create(1, curve); }, x,
         0, 50, 100},
        {"DelayTime", [](Node* n) { n->setPosition(7, 0); }, [] { return DelayTime::create(1); }, x, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case, so no property set by an earlier row carries over.
        Node* node = addNode();
        c.prepare(node);
        node->runAction(c.make());
        frame(0.3f);  // the first step counts no time and shows the start
        EXPECT_NEAR(c.read(node), c.atStart, 1e-3);
        // The step of 0.3 s was not counted, so this one reaches 0.5 s of the 1 s action and the
        // next reaches its end.
        frame(0.5f);
        // Half of 255 is 127.5 and is stored as 128, half a unit away from the true middle.
        EXPECT_NEAR(c.read(node), c.atMiddle, 0.6);  // opacities round to whole numbers
        frame(0.5f);
        EXPECT_EQ(c.read(node), c.atEnd);  // exactly at the target
        // The action is dropped in the same update in which it ends.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, SixtyFramesOfASixtiethFinishAOneSecondAction) {
    Node* node = addNode();
    node->runAction(MoveTo::create(1, {600, 0}));
    // Sixty float steps of 1/60 need not add up to exactly 1, yet the action must not need another
    // frame.
    frames(61);  // the first frame shows the start
    EXPECT_EQ(node->getPositionX(), 600);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionTest, ZeroDurationActionsFinishOnTheirFirstStep) {
    Node* node = addNode();
    node->runAction(ScaleTo::create(0, 2));
    node->runAction(MoveBy::create(0, {5, 5}));
    // The first step of these actions is also their last: a duration of zero must give the end
    // state and not a division by zero.
    frame(1 / 60.f);
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionTest, TwoMoveByOnOneNodeStack) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 50}));
    frame(0);
    frame(0.25f);
    // After 0.25 s the first action has gone a quarter of 100 and the second half of 50.
    EXPECT_TRUE(node->getPosition().fuzzyEquals({25, 25}, 1e-4f));
    // From (1025, 25) the rest adds 75 and 25, giving (1100, 50). That works because MoveBy adds
    // its change per step; writing start plus progress would wipe out the jump and the other
    // action's share.
    node->setPosition(node->getPosition() + Vec2(1000, 0));  // code moves it too: kept
    // Longer than the 0.25 s the second action has left, so its progress must stop at the end.
    frame(0.75f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({1100, 50}, 1e-3f));
}

TEST_F(ActionTest, InstantActions) {
    Node* node = addNode();
    Node* seen = nullptr;
    int calls = 0;
    node->runAction(Hide::create());
    node->runAction(Place::create({3, 4}));
    node->runAction(CallFunc::create([&] { ++calls; }));
    node->runAction(CallFuncN::create([&](Node* n) { seen = n; }));
    // Three frames, so that an instant action which stayed in the manager would raise calls above
    // 1.
    frames(3);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, node);
    node->runAction(Show::create());
    frame(0);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, RemoveSelfWithAndWithoutCleanup) {
    Node* kept = addNode();
    // Removal from the scene drops the parent's reference; this one keeps the node alive for the
    // checks below.
    RefPtr<Node> hold(kept);
    // Without cleanup the sequence stays registered, but its node has left the scene, so the move
    // waits.
    kept->runAction(Sequence::create({RemoveSelf::create(false), MoveBy::create(1, {10, 0})}));
    Node* gone = addNode();
    // Taken before the second sequence exists. The count can fall below it only if the new actions
    // die as well as the node.
    long before = Ref::liveCount();
    gone->runAction(Sequence::create({RemoveSelf::create(), MoveBy::create(1, {10, 0})}));
    frame(0);
    // The pool still holds what create returned; without draining, nothing would be freed yet.
    ReleasePool::drain();
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);  // held (not running), not dropped
    EXPECT_LT(Ref::liveCount(), before);               // the cleaned-up node and its actions died
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ANodeHeldOnlyByItsActionsDiesCleanlyWhenTheyAreRemoved) {
    // A callback of one of its actions holds the node's last reference, as a pooled effect's end does while
    // it plays: the node dies while its actions are being removed, and its other actions go with it.
    Node* node = Node::create();
    RefPtr<Node> self(node);
    // The lambda's copy of the RefPtr makes the action own the node it runs on.
    node->runAction(CallFunc::create([self] {}));
    node->runAction(MoveBy::create(1, {10, 0}));
    // With this reference and the pool's gone, the callback holds the last one. The plain pointer
    // below is valid until the call that removes the action.
    self.reset();
    ReleasePool::drain();
    long before = Ref::liveCount();
    // Destroying the callback destroys the node in the middle of the removal, so the manager has
    // to cope with its target disappearing while it works.
    ActionManager::instance().removeAllActionsFromTarget(node);
    EXPECT_EQ(Ref::liveCount(), before - 3);  // the node and both actions
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionTest, ManagerStepsActionsInTheOrderTheyWereStarted) {
    std::vector<std::string> calls;
    Node* a = addNode();
    Node* b = addNode();
    auto record = [&](const char* name) {
        // name is captured by value, since the parameter is gone when the action runs; calls
        // outlives the frame and goes by reference.
        return CallFunc::create([&calls, name] { calls.push_back(name); });
    };
    b->runAction(record("b1"));
    a->runAction(record("a1"));
    b->runAction(record("b2"));
    frame(0);
    // The order is that of starting across all nodes: grouping by node would give b1, b2, a1.
    EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a1", "b2"}));
}

TEST_F(ActionTest, ActionsStartedByAnActionRunFromTheNextUpdate) {
    Node* node = addNode();
    int inner = 0;
    // The outer callback adds to the manager's list during an update, so the list must allow
    // growth while it is being stepped.
    node->runAction(CallFunc::create([&] { node->runAction(CallFunc::create([&] { ++inner; })); }));
    frame(0);
    // Still 0: otherwise an action that restarts itself could keep a single update going without
    // end.
    EXPECT_EQ(inner, 0);
    frame(0);
    EXPECT_EQ(inner, 1);
}

TEST_F(ActionTest, ActionsOfNodesNotRunningOrPausedAreHeld) {
    // No parent holds this node, so the test keeps the reference itself.
    RefPtr<Node> outside = Node::create();
    outside->runAction(MoveBy::create(1, {100, 0}));
    Node* paused = addNode();
    paused->runAction(MoveBy::create(1, {100, 0}));
    paused->pause();
    // Two seconds, twice the duration: actions that were not held would be finished.
    frames(120);
    EXPECT_EQ(outside->getPositionX(), 0);
    EXPECT_EQ(paused->getPositionX(), 0);
    paused->resume();
    _scene->addChild(outside.get());
    // The start step comes now, after resuming and entering the scene. The held time is not made
    // up, so half a second later both stand at 50.
    frame(0);
    frame(0.5f);
    EXPECT_NEAR(paused->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(outside->getPositionX(), 50, 1e-3);
}

TEST_F(ActionTest, LookupByTagCountAndStop) {
    Node* node = addNode();
    Action* first = MoveBy::create(1, {1, 0});
    first->setTag(7);
    Action* second = RotateBy::create(1, 10);
    // The same tag on purpose: a tag need not be unique, and lookups take the action started
    // first.
    second->setTag(7);
    Action* other = ScaleTo::create(1, 2);
    node->runAction(first);
    node->runAction(second);
    node->runAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(7), first);
    // Stops one match and not all of them, which is why the second action is found next.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), second);
    node->stopAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(ActionTest, RunningTheSameActionTwiceIsRefused) {
    Node* a = addNode();
    Node* b = addNode();
    Action* move = MoveBy::create(1, {10, 0});
    a->runAction(move);
    // Capturing starts after the first, valid run, so the error can only come from the second.
    LogCapture log;
    b->runAction(move);
    EXPECT_TRUE(log.contains("already running", LogLevel::Error));
    // The refusal leaves nothing registered on the second node, and the action stays with the
    // first.
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, BadDurationsAreRefused) {
    LogCapture log;
    // A refused create returns null, so a bad argument yields no action at all.
    EXPECT_EQ(MoveBy::create(-1, {1, 1}), nullptr);
    EXPECT_EQ(DelayTime::create(std::numeric_limits<float>::infinity()), nullptr);
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    EXPECT_TRUE(log.contains("refused an action duration", LogLevel::Error));
}

TEST_F(ActionTest, CloneIsIndependentAndKeepsTheTagReverseUndoes) {
    Node* a = addNode();
    Node* b = addNode();
    FiniteTimeAction* move = MoveBy::create(1, {100, 20});
    move->setTag(3);
    FiniteTimeAction* copy = move->clone();
    EXPECT_EQ(copy->getTag(), 3);
    // Forward and back take 2 s, well within the 200 frames of about 3.3 s. The clone runs on its
    // own node at the same time and keeps its own progress, so it stays at (100, 20).
    a->runAction(Sequence::create({move, move->reverse()}));
    b->runAction(copy);
    frames(200);
    EXPECT_TRUE(a->getPosition().fuzzyEquals({0, 0}, 1e-3f));
    EXPECT_TRUE(b->getPosition().fuzzyEquals({100, 20}, 1e-3f));
}

TEST_F(ActionTest, ReversesOfByActionsRestoreTheStart) {
    // Every row is followed by its own reverse and then all properties are compared, so an action
    // that disturbs a property it should not touch fails too.
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    const Case cases[] = {
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2, 4); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 45); }},
        {"TintBy", [] { return TintBy::create(0.5f, -50, 20, -10); }},
        {"BezierBy",
         [] {
             return BezierBy::create(0.5f, {{10, 40}, {30, 40}, {50, 0}});
         }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }},
        {"Hide", [] { return Hide::create(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setPosition(5, 5);
        // The start colour leaves room for the TintBy row: 100 changes to 50, 120 and 90, so
        // nothing is cut off at 0 or 255 and the way back is exact.
        node->setColor({100, 100, 100});
        FiniteTimeAction* action = c.make();
        node->runAction(Sequence::create({action, action->reverse()}));
        // Two halves of 0.5 s need 60 frames plus the start step; the rest is margin.
        frames(70);
        EXPECT_TRUE(node->getPosition().fuzzyEquals({5, 5}, 1e-3f));
        EXPECT_NEAR(node->getScaleX(), 1, 1e-5);
        EXPECT_NEAR(node->getScaleY(), 1, 1e-5);
        EXPECT_NEAR(node->getRotation(), 0, 1e-4);
        EXPECT_EQ(node->getColor(), (Color3B{100, 100, 100}));
        EXPECT_EQ(node->getOpacity(), 255);
        EXPECT_TRUE(node->isVisible());
    }
}

}  // namespace
