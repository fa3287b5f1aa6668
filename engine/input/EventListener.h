// engine/input/EventListener.h: touch and keyboard listeners, bound to a node.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Event.h"

namespace engine {

class Node;

/// Base of listeners. A listener registered with a node is dispatched in the node's draw order
/// (front-most first), only while the node is running and neither it nor the listener is paused,
/// and is removed when the node is cleaned up.
class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getNode() const { return _node; }
    /// Paused by EventDispatcher::pauseEventListenersForTarget (and with its node's pause()).
    bool isPaused() const { return _paused; }

    // used by the dispatcher
    void setNode(Node* node) { _node = node; }
    void setPaused(bool paused) { _paused = paused; }
    bool isRegistered() const { return _registered; }
    void setRegistered(bool registered) { _registered = registered; }

protected:
    EventListener() = default;

private:
    Node* _node = nullptr;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
};

/// One touch at a time. onTouchBegan returns true to claim the touch: the claimant alone then gets
/// moved/ended/cancelled for it. With swallow set, a claimed touch reaches no listener after this one.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // used by the dispatcher: touch ids this listener claimed
    std::vector<int>& claimedTouches() { return _claimed; }

private:
    bool _swallow = false;
    std::vector<int> _claimed;
};

/// All touches of a phase at once (touches not swallowed by one-by-one listeners in front).
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
