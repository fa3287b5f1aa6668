// Timelines: values at frames, named plays and their callbacks, loops, speed, pause, other files' trees.
#include "engine/layout/Timeline.h"

#include <cmath>
#include <vector>

#include "LayoutFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

using engine::Node;
using engine::RefPtr;
using engine::Timeline;
using engine::Vec2;

namespace {

// Runs one keyframed timeline against a small tree and checks what its nodes show after chosen
// frames. The fixture writes the tree and its timeline to a single file, loads them separately,
// and leaves them unconnected until a test calls run(). From there a test either jumps to a frame,
// which applies its values at once, or advances the clock with frames(), where one step moves one
// timeline frame at normal speed. Callbacks count into locals of the test, so how often and in
// what order they fire can be checked as well as the values.
const char* kRoot = R"({"kind": "Node", "name": "root", "children": [
    {"kind": "Sprite", "name": "body", "frame": "pic"}, {"kind": "Node", "name": "mark"}]})";

// The position keys are listed last frame first, so they must be ordered by frame before use.
// Scale mixes a single number with a pair, an empty target means the node the timeline runs on,
// and "ghost" names no node in the tree, so its track has to be skipped without harm to the
// others.
const char* kTimeline = R"({
  "fps": 60,
  "animations": [{"name": "grow", "start": 0, "end": 10}, {"name": "fade", "start": 10, "end": 20}],
  "tracks": [
    {"target": "body", "property": "position", "keys": [{"frame": 10, "value": [100, 50]}, {"frame": 0, "value": [0, 0]}]},
    {"target": "body", "property": "scale", "keys": [{"frame": 0, "value": 1, "ease": "quadIn"}, {"frame": 10, "value": [3, 3]}]},
    {"target": "body", "property": "visible", "keys": [{"frame": 0, "value": true}, {"frame": 5, "value": false},
                                                         {"frame": 15, "value": true}]},
    {"target": "body", "property": "opacity", "keys": [{"frame": 10, "value": 255}, {"frame": 20, "value": 0}]},
    {"target": "body", "property": "frame", "keys": [{"frame": 0, "value": "pic"}, {"frame": 8, "value": "pic2"}]},
    {"target": "body", "property": "color", "keys": [{"frame": 0, "value": [255, 255, 255]}, {"frame": 20, "value": [55, 155, 255]}]},
    {"target": "", "property": "rotation", "keys": [{"frame": 0, "value": 0}, {"frame": 20, "value": 180}]},
    {"target": "mark", "property": "z", "keys": [{"frame": 0, "value": 1}, {"frame": 12, "value": 5}]},
    {"target": "ghost", "property": "position", "keys": [{"frame": 0, "value": [9, 9]}]}
  ]})";

}  // namespace

class TimelineTest : public LayoutFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up before write() and load() are used. A fatal assertion
        // in here keeps the test body from running, so the tests use _root and _timeline without
        // checking them again.
        LayoutFixture::SetUp();
        write("anim.csb", layout(kRoot, kTimeline));
        _root = load("anim.csb");
        ASSERT_NE(_root, nullptr);
        _body = _root->getChildByName<engine::Sprite>("body");
        _timeline = engine::LayoutReader::createTimeline("anim.csb");
        ASSERT_NE(_timeline, nullptr);
    }
    /// Starts the timeline on the loaded tree.
    Timeline* run() {
        _root->runAction(_timeline);
        return _timeline;
    }

    // Plain pointers that hold no reference: a test that detaches the node and still reads it must
    // take a RefPtr first.
    Node* _root = nullptr;
    engine::Sprite* _body = nullptr;
    Timeline* _timeline = nullptr;
};

// Expected values follow from the keys. At frame 5 the quadIn scale is 1 + 2 * 0.25 = 1.5, red is
// 255 - 200 * 5 / 20 = 205 and rotation is 180 * 5 / 20 = 45. At frame 15 opacity is halfway,
// 127.5, and shows as 128. Visibility, picture and z change only on a key: z is still 1 at frame
// 10 and 5 from frame 12. Frame 35 lies past the end, yet it is kept as the current frame.
TEST_F(TimelineTest, ShowsEachTracksValueAtAFrame) {
    struct Case {
        int frame;
        Vec2 position;
        float scale;
        bool visible;
        int opacity;
        const char* picture;
        uint8_t red;
        float rotation;
        int z;
    };
    const Case cases[] = {
        {0, {0, 0}, 1, true, 255, "pic", 255, 0, 1},
        {5, {50, 25}, 1.5f, false, 255, "pic", 205, 45, 1},    // quadIn: a quarter of the way at half time
        {8, {80, 40}, 2.28f, false, 255, "pic2", 175, 72, 1},  // frame keys are steps
        {10, {100, 50}, 3, false, 255, "pic2", 155, 90, 1},
        {15, {100, 50}, 3, true, 128, "pic2", 105, 135, 5},  // holds after its last key
        {20, {100, 50}, 3, true, 0, "pic2", 55, 180, 5},
        {35, {100, 50}, 3, true, 0, "pic2", 55, 180, 5},
    };
    run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // The jump applies its values without a clock step, so no frames() call is needed before
        // the checks.
        _timeline->gotoFrameAndPause(c.frame);
        EXPECT_EQ(_timeline->getCurrentFrame(), c.frame);
        EXPECT_NEAR(_body->getPositionX(), c.position.x, 1e-3);
        EXPECT_NEAR(_body->getPositionY(), c.position.y, 1e-3);
        EXPECT_NEAR(_body->getScaleX(), c.scale, 1e-3);
        EXPECT_EQ(_body->isVisible(), c.visible);
        EXPECT_EQ(_body->getOpacity(), c.opacity);
        EXPECT_EQ(_body->getSpriteFrame(),
                  engine::SpriteFrameCache::instance().getSpriteFrameByName(c.picture));
        EXPECT_EQ(_body->getColor().r, c.red);
        EXPECT_NEAR(_root->getRotation(), c.rotation, 1e-3);
        EXPECT_EQ(_root->getChildByName("mark")->getLocalZOrder(), c.z);
    }
}

