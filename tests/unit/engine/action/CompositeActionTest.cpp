// Sequences, spawns, repeats, speed and targeted actions, including long frames and self-removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"

using namespace engine;

namespace {

using CompositeActionTest = ActionFixture;

// Drives composite actions on test nodes frame by frame and checks what is left: positions,
// visibility, opacity, running actions and the order of callbacks. Steps made by record append
// their name to a vector local to the test; they hold it by reference, so it must outlive the
// action. Wherever an action is run, frame(0) comes first: it fires leading instant steps without
// using up any time, and the timed frames after it start from zero.
CallFunc* record(std::vector<std::string>& calls, const char* name) {
    return CallFunc::create([&calls, name] { calls.push_back(name); });
}

TEST_F(CompositeActionTest, SequenceFiresInstantActionsOnceAcrossALongFrame) {
    std::vector<std::string> calls;
    Node* node = addNode();
    node->runAction(Sequence::create(record(calls, "start"), MoveBy::create(0.2f, {10, 0}),
                                     record(calls, "middle"), Hide::create(), MoveBy::create(0.2f, {0, 10}),
                                     record(calls, "end"), nullptr));
    frame(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // The two moves take 0.4 s together, so this frame passes both ends and the instant steps
    // between them. Each step must still fire once and in order, and both moves must reach their
    // full offset, which gives (10, 10).
    frame(5.0f);  // jumps over everything that is left
    // Extra frames after the end would show a step firing again.
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle", "end"}));
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeActionTest, SequenceBoundariesAtFrameSteps) {
    std::vector<std::string> calls;
    Node* node = addNode();
    // The callback adds no length of its own: 0.5 + 0 + 0.5 = 1 s.
    auto* sequence = Sequence::create(
        {MoveBy::create(0.5f, {50, 0}), record(calls, "half"), MoveBy::create(0.5f, {50, 0})});
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1.0f);
    node->runAction(sequence);
    frame(0);
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4);
    EXPECT_TRUE(calls.empty());
    // Time goes from 0.25 s to 0.75 s and crosses the boundary at 0.5 s inside one frame. The
    // first move ends at 50, the callback fires, and the second move gets the remaining 0.25 s,
    // half of its run: 50 + 25 = 75.
    frame(0.5f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-4);
}

TEST_F(CompositeActionTest, NestedSequencesFromAVector) {
    std::vector<std::string> calls;
    Node* node = addNode();
    std::vector<FiniteTimeAction*> inner{record(calls, "a"), DelayTime::create(0.1f), record(calls, "b")};
    // inner[0] is already a step of the first nested sequence, so the second one gets a clone
    // instead of sharing the object. The clone writes to the same vector under the same name,
    // hence the second "a" in the expected order.
    node->runAction(Sequence::create(
        {Sequence::create(inner), Sequence::create(inner[0]->clone(), nullptr), record(calls, "c")}));
    frame(0);
    frame(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "c"}));
}

TEST_F(CompositeActionTest, SpawnRunsUnequalDurationsTogether) {
    std::vector<std::string> calls;
    Node* node = addNode();
    // A spawn is as long as its longest child: of 1, 0.5, 0.25 and 0 s, 1 s counts.
    auto* spawn = Spawn::create({MoveBy::create(1, {100, 0}), FadeOut::create(0.5f),
                                 Sequence::create({DelayTime::create(0.25f), record(calls, "quarter")}),
                                 record(calls, "now")});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    frame(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    // At 0.5 s the move is halfway, the fade has just reached its end, and the nested sequence is
    // past its 0.25 s delay.
    frame(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-4);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "quarter"}));
    node->setOpacity(200);  // the finished fade no longer touches it
    frame(0.5f);
    EXPECT_EQ(node->getOpacity(), 200);
    // An unfinished move is compared with a tolerance, but a finished one must land exactly on its
    // target.
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeActionTest, RepeatCounts) {
    struct Case {
        const char* name;
        unsigned times;
        float frameSeconds;
        int frameCount;
    };
    // Three runs of 0.1 s need 0.3 s. Forty frames of 1/60 s give about 0.67 s, and the single 10
    // s frame has to play all three runs by itself. With zero times the child must not run at all,
    // yet the action still has to finish.
    const Case cases[] = {
        {"frame by frame", 3, 1 / 60.f, 40}, {"one long frame", 3, 10, 1}, {"zero times", 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        Node* node = addNode();
        node->runAction(
            Repeat::create(Sequence::create({MoveBy::create(0.1f, {10, 0}), record(calls, "x")}), c.times));
        frame(0);
        frames(c.frameCount, c.frameSeconds);
        EXPECT_EQ(calls.size(), c.times);
        EXPECT_NEAR(node->getPositionX(), 10.f * c.times, 1e-3);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(CompositeActionTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
    int smallFrames = 0, oneFrame = 0;
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++smallFrames; })})));
    b->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++oneFrame; })})));
    frame(0);
    // Both nodes share the same frames, so one is paused while the other runs. Each then receives
    // exactly one second of its own.
    a->pause();
    b->pause();
    a->resume();
    frames(60);  // a alone: 1 s in sixtieths
    a->pause();
    b->resume();
    // One run lasts 0.1 s, so this frame holds ten. If a restart dropped the time left over from
    // the previous run, the count would be 1 instead of 10.
    frame(1.0f);  // b alone: 1 s in one frame
    EXPECT_EQ(smallFrames, 10);
    EXPECT_EQ(oneFrame, 10);
    // Neither action ever finishes, and the one on the paused node still counts as running.
    EXPECT_EQ(running(), 2u);
}

