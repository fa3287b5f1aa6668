// Touch and key delivery: front-most first, claims, swallowing, stop-propagation, paused and removed nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Listeners attached to scene nodes receive touches and keys, and the log their callbacks write is
// compared with the expected order. Callbacks made by addTouchNode append "name:phase" to _log,
// while touch() sends phases with one fixed touch id and _scene as the root, so a began and the
// phases after it belong to the same touch. What a listener answers at began decides whether it
// hears the rest, so tests that begin a second touch close the first one before it. The dispatcher
// is a shared instance, hence the reset on both sides of a test.
class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        dispatcher().reset();
        _scene = Scene::create();
        // _scene is a raw pointer, so this retain keeps the scene alive until the matching release
        // in TearDown.
        _scene->retain();
        _scene->onEnter();
    }
    void TearDown() override {
        // Exit and cleanup come before the release, while the scene and its nodes still exist; the
        // pool is drained last, once the dispatcher has let go of its listeners.
        _scene->onExit();
        _scene->cleanup();
        _scene->release();
        dispatcher().reset();
        ReleasePool::drain();
    }
    static EventDispatcher& dispatcher() { return EventDispatcher::instance(); }

    /// A node under `parent` (the scene by default) with a one-by-one listener that logs its calls.
    Node* addTouchNode(const std::string& name, bool claims, bool swallows, Node* parent = nullptr, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        (parent ? parent : _scene)->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The return value is the claim. The name and the claim are captured by value because the
        // callback outlives this call; the log is reached through this, so the fixture must
        // outlive the dispatching.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            _log.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { _log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { _log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { _log.push_back(name + ":cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }
    // The touch id is fixed at 1, so successive calls continue one touch instead of starting
    // several.
    void touch(TouchPhase phase, Vec2 at = Vec2(10, 10)) { dispatcher().dispatchTouch(_scene, phase, 1, at); }
    void fullTouch() {
        touch(TouchPhase::Began);
        touch(TouchPhase::Moved);
        touch(TouchPhase::Ended);
    }

    Scene* _scene = nullptr;
    std::vector<std::string> _log;
};

using Log = std::vector<std::string>;

// The middle node doesn't claim, so it hears began and nothing more. The two claimants then get
// moved and ended in the same front-to-back order, as neither swallows.
TEST_F(EventDispatcherTest, FrontMostFirstClaimantsHearTheRest) {
    addTouchNode("back", true, false);
    Node* middle = addTouchNode("middle", false, false, nullptr, 1);
    addTouchNode("front", true, false, middle);  // a child draws over its parent
    fullTouch();
    EXPECT_EQ(_log, (Log{"front:began", "middle:began", "back:began", "front:moved", "back:moved",
                         "front:ended", "back:ended"}));
}

// The same layout with a swallowing front: its claim at began keeps the back listener from hearing
// even the began.
TEST_F(EventDispatcherTest, SwallowingClaimantStopsTheTouch) {
    addTouchNode("back", true, false);
    addTouchNode("front", true, true, nullptr, 1);
    fullTouch();
    EXPECT_EQ(_log, (Log{"front:began", "front:moved", "front:ended"}));
}

// Swallowing takes effect only together with a claim. The front returns false, so the touch goes
// on to the back, which claims it and gets the later phases alone.
TEST_F(EventDispatcherTest, SwallowWithoutClaimPassesTheTouchOn) {
    addTouchNode("back", true, false);
    addTouchNode("front", false, true, nullptr, 1);
    fullTouch();
    EXPECT_EQ(_log, (Log{"front:began", "back:began", "back:moved", "back:ended"}));
}

TEST_F(EventDispatcherTest, StopPropagationFromAnUnclaimedBegan) {
    addTouchNode("back", true, false);
    Node* front = addTouchNode("front", false, false, nullptr, 1);
    // addTouchNode registered exactly one listener for this node, of the one-by-one type, so index
    // 0 and the cast both hold.
    auto* listener = static_cast<EventListenerTouchOneByOne*>(dispatcher().listenersForTarget(front)[0]);
    listener->onTouchBegan = [this](Touch*, Event* event) {
        _log.push_back("front:began");
        // Stopping works without a claim or the swallow flag. The back isn't asked at began, so it
        // has no claim either, and moved and ended reach nobody.
        event->stopPropagation();
        return false;
    };
    fullTouch();
    EXPECT_EQ(_log, (Log{"front:began"}));
}

