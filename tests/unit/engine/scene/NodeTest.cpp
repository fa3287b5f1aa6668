// Node: lifecycle order, transforms, z-order, cascading, removal, held actions and schedules, pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {

using NodeTest = SceneFixture;

/// Records each hook at the moment the node does its own part of it: enter-type hooks before their
/// children, exit-type hooks and cleanup after them (see the top of Node.h).
class Recorder : public Node {
public:
    // Returns a node held only by the release pool, so a parent or a RefPtr must take it before
    // the pool drains. The log is borrowed and must outlive each hook call on the node.
    static Recorder* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new Recorder();
        node->setName(name);
        node->_log = log;
        node->autorelease();
        return node;
    }
    // The enter callback runs inside Node::onEnter(), so "P enter callback" follows "P enter" in
    // the log.
    void onEnter() override {
        add("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        add("entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        add("exitStart");
        Node::onExitTransitionDidStart();
    }
    // The base call walks the children and runs the exit callback, so both are in the log before
    // this node's own line.
    void onExit() override {
        Node::onExit();
        add("exit");
    }
    void cleanup() override {
        Node::cleanup();
        add("cleanup");
    }

private:
    // Dereferences _log without a check; create() sets it before the node can enter a scene.
    void add(const char* hook) { _log->push_back(getName() + " " + hook); }
    std::vector<std::string>* _log = nullptr;
};

// Uses its own scene, because the fixture's is already running and would enter the nodes as soon
// as they are added. The log is declared before the scene so that it is destroyed after it.
TEST_F(NodeTest, LifecycleOrder) {
    std::vector<std::string> log;
    RefPtr<Scene> scene = Scene::create();
    Recorder* parent = Recorder::create("P", &log);
    Recorder* child = Recorder::create("C", &log);
    parent->addChild(child);
    child->addChild(Recorder::create("G", &log));
    parent->setOnEnterCallback([&] { log.push_back("P enter callback"); });
    child->setOnExitCallback([&] { log.push_back("C exit callback"); });
    scene->addChild(parent);
    EXPECT_TRUE(log.empty());  // nothing runs until the scene does

    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    scene->onExitTransitionDidStart();
    // The scene has started its exit transition but has not exited, so the parent still counts as
    // running. Removal therefore sends exitStart a second time, then exit, then cleanup.
    parent->removeFromParent();  // with cleanup

    EXPECT_EQ(log, (std::vector<std::string>{
                       "P enter",     "P enter callback", "C enter",     "G enter",  // parent first
                       "P entered",   "C entered",        "G entered",               // parent first
                       "P exitStart", "C exitStart",      "G exitStart",  // the scene's exit transition
                       "P exitStart", "C exitStart",      "G exitStart",  // removal from a running parent
                       "G exit",      "C exit callback",  "C exit",      "P exit",  // children first
                       "G cleanup",   "C cleanup",        "P cleanup",              // children first
                   }));
    // The parent can still be read here: the release pool has not been drained and keeps its
    // reference.
    EXPECT_FALSE(parent->isRunning());
    scene->onExit();
}

TEST_F(NodeTest, AddingToARunningParentEntersTheChildAndItsSubtree) {
    Node* parent = addNode();
    // Held by a RefPtr because the child has no parent at first and loses it again below.
    RefPtr<Node> child = Node::create();
    // Attached while the child is outside any scene, so nothing enters yet.
    Node* grandchild = addNode(child.get());
    EXPECT_FALSE(grandchild->isRunning());
    parent->addChild(child.get());
    EXPECT_TRUE(child->isRunning());
    EXPECT_TRUE(grandchild->isRunning());
    EXPECT_EQ(grandchild->getScene(), _scene.get());
    // The false only skips the cleanup; the subtree still exits and loses its scene.
    parent->removeChild(child.get(), false);
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_EQ(grandchild->getScene(), nullptr);
}

