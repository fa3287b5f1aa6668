// engine/scene/NodeHooks.h: what a node asks of whoever runs its actions and delivers its listeners.
//
// The scene module knows nodes only; the action module (ActionManager) and the input module
// (EventDispatcher) know nodes and implement these hooks, so scene never includes them. Each of the two
// installs itself here when it is made (the director makes both at start-up, and every Action makes sure
// the ActionManager exists before a node can run it). With no hook installed a node has no actions or
// listeners held anywhere, so its stop, pause, resume and remove calls have nothing to do.
#pragma once

#include <cstddef>

namespace engine {

class Action;
class Node;

/// The runner of nodes' actions: Node::runAction, the stop functions and the lookups call into it.
class NodeActionHooks {
public:
    /// Starts `action` on `target` and holds it until it ends.
    virtual void addAction(Action* action, Node* target) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    /// The first running action of `target` with this tag, or nullptr. Borrowed.
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual std::size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;

protected:
    ~NodeActionHooks() = default;
};

/// The dispatcher of nodes' event listeners: Node::pause, resume, cleanup and the destructor call into it.
class NodeListenerHooks {
public:
    virtual void removeEventListenersForTarget(Node* node, bool recursive) = 0;
    virtual void pauseEventListenersForTarget(Node* node, bool recursive) = 0;
    virtual void resumeEventListenersForTarget(Node* node, bool recursive) = 0;

protected:
    ~NodeListenerHooks() = default;
};

/// Installs the action runner of every node (nullptr: none). Main thread only.
void installNodeActionHooks(NodeActionHooks* hooks);
/// The installed action runner, or nullptr.
NodeActionHooks* nodeActionHooks();

/// Installs the listener dispatcher of every node (nullptr: none). Main thread only.
void installNodeListenerHooks(NodeListenerHooks* hooks);
/// The installed listener dispatcher, or nullptr.
NodeListenerHooks* nodeListenerHooks();

}  // namespace engine