TEST_F(EventDispatcherTest, SilencedListenersAreSkipped) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*silence)(Node* front);
    };
    const Case cases[] = {
        {"paused node", [](Node* n) { n->pause(); }},
        {"paused listeners", [](Node* n) { EventDispatcher::instance().pauseEventListenersForTarget(n); }},
        {"disabled listener", [](Node* n) { EventDispatcher::instance().listenersForTarget(n)[0]->setEnabled(false); }},
        {"hidden node", [](Node* n) { n->setVisible(false); }},
        {"hidden parent", [](Node* n) { n->getParent()->setVisible(false); }},
        {"removed node", [](Node* n) { n->removeFromParent(); }},
        {"exited node", [](Node* n) { n->onExit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an untouched scene and dispatcher, so the fixture is rebuilt by hand
        // inside the loop. The framework's own SetUp and TearDown still surround the whole test,
        // which keeps the calls paired.
        TearDown();
        SetUp();
        _log.clear();
        addTouchNode("back", true, false);
        // The holder gives the front node a parent other than the scene, so the hidden parent case
        // can hide it without hiding the back node.
        Node* holder = Node::create();
        _scene->addChild(holder, 1);
        Node* front = addTouchNode("front", true, true, holder);
        // Removal from the parent gives up the tree's hold on the node, yet it is still read at
        // the end of the loop.
        RefPtr<Node> keep(front);
        c.silence(front);
        fullTouch();
        // The front claims and swallows, so if it were heard at all the back would get nothing. A
        // full log from the back therefore proves the front was skipped.
        EXPECT_EQ(_log, (Log{"back:began", "back:moved", "back:ended"}));
        // A removed node has no parent and is left alone. One exited by hand is entered again, so
        // that the scene's exit in TearDown finds it running.
        if (front->getParent() && !front->isRunning()) front->onEnter();  // leave the tree consistent
    }
}

TEST_F(EventDispatcherTest, GlobalZOrderPutsASubtreeInFront) {
    Node* raised = addTouchNode("raised", true, false);
    addTouchNode("child", true, false, raised);
    addTouchNode("later", true, false, nullptr, 1);
    // Only the parent gets the value, but its child moves with it: both now come before the later
    // sibling, whose local z of 1 would otherwise put it first. Within the subtree the child still
    // precedes its parent.
    raised->setGlobalZOrder(5);
    touch(TouchPhase::Began);
    EXPECT_EQ(_log, (Log{"child:began", "raised:began", "later:began"}));
}

TEST_F(EventDispatcherTest, RemovedNodeTakesItsListenersAlong) {
    Node* node = addTouchNode("node", true, false);
    addTouchNode("child", true, false, node);
    EXPECT_EQ(dispatcher().listenerCount(), 2u);
    // Both listeners go although only the parent is removed, so the count falls from 2 to 0.
    node->removeFromParent();
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, RecursivePauseAndResumeOfASubtree) {
    Node* parent = addTouchNode("parent", true, false);
    Node* child = addTouchNode("child", true, false, parent);
    addTouchNode("grandchild", true, false, child);
    dispatcher().pauseEventListenersForTarget(parent, true);
    touch(TouchPhase::Began);
    EXPECT_TRUE(_log.empty());
    // The began above opened touch 1 even though nobody heard it; cancelling closes it, so the
    // next began starts afresh.
    touch(TouchPhase::Cancelled);
    dispatcher().resumeEventListenersForTarget(parent, true);
    touch(TouchPhase::Began);
    EXPECT_EQ(_log, (Log{"grandchild:began", "child:began", "parent:began"}));
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringADispatchWaitForTheNextOne) {
    Node* back = addTouchNode("back", true, false);
    Node* front = addTouchNode("front", true, false, nullptr, 1);
    Node* late = Node::create();
    _scene->addChild(late, 2);
    auto* frontListener = static_cast<EventListenerTouchOneByOne*>(dispatcher().listenersForTarget(front)[0]);
    // The captures by reference are good for this test's lifetime only, which covers every
    // dispatch made below. The inner callback captures just this, as it outlives the outer call.
    frontListener->onTouchBegan = [&](Touch*, Event*) {
        _log.push_back("front:began");
        // removes the listener behind and adds one in front, mid-dispatch
        dispatcher().removeEventListenersForTarget(back);
        auto* added = EventListenerTouchOneByOne::create();
        added->onTouchBegan = [this](Touch*, Event*) {
            _log.push_back("late:began");
            return false;
        };
        dispatcher().addEventListenerWithSceneGraphPriority(added, late);
        return false;
    };
    touch(TouchPhase::Began);
    // Both changes hold back in the running dispatch: the removed back listener is no longer
    // called, and the added one isn't called yet although its node lies in front.
    EXPECT_EQ(_log, (Log{"front:began"}));
    touch(TouchPhase::Cancelled);
    _log.clear();
    // Replaced by a silent callback so that the second began doesn't change the listeners again
    // and the log shows just the newcomer.
    frontListener->onTouchBegan = [this](Touch*, Event*) { return false; };
    touch(TouchPhase::Began);
    EXPECT_EQ(_log, (Log{"late:began"}));
}

TEST_F(EventDispatcherTest, ANodeRemovingItselfInItsCallbackIsSafe) {
    Node* node = addTouchNode("node", true, false);
    auto* listener = static_cast<EventListenerTouchOneByOne*>(dispatcher().listenersForTarget(node)[0]);
    // The node and its listener lose their place in the tree while this callback is still running,
    // and the claim is returned after that.
    listener->onTouchBegan = [node](Touch*, Event*) {
        node->removeFromParent();
        return true;
    };
    addTouchNode("back", true, false, nullptr, -1);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    // The removed node's ended callback would have logged "node:ended". Its absence shows that the
    // claim died with the removal, while the back node keeps its own claim.
    EXPECT_EQ(_log, (Log{"back:began", "back:ended"}));
}

TEST_F(EventDispatcherTest, HiddenClaimantStillHearsItsTouchEnd) {
    Node* node = addTouchNode("node", true, false);
    touch(TouchPhase::Began);
    // Visibility counts when a touch begins, as the hidden node case above shows. A claim already
    // made survives hiding, so the listener can finish what it started.
    node->setVisible(false);
    touch(TouchPhase::Ended);
    EXPECT_EQ(_log, (Log{"node:began", "node:ended"}));
}

TEST_F(EventDispatcherTest, TouchCarriesStartPreviousAndCurrentLocations) {
    Node* node = Node::create();
    _scene->addChild(node);
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        // Each move overwrites the list, so the second one is checked: start (1, 1), previous (4,
        // 5), current (6, 9) and delta (6 - 4, 9 - 5) = (2, 4).
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    touch(TouchPhase::Began, Vec2(1, 1));
    touch(TouchPhase::Moved, Vec2(4, 5));
    touch(TouchPhase::Moved, Vec2(6, 9));
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(1, 1), Vec2(4, 5), Vec2(6, 9), Vec2(2, 4)}));
}

