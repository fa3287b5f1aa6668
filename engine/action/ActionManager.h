// engine/action/ActionManager.h: runs every started action once per frame, in the order they were started.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/NodeHooks.h"

namespace engine {

class Action;
class Node;

/// Holds the running actions (retained) of every node. `update(dt)` steps each action once, in the
/// order the actions were added, skipping those whose node is not running (not yet entered, or
/// exited) or paused: they are held, not dropped. A finished action is stopped and released.
/// Changes during an update are safe: an action added by a callback is first stepped in the next
/// update; an action removed (or whose node is removed with cleanup, or destroyed) is not stepped
/// again, and the action and its node stay alive until the step that removed them has returned.
/// Main thread only. Node::runAction and the stop functions of Node call into it through the node hooks
/// (NodeHooks.h); the manager installs itself as the nodes' action runner when it is made.
class ActionManager : public NodeActionHooks {
public:
    static ActionManager& instance();

    /// Starts `action` on `target` (startWithTarget runs now) and retains it until it ends.
    void addAction(Action* action, Node* target) override;
    void removeAction(Action* action) override;
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActionsByTag(int tag, Node* target) override;
    void removeAllActionsFromTarget(Node* target) override;
    /// The first running action of `target` with this tag, or nullptr. Borrowed.
    Action* getActionByTag(int tag, const Node* target) const override;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const override;
    /// Every running action, all nodes.
    std::size_t getNumberOfRunningActions() const;

    /// Steps every running action by `dt` seconds (the director calls it once per frame).
    void update(float dt);
    /// Stops and drops every action (between tests).
    void reset();

    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

private:
    struct Entry;
    ActionManager();
    ~ActionManager();
    void removeEntry(Entry* entry);
    void compactIfIdle();

    std::vector<std::unique_ptr<Entry>> _entries;                    // in order of adding
    std::unordered_map<const Node*, std::vector<Entry*>> _byTarget;  // live entries per node
    bool _updating = false;
    bool _needsCompaction = false;
};

}  // namespace engine