TEST_F(NodeTest, TransformsWithAnchorScaleAndClockwiseRotation) {
    Node* parent = addNode();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* node = addNode(parent);
    node->setContentSize({40, 20});
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(10, 10);
    // The anchor sits at the position: the content centre (20, 10) maps to (10, 10) in the parent.
    EXPECT_TRUE(node->getNodeToParentTransform().apply(Vec2(20, 10)).fuzzyEquals({10, 10}, 1e-4f));
    // The node's centre is at (10, 10) in the parent, which scales by 2 and adds its position: 100
    // + 2 * 10 = 120 and 50 + 2 * 10 = 70.
    EXPECT_TRUE(node->convertToWorldSpace({20, 10}).fuzzyEquals({120, 70}, 1e-4f));
    // The AR form measures from the anchor point, so (0, 0) is the same point as the content
    // centre (20, 10) above.
    EXPECT_TRUE(node->convertToWorldSpaceAR({0, 0}).fuzzyEquals({120, 70}, 1e-4f));
    // In the parent's space: 10 - 40 / 2 = -10 and 10 - 20 / 2 = 0. The parent's own scale plays
    // no part.
    EXPECT_EQ(node->getBoundingBox(), Rect(-10, 0, 40, 20));

    node->setRotation(90);  // clockwise: the content's +x axis points down in the parent
    // This point lies 20 to the right of the anchor. A clockwise quarter turn makes that 20
    // downwards, from (10, 10) to (10, -10).
    Vec2 rightEdge = node->getNodeToParentTransform().apply(Vec2(40, 10));
    EXPECT_TRUE(rightEdge.fuzzyEquals({10, -10}, 1e-4f));
    node->setScale(1, 3);
    // This point lies 10 above the anchor. Scaling comes first and makes it 30, then the turn
    // points it to the right: (10 + 30, 10). Rotating first would put the factor 3 on the wrong
    // axis.
    Vec2 top = node->getNodeToParentTransform().apply(Vec2(20, 20));
    EXPECT_TRUE(top.fuzzyEquals({40, 10}, 1e-3f));

    // Going to node space and back must give the same point under the combined position, rotation,
    // uneven scale and parent scale, also for points outside the node.
    for (Vec2 world : {Vec2(0, 0), Vec2(123, -45), Vec2(640, 360)}) {
        EXPECT_TRUE(node->convertToWorldSpace(node->convertToNodeSpace(world)).fuzzyEquals(world, 1e-3f));
    }
    EXPECT_TRUE(node->convertToNodeSpaceAR(node->convertToWorldSpaceAR({3, 4})).fuzzyEquals({3, 4}, 1e-3f));
}

TEST_F(NodeTest, LayersIgnoreTheirAnchorForPlacement) {
    Layer* layer = Layer::create();
    _scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), Scene::getDefaultSize());
    // If the anchor counted, the layer's corner would be moved away from its position by a part of
    // its size.
    layer->setPosition(10, 20);
    EXPECT_TRUE(layer->convertToWorldSpace({0, 0}).fuzzyEquals({10, 20}, 1e-4f));
    layer->setScale(0.5f);  // scales about its centre
    // The centre is the fixed point of the scaling, so it moves only by the position: 640 + 10 and
    // 360 + 20.
    EXPECT_TRUE(layer->convertToWorldSpace({640, 360}).fuzzyEquals({650, 380}, 1e-3f));
}

TEST_F(NodeTest, ZOrderThenOrderOfArrival) {
    Node* parent = addNode();
    auto add = [&](const char* name, int z) {
        Node* n = Node::create();
        parent->addChild(n, z, name);
        return n;
    };
    // Sorted by z, and by arrival within one z: b and e at -1, d at 0, a and c at 2, which reads
    // "bedac".
    add("a", 2);
    Node* b = add("b", -1);
    add("c", 2);
    add("d", 0);
    Node* e = add("e", -1);
    auto names = [&] {
        std::string s;
        for (Node* n : parent->getChildren()) s += n->getName();
        return s;
    };
    EXPECT_EQ(names(), "bedac");
    b->setLocalZOrder(-1);  // unchanged: keeps its place
    EXPECT_EQ(names(), "bedac");
    // Unlike the call with an unchanged z, this counts as a new arrival, so b goes behind a and c
    // although it was added before c.
    parent->reorderChild(b, 2);  // goes after the others of z 2
    EXPECT_EQ(names(), "edacb");

    e->setVisible(false);
    std::vector<Node*> order;
    // The walk lists children with a negative z before their parent and the others after it.
    parent->collectDrawOrder(order);
    std::string drawn;
    for (Node* n : order) drawn += n == parent ? "P" : n->getName();
    EXPECT_EQ(drawn, "Pdacb");  // e (z < 0, before P) is hidden
    e->setVisible(true);
    // Emptied so that front() comes from the second walk. With b now at z 2, e is the one child
    // left below zero.
    order.clear();
    parent->collectDrawOrder(order);
    EXPECT_EQ(order.front(), e);
}

