// engine/input/EventDispatcher.cpp: listener registry and scene-graph ordered touch and key delivery.
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

/// The global z a node draws at: its own when set, else the nearest ancestor's, else 0.
float effectiveGlobalZ(const Node* node) {
    // The walk starts at the node itself and stops at the first non-zero value. Zero therefore
    // means unset: a child at 0 under a parent at 5 yields 5, and cannot opt out of it by setting
    // 0.
    for (; node; node = node->getParent()) {
        if (node->getGlobalZOrder() != 0) return node->getGlobalZOrder();
    }
    return 0;
}

bool isUnder(const Node* node, const Node* root) {
    // The root counts as under itself, and a null node gives false. Once a node is detached, its
    // parent chain ends before the root, so its listeners stop qualifying.
    for (; node; node = node->getParent()) {
        if (node == root) return true;
    }
    return false;
}

/// Whether `listener` may receive an event of the scene `root` right now. Checked at each call, so a
/// listener removed or paused by an earlier callback of the same dispatch is skipped.
bool canReceive(const EventListener* listener, const Node* root) {
    const Node* node = listener->getNode();
    // The null test on the node has to come before the calls that dereference it.
    return listener->isRegistered() && listener->isEnabled() && !listener->isPaused() && node &&
           node->isRunning() && !node->isPaused() && isUnder(node, root);
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Removes every equal id, so a duplicate claim cannot survive.
void eraseId(std::vector<int>& ids, int id) { std::erase(ids, id); }

/// A dispatch's view of the world: nodes and listeners front-most first, each retained until the
/// dispatch ends so callbacks may remove nodes and listeners freely.
struct Snapshot {
    std::vector<RefPtr<Node>> nodes;
    // Holds the same listeners as the list below, only to own a reference to each while raw
    // pointers are handed around.
    std::vector<RefPtr<EventListener>> keep;
    std::vector<EventListener*> listeners;

    void add(EventListener* listener) {
        keep.emplace_back(listener);
        listeners.push_back(listener);
    }
};

Snapshot takeSnapshot(Node* root, const std::vector<EventListener*>& registered) {
    Snapshot snapshot;
    if (!root || registered.empty()) return snapshot;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    // Pushing in registration order keeps that order among the listeners of one node.
    for (EventListener* listener : registered) byNode[listener->getNode()].push_back(listener);

    std::vector<Node*> order;
    root->collectDrawOrder(order);
    bool anyGlobalZ = std::any_of(order.begin(), order.end(),
                                  [](const Node* n) { return effectiveGlobalZ(n) != 0; });
    if (anyGlobalZ) {
        // The sort must be stable so that nodes with equal global z keep their draw order. Nodes
        // A, B, C with values 0, 5, 0 become A, C, B, and the backward walk below then visits B,
        // C, A.
        std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) {
            return effectiveGlobalZ(a) < effectiveGlobalZ(b);
        });
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto found = byNode.find(*it);
        // Nodes missing from the draw order are never looked up here, so their listeners stay out
        // of the snapshot.
        if (found == byNode.end()) continue;
        snapshot.nodes.emplace_back(*it);
        for (EventListener* listener : found->second) snapshot.add(listener);
    }
    return snapshot;
}

void callTouchOneByOne(EventListenerTouchOneByOne* listener, TouchPhase phase, Touch* touch, Event* event) {
    const std::function<void(Touch*, Event*)>* handler = nullptr;
    switch (phase) {
    // Began is not delivered here: deliverTouch() calls onTouchBegan itself, because it needs the
    // returned bool to decide on the claim.
    case TouchPhase::Began: return;
    case TouchPhase::Moved: handler = &listener->onTouchMoved; break;
    case TouchPhase::Ended: handler = &listener->onTouchEnded; break;
    case TouchPhase::Cancelled: handler = &listener->onTouchCancelled; break;
    }
    // Unset callbacks are skipped, since calling an empty std::function throws.
    if (*handler) (*handler)(touch, event);
}

void callTouchAllAtOnce(EventListenerTouchAllAtOnce* listener, TouchPhase phase, Touch* touch, Event* event) {
    const std::function<void(const std::vector<Touch*>&, Event*)>* handler = nullptr;
    switch (phase) {
    case TouchPhase::Began: handler = &listener->onTouchesBegan; break;
    case TouchPhase::Moved: handler = &listener->onTouchesMoved; break;
    case TouchPhase::Ended: handler = &listener->onTouchesEnded; break;
    case TouchPhase::Cancelled: handler = &listener->onTouchesCancelled; break;
    }
    // The vector holds just the one touch being dispatched, so two moving fingers arrive as two
    // calls.
    if (*handler) (*handler)(std::vector<Touch*>{touch}, event);
}

void forEachInSubtree(Node* node, bool recursive, const std::function<void(Node*)>& visit) {
    visit(node);
    if (!recursive) return;
    // Iterates over a copy, so a visit that changes the child list does not invalidate the loop.
    std::vector<Node*> children = node->getChildren();
    for (Node* child : children) forEachInSubtree(child, true, visit);
}

}  // namespace