// A frame chosen before the start is remembered, and runAction applies it immediately, again
// without a clock step.
TEST_F(TimelineTest, StartingAppliesTheFrameItWasSetTo) {
    _timeline->gotoFrameAndPause(10);
    EXPECT_EQ(_body->getPosition(), Vec2(0, 0));  // not running yet: nothing to apply to
    run();
    EXPECT_EQ(_body->getPosition(), Vec2(100, 50));
    EXPECT_EQ(_timeline->getDuration(), 20);
}

TEST_F(TimelineTest, NamedPlayOnceEndsOnItsLastFrameAndCallsItsEndOnce) {
    int grown = 0, faded = 0, lastFrames = 0;
    _timeline->setAnimationEndCallFunc("grow", [&] { ++grown; });
    _timeline->setAnimationEndCallFunc("fade", [&] { ++faded; });
    _timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    // Playing before run() is allowed: the play waits at frame 0 and begins to advance once the
    // timeline is on a node.
    _timeline->play("grow", false);
    run();
    frames(9);
    EXPECT_EQ(_timeline->getCurrentFrame(), 9);
    EXPECT_EQ(grown, 0);
    frames(1);
    EXPECT_EQ(_timeline->getCurrentFrame(), 10);
    EXPECT_EQ(grown, 1);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FALSE(_timeline->isPlaying());
    // Thirty more steps must change nothing. Fade begins on frame 10, where grow ends, but playing
    // grow does not run on into it, so its callback stays silent.
    frames(30);
    EXPECT_EQ(_timeline->getCurrentFrame(), 10);
    EXPECT_EQ(grown, 1);
    EXPECT_EQ(faded, 0);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(_root->getNumberOfRunningActions(), 1u);  // it stays on its node, ready to play again
}

TEST_F(TimelineTest, WholePlayCallsTheLastFrameCallbackAndLoopsCallItEachTimeRound) {
    int lastFrames = 0;
    _timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    _timeline->gotoFrameAndPlay(0, false);
    run();
    frames(19);
    EXPECT_EQ(lastFrames, 0);
    frames(1);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(_root->getRotation(), 180);

    // The range is five frames long. Seven steps from 5 give 12, one lap too far, so the frame is
    // 12 - 5 = 7 and the callback fires once for the wrap. Five further steps are exactly one lap:
    // the same frame, one more call.
    _timeline->gotoFrameAndPlay(5, 10, true);
    frames(7);
    EXPECT_EQ(_timeline->getCurrentFrame(), 7);  // 5 + 7 wraps past 10 back to 5, then 2 more
    EXPECT_EQ(lastFrames, 2);
    frames(5);
    EXPECT_EQ(_timeline->getCurrentFrame(), 7);
    EXPECT_EQ(lastFrames, 3);
    EXPECT_TRUE(_timeline->isPlaying());
}

// At speed 2, three steps from frame 10 reach 10 + 3 * 2 = 16. The speed is set before play() and
// survives it.
TEST_F(TimelineTest, SpeedScalesTimeAndAThousandReachesTheEndAtTheFirstStep) {
    int faded = 0;
    _timeline->setAnimationEndCallFunc("fade", [&] { ++faded; });
    _timeline->setTimeSpeed(2);
    _timeline->play("fade", false);
    run();
    frames(3);
    EXPECT_EQ(_timeline->getCurrentFrame(), 16);

    _timeline->setTimeSpeed(1000);
    // Playing again goes back to frame 10 and drops the unfinished play without calling its end,
    // which is why faded is 1 below. One step of 1000 frames overshoots and is held at frame 20,
    // with that frame's opacity applied.
    _timeline->play("fade", false);
    frames(1);
    EXPECT_EQ(_body->getOpacity(), 0);
    EXPECT_EQ(_timeline->getCurrentFrame(), 20);
    EXPECT_EQ(faded, 1);
}