TEST_F(NodeTest, LookupsByTagNameAndDepthFirst) {
    Node* root = addNode();
    Node* first = Node::create();
    root->addChild(first, 0, "first");
    Node* deep = Node::create();
    first->addChild(deep, 0, "target");
    Node* second = Node::create();
    root->addChild(second, 0, "target");
    second->setTag(5);
    // Looks at direct children only, so the deeper node of the same name is not found here, while
    // findByName() below reaches it first.
    EXPECT_EQ(root->getChildByName("target"), second);
    EXPECT_EQ(root->findByName("target"), deep);  // pre-order: first's subtree comes before second
    EXPECT_EQ(root->getChildByTag(5), second);
    EXPECT_EQ(root->findByName("missing"), nullptr);
    // The typed lookup gives null when the node found by name is not of the wanted type; second is
    // a plain Node.
    EXPECT_EQ(root->getChildByName<Layer>("target"), nullptr);
}

TEST_F(NodeTest, OpacityAndColourCascade) {
    Node* parent = addNode();
    Node* child = addNode(parent);
    Node* grandchild = addNode(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedOpacity(), 64);  // 128 * 128 / 255
    // The grandchild's own opacity is 255, so it shows the child's 64 unchanged.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedColor(), (Color3B{255, 0, 128}));
    EXPECT_EQ(grandchild->getOpacity(), 255);  // its own value is unchanged
    // The switch governs what a node hands down, not what it takes from above. The grandchild goes
    // back to its own 255, while the child still shows 64.
    child->setCascadeOpacityEnabled(false);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(false);
    // The child was never given a colour, so it shows its own white once the parent stops handing
    // its colour down.
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedulesWithoutKeepsThem) {
    int ticksCleaned = 0, ticksKept = 0;
    // The RefPtrs keep both nodes alive while they are out of the scene; the counters come first
    // because the callbacks refer to them.
    RefPtr<Node> cleaned = addNode();
    RefPtr<Node> kept = addNode();
    for (Node* n : {cleaned.get(), kept.get()}) n->runAction(MoveBy::create(1, {100, 0}));
    cleaned->schedule([&](float) { ++ticksCleaned; }, 0, "tick");
    kept->schedule([&](float) { ++ticksKept; }, 0, "tick");
    // An interval of 0 runs on each tick, so both counters stand at 2 when the nodes are removed.
    frames(2);
    cleaned->removeFromParent();
    kept->removeFromParentAndCleanup(false);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("tick"));
    frames(30);  // out of the scene: nothing runs
    EXPECT_EQ(ticksKept, 2);
    // Entering the scene again resumes what the node still holds. Two more frames take ticksKept
    // from 2 to 4, while ticksCleaned stays at 2 because cleanup dropped its schedule.
    _scene->addChild(kept.get());
    _scene->addChild(cleaned.get());
    float x = kept->getPositionX();
    frames(2);
    EXPECT_GT(kept->getPositionX(), x);  // resumed where it was
    EXPECT_EQ(ticksKept, 4);
    EXPECT_EQ(ticksCleaned, 2);
}

TEST_F(NodeTest, ActionsAndSchedulesSetBeforeEnteringWait) {
    RefPtr<Node> node = Node::create();
    int updates = 0, once = 0;
    node->runAction(MoveBy::create(0.5f, {10, 0}));
    node->schedule([&](float) { ++updates; }, 0, "u");
    node->scheduleOnce([&](float) { ++once; }, 0, "o");
    // A full second passes, longer than the move takes, yet nothing advances while the node is
    // outside a running scene.
    frames(60);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    _scene->addChild(node.get());
    // 40 frames of 1/60 s are about 0.67 s, more than the move's 0.5 s. The move ends exactly on
    // 10, the every-tick schedule runs 40 times and the one-shot once.
    frames(40);
    EXPECT_EQ(updates, 40);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(node->getPositionX(), 10);
}