EventDispatcher& EventDispatcher::instance() {
    // Never destroyed: nodes released during static destruction still unregister their listeners.
    static EventDispatcher* dispatcher = new EventDispatcher;
    return *dispatcher;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        Log::error("input", "addEventListenerWithSceneGraphPriority: %s is null", listener ? "node" : "listener");
        return;
    }
    if (listener->isRegistered()) {
        Log::error("input", "listener already registered (node \"%s\")", node->getName().c_str());
        return;
    }
    // This reference is given back by removeEventListener() or reset(), whichever takes the
    // listener off the list.
    listener->retain();
    listener->setNode(node);
    listener->setRegistered(true);
    _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // The pointer is only compared until it is found, so null or an unregistered listener just
    // returns.
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    listener->setRegistered(false);
    // Claims go with the registration, so a listener that is added again does not resume a touch
    // it claimed earlier.
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->claimedTouches().clear();
    // Comes last because it may drop the final reference and destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    forEachInSubtree(node, recursive, [this](Node* target) {
        // listenersForTarget() returns its own vector, which lets removeEventListener() erase from
        // _listeners during this loop.
        for (EventListener* listener : listenersForTarget(target)) removeEventListener(listener);
    });
}

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    if (!node) return;
    forEachInSubtree(node, recursive, [this, paused](Node* target) {
        for (EventListener* listener : listenersForTarget(target)) listener->setPaused(paused);
    });
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

std::vector<EventListener*> EventDispatcher::listenersForTarget(Node* node) const {
    std::vector<EventListener*> found;
    for (EventListener* listener : _listeners) {
        if (listener->getNode() == node) found.push_back(listener);
    }
    return found;
}

void EventDispatcher::dispatchTouch(Node* root, TouchPhase phase, int touchId, Vec2 location) {
    // Ends all knowledge of a touch id: the claims on it in every registered listener and its
    // stored record. Later phases of that id then return early until a new Began.
    auto forget = [this, touchId] {
        for (EventListener* listener : _listeners) {
            if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) eraseId(touch->claimedTouches(), touchId);
        }
        _touches.erase(touchId);
    };
    bool finishing = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (phase == TouchPhase::Began) {
        forget();  // a touch id seen again without its end: the old claims are stale
    } else if (!_touches.count(touchId)) {
        return;  // its began was dropped (input off, or never seen)
    }
    // Input switched off in the middle of a touch forgets it as well, so its remaining phases stay
    // dropped even if input comes back before the finger lifts.
    if (!_enabled || !root) {
        forget();
        return;
    }
    Touch& stored = _touches[touchId];
    stored.setTouchInfo(touchId, location, phase == TouchPhase::Began);
    // Callbacks get a pointer to this copy. The stored record can be erased while they run, for
    // example by reset() or a nested dispatch of the same id.
    Touch touch = stored;

    Snapshot snapshot = takeSnapshot(root, _listeners);
    if (phase != TouchPhase::Began) {
        // Claimants hear the rest of their touch even when their node left the draw order (hidden).
        for (EventListener* listener : _listeners) {
            auto* oneByOne = dynamic_cast<EventListenerTouchOneByOne*>(listener);
            if (!oneByOne || !contains(oneByOne->claimedTouches(), touchId)) continue;
            if (std::find(snapshot.listeners.begin(), snapshot.listeners.end(), listener) == snapshot.listeners.end()) {
                // Added claimants come after all drawn listeners, so a swallowing claimant in
                // front still cuts them off. canReceive() applies to them too: the node must still
                // be running and under the root.
                snapshot.add(listener);
            }
        }
    }
    deliverTouch(snapshot.listeners, root, phase, &touch);
    // Runs only after delivery, because deliverTouch() needs the claims to find who hears Ended or
    // Cancelled.
    if (finishing) forget();
}

void EventDispatcher::deliverTouch(const std::vector<EventListener*>& order, Node* root, TouchPhase phase,
                                   Touch* touch) {
    Event event;
    for (EventListener* listener : order) {
        if (!canReceive(listener, root)) continue;
        if (auto* oneByOne = dynamic_cast<EventListenerTouchOneByOne*>(listener)) {
            if (phase == TouchPhase::Began) {
                bool claimed = oneByOne->onTouchBegan && oneByOne->onTouchBegan(touch, &event);
                // The callback may have removed its own listener, which cleared its claims;
                // recording one now would leave a stale id behind.
                if (claimed && oneByOne->isRegistered()) oneByOne->claimedTouches().push_back(touch->getId());
                // Swallowing needs a claim: a listener with swallow set that returns false lets
                // the touch through to the next one.
                if (claimed && oneByOne->isSwallowTouches()) return;
            } else {
                // Listeners that declined or never saw the Began are passed over and cannot
                // swallow later phases.
                if (!contains(oneByOne->claimedTouches(), touch->getId())) continue;
                callTouchOneByOne(oneByOne, phase, touch, &event);
                if (oneByOne->isSwallowTouches()) return;
            }
        } else if (auto* allAtOnce = dynamic_cast<EventListenerTouchAllAtOnce*>(listener)) {
            callTouchAllAtOnce(allAtOnce, phase, touch, &event);
        }
        if (event.isStopped()) return;
    }
}

void EventDispatcher::dispatchKey(Node* root, KeyCode code, bool pressed) {
    if (!_enabled || !root) return;
    Snapshot snapshot = takeSnapshot(root, _listeners);
    Event event;
    for (EventListener* listener : snapshot.listeners) {
        auto* keyboard = dynamic_cast<EventListenerKeyboard*>(listener);
        // Keys have no claims: a release goes to whoever can receive it now, whether or not that
        // listener heard the press.
        if (!keyboard || !canReceive(listener, root)) continue;
        auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (handler) handler(code, &event);
        if (event.isStopped()) return;
    }
}

void EventDispatcher::reset() {
    std::vector<EventListener*> listeners;
    // The member list is emptied before anything is released, so code run by a listener's
    // destruction finds no registrations and cannot disturb the loop.
    listeners.swap(_listeners);
    for (EventListener* listener : listeners) {
        listener->setRegistered(false);
        listener->release();
    }
    _touches.clear();
    _enabled = true;
}

}  // namespace engine