TEST_F(TimelineTest, PausedTimelineHoldsItsFrameUntilResumed) {
    run();
    _timeline->gotoFrameAndPlay(0, false);
    frames(4);
    _timeline->pause();
    frames(10);
    EXPECT_EQ(_timeline->getCurrentFrame(), 4);
    // Time spent paused is not caught up: two steps after resuming give frame 6, not 16.
    _timeline->resume();
    frames(2);
    EXPECT_EQ(_timeline->getCurrentFrame(), 6);
    _timeline->gotoFrameAndPause(8);
    frames(10);
    EXPECT_EQ(_timeline->getCurrentFrame(), 8);
    EXPECT_FALSE(_timeline->isPlaying());
}

TEST_F(TimelineTest, EndCallbackMayStartAnotherPlayOrRemoveTheNode) {
    int lastFrames = 0;
    _timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    // The animation's own end callback runs before the last-frame one, and a play started inside
    // it replaces the finished play, so the latter is not called.
    _timeline->setAnimationEndCallFunc("grow", [&] { _timeline->play("fade", false); });
    _timeline->play("grow", false);
    run();
    frames(10);
    EXPECT_EQ(lastFrames, 0);  // grow's end started fade: no last-frame call for grow
    EXPECT_EQ(_timeline->getPlayingAnimationName(), "fade");
    EXPECT_TRUE(_timeline->isPlaying());

    // Keeps the node alive after the callback removes it from its parent, so that it can still be
    // inspected.
    RefPtr<Node> watch(_root);
    _timeline->setAnimationEndCallFunc("fade", [&] { _root->removeFromParent(); });
    frames(10);
    EXPECT_EQ(watch->getParent(), nullptr);
    EXPECT_EQ(watch->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(lastFrames, 0);  // stopped by its own callback
    // Steps the clock on after the removal, to show that the stopped timeline is no longer driven.
    frames(5);
}

// Targets are found by name in the tree the timeline is run on, not the one it was loaded beside.
// This tree has a body but no mark, so the z track is skipped while the rest apply: rotation is
// 180 * 10 / 20 = 90.
TEST_F(TimelineTest, RunsOnAnotherFilesTreeSkippingTracksWithoutTheirNode) {
    write("other.csb", layout(R"({"name": "other", "children": [{"kind": "Sprite", "name": "body"}]})"));
    Node* other = load("other.csb");
    _timeline->gotoFrameAndPause(10);
    other->runAction(_timeline);
    EXPECT_EQ(other->getChildByName("body")->getPosition(), Vec2(100, 50));
    EXPECT_EQ(other->getRotation(), 90);
    EXPECT_EQ(_body->getPosition(), Vec2(0, 0));  // the tree it came with is untouched
}

TEST_F(TimelineTest, UnknownAnimationIsLoggedAndChangesNothing) {
    run();
    _timeline->gotoFrameAndPause(3);
    EXPECT_TRUE(_timeline->hasAnimation("grow"));
    EXPECT_TRUE(_timeline->isAnimationInfoExists("fade"));
    EXPECT_FALSE(_timeline->hasAnimation("spin"));
    engine::LogCapture log;
    _timeline->play("spin", true);
    EXPECT_TRUE(log.contains("spin", engine::LogLevel::Warning));
    EXPECT_EQ(_timeline->getCurrentFrame(), 3);
    EXPECT_FALSE(_timeline->isPlaying());
}

TEST_F(TimelineTest, BadKeysAndTracksAreSkippedWithALogLine) {
    // The capture has to exist before createTimeline, since the warnings are logged while the file
    // is read.
    engine::LogCapture log;
    write("keys.csb",
          layout(R"({"name": "r"})", R"({"fps": -3, "animations": [{"name": "x", "start": 5, "end": 2}],
        "tracks": [
          {"target": "", "property": "wobble", "keys": [{"frame": 0, "value": 1}]},
          {"target": "", "property": "rotation", "keys": [{"frame": -1, "value": 5}, {"frame": 0, "value": "a"},
                                                          {"frame": 4, "value": 40, "ease": "wiggle"}, {"frame": 8, "value": 80}]}
        ]})"));
    Timeline* timeline = engine::LayoutReader::createTimeline("keys.csb");
    ASSERT_NE(timeline, nullptr);
    // Rejected are the negative rate, the range ending before it starts, the unknown property, the
    // key at frame -1 and the key whose value is text. The key with an unknown ease is reported
    // but kept.
    for (const char* fault :
         {"fps", "animation 0", "unknown property \"wobble\"", "key 0", "key 1", "unknown ease \"wiggle\""}) {
        EXPECT_TRUE(log.contains(fault, engine::LogLevel::Warning)) << fault;
    }
    EXPECT_FALSE(timeline->hasAnimation("x"));
    EXPECT_EQ(timeline->getFrameRate(), 60);
    Node* node = load("keys.csb");
    // Frame 6 is halfway between the keys at 4 and 8, so 40 + (80 - 40) * 0.5 = 60; the unknown
    // ease falls back to linear.
    timeline->gotoFrameAndPause(6);
    node->runAction(timeline);
    EXPECT_FLOAT_EQ(node->getRotation(), 60);  // linear between the two good keys
}
