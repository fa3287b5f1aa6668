// engine/input/EventDispatcher.h: delivers touches and keys to listeners in scene-graph order.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/Event.h"

namespace engine {

class EventListener;
class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    static EventDispatcher& instance();

    /// Registers `listener` (retained) bound to `node`; dispatch order follows the node's place in the
    /// draw order of the running scene, front-most first. A listener is registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    /// Pauses the listeners of `node` (and of every node under it when recursive).
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    std::vector<EventListener*> listenersForTarget(Node* node) const;

    /// Off while a scene transition runs: input is dropped.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    /// Called by the backends. `location` is in design points, y up. The scene whose draw order
    /// decides priority is `root` (the running scene).
    void dispatchTouch(Node* root, TouchPhase phase, int touchId, Vec2 location);
    void dispatchKey(Node* root, KeyCode code, bool pressed);

    /// Drops every listener (between tests).
    void reset();

    /// Listeners currently registered (for tests and dumps).
    std::size_t listenerCount() const { return _listeners.size(); }

private:
    EventDispatcher() = default;
    void setPausedForTarget(Node* node, bool recursive, bool paused);
    void deliverTouch(const std::vector<EventListener*>& order, Node* root, TouchPhase phase, Touch* touch);

    bool _enabled = true;
    std::vector<EventListener*> _listeners;  // retained, in order of registration
    std::map<int, Touch> _touches;           // touches down, by id
};

}  // namespace engine