TEST_F(CompositeActionTest, SpeedScalesTime) {
    Node* node = addNode();
    auto* speed = Speed::create(MoveBy::create(1, {100, 0}), 2);
    node->runAction(speed);
    frame(0);
    // At speed 2, 0.25 s of frame time is 0.5 s for the move, so it stands at 50.
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-4);
    // A new speed applies only to the time that follows. Each 0.5 s frame is now worth 0.25 s, so
    // the move goes from 50 to 75 and then to 100 without a jump.
    speed->setSpeed(0.5f);
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-4);
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeActionTest, TargetedActionMovesAnotherNode) {
    Node* runner = addNode();
    Node* other = addNode();
    // The runner carries the sequence and its timing, while the move acts on the other node. The
    // runner staying at (0, 0) shows that the move did not reach it.
    runner->runAction(Sequence::create(
        {DelayTime::create(0.5f), TargetedAction::create(other, MoveTo::create(0.5f, {9, 9}))}));
    frame(0);
    frame(1);
    EXPECT_EQ(other->getPosition(), Vec2(9, 9));
    EXPECT_EQ(runner->getPosition(), Vec2(0, 0));
}

TEST_F(CompositeActionTest, NodeRemovingItselfWithCleanupInsideSequenceAndSpawnIsSafe) {
    struct Case {
        const char* name;
        bool spawn;
    };
    for (const Case& c : {Case{"sequence", false}, Case{"spawn", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        // Counted before the node and its actions exist, so an equal count at the end means that
        // all of them were freed.
        long before = Ref::liveCount();
        Node* node = addNode();
        auto* removeSelf = CallFuncN::create([&](Node* n) {
            calls.push_back("remove");
            n->removeFromParent();  // drops the last reference but the one the step holds
        });
        FiniteTimeAction* parts[] = {MoveBy::create(0.1f, {1, 0}), removeSelf, record(calls, "after"),
                                     MoveBy::create(0.1f, {1, 0})};
        std::vector<FiniteTimeAction*> list(std::begin(parts), std::end(parts));
        // The two branches have different pointer types, so both are cast to the common base for
        // the conditional to compile.
        node->runAction(c.spawn ? static_cast<Action*>(Spawn::create(list))
                                : static_cast<Action*>(Sequence::create(list)));
        // Releases what the create calls left in the pool. Otherwise the pool would keep the node
        // alive and the removal would not put its lifetime to the test.
        ReleasePool::drain();
        // The spawn already fires its instant children here, so the node removes itself in this
        // frame and "after" must be skipped. The sequence gets to the removal in the next frame,
        // once its first move is over.
        frame(0);
        frame(1);  // the whole sequence in one frame: it must stop at the removal
        frames(2);
        ReleasePool::drain();
        EXPECT_EQ(calls, (std::vector<std::string>{"remove"}));
        EXPECT_EQ(running(), 0u);
        EXPECT_EQ(Ref::liveCount(), before);
    }
}

TEST_F(CompositeActionTest, EasedSequenceAndReverseOfEaseRetracesThePath) {
    Node* node = addNode();
    auto* out = EaseSineOut::create(MoveBy::create(1, {100, 0}));
    ActionEase* back = out->reverse();
    EXPECT_EQ(back->getKind(), EaseKind::SineIn);
    node->runAction(Sequence::create({out, back}));
    frame(0);
    frame(0.5f);
    float forward = node->getPositionX();
    // Goes from 0.5 s to 1.5 s of the two-second sequence. Going out, sineOut(0.5) = 0.7071 puts
    // the node at 70.71; coming back, sineIn(0.5) = 0.2929 takes 29.29 off 100, which is 70.71
    // again.
    frame(1.0f);  // the same moment of the reversed half
    EXPECT_NEAR(node->getPositionX(), forward, 1e-3);
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(CompositeActionTest, CloneAndReverseOfCompositesHaveTheRightShape) {
    std::vector<std::string> calls;
    auto* sequence =
        Sequence::create({record(calls, "a"), MoveBy::create(0.5f, {10, 0}), record(calls, "b")});
    sequence->setTag(11);
    Sequence* copy = sequence->clone();
    EXPECT_EQ(copy->getTag(), 11);
    EXPECT_EQ(copy->getActions().size(), 3u);
    // The clone is deep: its steps are new objects, so running the copy leaves the original's
    // steps alone.
    EXPECT_NE(copy->getActions()[1], sequence->getActions()[1]);
    // Reversing turns the order of the steps around and also reverses each step, so "b" fires
    // first and the move goes to -10.
    Sequence* reversed = sequence->reverse();
    Node* node = addNode();
    node->runAction(reversed);
    frame(0);
    frame(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_NEAR(node->getPositionX(), -10, 1e-4);

    auto* spawn = Spawn::create({MoveBy::create(1, {10, 0}), FadeOut::create(0.25f)});
    Spawn* spawnBack = spawn->reverse();
    EXPECT_FLOAT_EQ(spawnBack->getDuration(), 1.0f);
    // The clone keeps the count, and the length is 4 × 0.5 = 2 s.
    Repeat* repeat = Repeat::create(MoveBy::create(0.5f, {1, 0}), 4)->clone();
    EXPECT_EQ(repeat->getTimes(), 4u);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 2.0f);
}

}  // namespace
