// engine/input/EventDispatcher.h: delivers touches and keys to listeners in scene-graph order.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/Event.h"
#include "engine/scene/NodeHooks.h"

namespace engine {

class EventListener;
class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Order: listeners of the front-most drawn node first (Node::collectDrawOrder of the running scene,
/// walked backwards; a subtree with a global z-order is placed by it), listeners of one node in the
/// order they were added. A listener hears an event only while it is enabled and not paused, and its
/// node is in that scene, running, not paused and drawn (visible with all its ancestors); a claimant
/// still hears the rest of its touch after its node was hidden. Every dispatch works on a snapshot:
/// listeners added by a callback hear the next event, removed ones hear nothing more, and nodes and
/// listeners stay alive until the dispatch returns. A touch whose began was dropped (input off, or no
/// scene) is dropped whole. Main thread only. Nodes pause, resume and remove their listeners through the
/// node hooks (NodeHooks.h); the dispatcher installs itself as the nodes' listener dispatcher when made.
class EventDispatcher : public NodeListenerHooks {
public:
    static EventDispatcher& instance();

    /// Registers `listener` (retained) bound to `node`; dispatch order follows the node's place in the
    /// draw order of the running scene, front-most first. A listener is registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false) override;
    /// Pauses the listeners of `node` (and of every node under it when recursive).
    void pauseEventListenersForTarget(Node* node, bool recursive = false) override;
    void resumeEventListenersForTarget(Node* node, bool recursive = false) override;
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
    EventDispatcher() { installNodeListenerHooks(this); }
    void setPausedForTarget(Node* node, bool recursive, bool paused);
    void deliverTouch(const std::vector<EventListener*>& order, Node* root, TouchPhase phase, Touch* touch);

    bool _enabled = true;
    std::vector<EventListener*> _listeners;  // retained, in order of registration
    std::map<int, Touch> _touches;           // touches down, by id
};

}  // namespace engine