TEST_F(NodeTest, PauseHoldsActionsSchedulesUpdateAndListenersResumeGoesOn) {
    // Counts the per-frame update that scheduleUpdate() switches on, apart from the named timer.
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* node = new Counter();
    node->autorelease();
    _scene->addChild(node);
    Node* child = addNode(node);
    int timer = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++timer; }, 0.1f, "t");
    node->runAction(MoveBy::create(1, {60, 0}));
    child->runAction(MoveBy::create(1, {60, 0}));
    auto* listener = EventListenerKeyboard::create();
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, node);
    // A frame of no length: update() runs once, while the timer and the move gain no time. That is
    // the 1 expected after the pause.
    frame(0);
    node->pause();
    EXPECT_TRUE(node->isPaused());
    EXPECT_TRUE(listener->isPaused());
    frames(30);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    // 30 frames are half of the one-second move, so the child has covered 30 of 60.
    EXPECT_NEAR(child->getPositionX(), 30, 1e-3);  // pause is not passed to children
    node->resume();
    EXPECT_FALSE(listener->isPaused());
    // Half a second after the resume: 1 + 30 updates, five runs of the 0.1 s timer and half of the
    // move. Time spent paused is not made up.
    frames(30);
    EXPECT_EQ(node->updates, 31);
    EXPECT_EQ(timer, 5);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(NodeTest, CleanupRemovesListeners) {
    Node* node = addNode();
    auto* listener = EventListenerKeyboard::create();
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, node);
    EXPECT_EQ(EventDispatcher::instance().listenersForTarget(node).size(), 1u);
    // Removal cleans up by default, and this takes the listener out of the dispatcher. The node is
    // still alive for the lookup below through the pool's reference.
    node->removeFromParent();
    EXPECT_TRUE(EventDispatcher::instance().listenersForTarget(node).empty());
}

TEST_F(NodeTest, ChildRemovedByASiblingsHookIsSkippedInThatWalk) {
    // The tree is built outside the scene so that one enter walk, started by adding the parent
    // below, meets the change to its own child list.
    RefPtr<Node> parent = Node::create();
    Node* first = addNode(parent.get());
    Node* second = addNode(parent.get());
    Node* added = nullptr;
    // Runs in the middle of the parent's walk over its children: second is taken out before its
    // turn, and a new child is put in.
    first->setOnEnterCallback([&] {
        second->removeFromParent();
        added = Node::create();
        parent->addChild(added);  // the parent is running: enters at once, once
    });
    int secondEnters = 0;
    second->setOnEnterCallback([&] { ++secondEnters; });
    _scene->addChild(parent.get());
    EXPECT_EQ(secondEnters, 0);
    EXPECT_TRUE(added->isRunning());
    // The two are first and the added node.
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(NodeTest, BadChildOperationsAreRefusedAndLogged) {
    LogCapture log;
    Node* parent = addNode();
    Node* child = addNode(parent);
    parent->addChild(nullptr);
    _scene->addChild(child);  // already has a parent
    RefPtr<Node> root = Node::create();
    Node* inner = addNode(root.get());
    // root is already the parent of inner, so accepting it would close a circle and no walk over
    // the tree would end.
    inner->addChild(root.get());  // would make a loop
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getParent(), _scene.get());
    EXPECT_TRUE(log.contains("already has a parent", LogLevel::Error));
    EXPECT_TRUE(log.contains("would contain itself", LogLevel::Error));
    parent->removeChild(_scene.get());  // not a child: nothing happens
    // The scene's one child is parent; the refused addChild() above left no second entry behind.
    EXPECT_EQ(_scene->getChildrenCount(), 1u);
}

TEST_F(NodeTest, LiveCountReturnsToItsStartAfterATreeIsBuiltAndReleased) {
    // Taken before anything is built. The inner block ends before the comparison, so the RefPtr to
    // the scene has let go by then.
    long start = Ref::liveCount();
    {
        RefPtr<Scene> scene = Scene::create();
        scene->onEnter();
        for (int i = 0; i < 10; ++i) {
            Node* node = Node::create();
            scene->addChild(node);
            node->addChild(LayerColor::create(Color4B::WHITE, 10, 10));
            // A RepeatForever does not end by itself, so these actions are still running when
            // cleanup() comes.
            node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
            node->schedule([](float) {}, 0.5f, "idle");
        }
        frames(5);
        scene->onExit();
        scene->cleanup();
        // The nodes were created into the pool, whose references would otherwise keep them alive
        // after the scene is gone.
        ReleasePool::drain();
    }
    EXPECT_EQ(Ref::liveCount(), start);
}

TEST_F(NodeTest, DestroyingANodeRemovedWithoutCleanupDropsItsActionsAndSchedules) {
    long start = Ref::liveCount();
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    node->schedule([](float) {}, 0, "tick");
    // Without cleanup the action and the schedule stay registered, so it falls to the node's
    // destruction to drop them.
    node->removeFromParentAndCleanup(false);
    ReleasePool::drain();  // the pool's reference was the last one
    // An entry left behind would now be run for a node that no longer exists.
    frames(2);
    EXPECT_EQ(Ref::liveCount(), start);
    EXPECT_EQ(ActionManager::instance().getNumberOfRunningActions(), 0u);
}

}  // namespace