TEST_F(EventDispatcherTest, AllAtOnceListenersGetWhatIsNotSwallowed) {
    Node* layer = Node::create();
    _scene->addChild(layer);
    int touches = 0;
    auto* all = EventListenerTouchAllAtOnce::create();
    // The list's size is added rather than 1 per call, so the count is of touches delivered, not
    // of callbacks.
    all->onTouchesBegan = [&](const std::vector<Touch*>& list, Event*) { touches += static_cast<int>(list.size()); };
    dispatcher().addEventListenerWithSceneGraphPriority(all, layer);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    EXPECT_EQ(touches, 1);
    // This listener claims and swallows in front of the layer, so the next began doesn't reach it
    // and the count stays at 1.
    addTouchNode("front", true, true, nullptr, 1);
    touch(TouchPhase::Began);
    EXPECT_EQ(touches, 1);
}

TEST_F(EventDispatcherTest, DisabledDispatcherDropsWholeTouches) {
    addTouchNode("node", true, false);
    dispatcher().setEnabled(false);
    touch(TouchPhase::Began);
    // Enabling again in mid-touch doesn't revive the touch: without a delivered began there is no
    // claim for moved and ended to follow. The full touch afterwards works as usual.
    dispatcher().setEnabled(true);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);  // its began was dropped: no lone end
    EXPECT_TRUE(_log.empty());
    fullTouch();
    EXPECT_EQ(_log, (Log{"node:began", "node:moved", "node:ended"}));
}

TEST_F(EventDispatcherTest, KeysGoFrontMostFirstAndStopWhereStopped) {
    auto addKeyNode = [&](const std::string& name, int z, bool stops) {
        Node* node = Node::create();
        _scene->addChild(node, z);
        auto* listener = EventListenerKeyboard::create();
        // The name is copied into the callbacks because the parameter is gone once addKeyNode
        // returns.
        listener->onKeyPressed = [this, name](KeyCode code, Event*) {
            _log.push_back(name + ":pressed " + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [this, name, stops](KeyCode code, Event* event) {
            _log.push_back(name + ":released " + std::to_string(static_cast<int>(code)));
            if (stops) event->stopPropagation();
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    };
    addKeyNode("back", 0, false);
    Node* front = addKeyNode("front", 1, true);
    dispatcher().dispatchKey(_scene, KeyCode::Escape, true);
    dispatcher().dispatchKey(_scene, KeyCode::Escape, false);
    // The press isn't stopped and reaches both nodes; the release ends at the front one. The log
    // holds the numeric key code, 6 for Escape.
    EXPECT_EQ(_log, (Log{"front:pressed 6", "back:pressed 6", "front:released 6"}));
    _log.clear();
    // With the front paused nothing stops the release, so the back hears it, and without a press
    // of that key having been sent before.
    front->pause();
    dispatcher().dispatchKey(_scene, KeyCode::Backspace, false);
    EXPECT_EQ(_log, (Log{"back:released 7"}));
}

TEST_F(EventDispatcherTest, ListenersOfAnotherSceneHearNothing) {
    RefPtr<Scene> other(Scene::create());
    // The other scene is running too, so what keeps its listener silent is that the dispatch names
    // _scene as its root.
    other->onEnter();
    Node* node = Node::create();
    other->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) {
        _log.push_back("other:began");
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    touch(TouchPhase::Began);
    EXPECT_TRUE(_log.empty());
    // The fixture only takes down _scene, so this one is exited and cleaned up here, before its
    // RefPtr lets go.
    other->onExit();
    other->cleanup();
}

}  // namespace
