// engine/action/ActionManager.cpp: the running actions, stepped in a stable order.
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Entry {
    Action* action = nullptr;  // retained while the entry is live
    Node* target = nullptr;    // borrowed: a node removes its actions before it dies
    bool removed = false;
};

ActionManager& ActionManager::instance() {
    // Never destroyed: nodes that die during static destruction still remove their actions safely.
    static ActionManager* manager = new ActionManager();
    return *manager;
}

ActionManager::ActionManager() {
    installNodeActionHooks(this);
}
ActionManager::~ActionManager() {
    if (nodeActionHooks() == this) installNodeActionHooks(nullptr);
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        Log::error("action", "runAction with a null %s ignored", action ? "node" : "action");
        return;
    }
    if (action->getTarget()) {
        Log::error("action", "an action that is already running was run again: run a clone instead");
        return;
    }
    action->retain();
    auto entry = std::make_unique<Entry>();
    entry->action = action;
    entry->target = target;
    _byTarget[target].push_back(entry.get());
    _entries.push_back(std::move(entry));
    action->startWithTarget(target);
}

void ActionManager::removeEntry(Entry* entry) {
    if (entry->removed) return;
    entry->removed = true;
    _needsCompaction = true;
    auto it = _byTarget.find(entry->target);
    if (it != _byTarget.end()) {
        std::erase(it->second, entry);
        if (it->second.empty()) _byTarget.erase(it);
    }
    Action* action = entry->action;
    action->stop();
    action->release();
    compactIfIdle();
}

void ActionManager::compactIfIdle() {
    if (_updating || !_needsCompaction) return;
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    _needsCompaction = false;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto it = _byTarget.find(action->getOriginalTarget());
    if (it == _byTarget.end()) return;
    for (Entry* entry : it->second) {
        if (entry->action == action) {
            removeEntry(entry);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return;
    for (Entry* entry : it->second) {
        if (entry->action->getTag() == tag) {
            removeEntry(entry);
            return;
        }
    }
}

// The two removals below take one entry at a time, looked up afresh: removing an action may end its target
// (when the action held the node's last reference), and the node's destructor then removes and frees the
// rest of its entries.
void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    for (;;) {
        auto it = _byTarget.find(target);
        if (it == _byTarget.end()) return;
        auto match = std::find_if(it->second.begin(), it->second.end(),
                                  [tag](const Entry* entry) { return entry->action->getTag() == tag; });
        if (match == it->second.end()) return;
        removeEntry(*match);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto it = _byTarget.find(target); it != _byTarget.end(); it = _byTarget.find(target)) {
        removeEntry(it->second.front());
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return nullptr;
    for (Entry* entry : it->second) {
        if (entry->action->getTag() == tag) return entry->action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? 0 : it->second.size();
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& [target, entries] : _byTarget) count += entries.size();
    return count;
}

void ActionManager::update(float dt) {
    if (_updating) {
        Log::error("action", "ActionManager::update called from inside an update: ignored");
        return;
    }
    _updating = true;
    std::size_t count = _entries.size();  // actions added by callbacks wait for the next update
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = _entries[i].get();
        if (entry->removed || !entry->target->isRunning() || entry->target->isPaused()) continue;
        // Both stay alive through the step even if a callback removes the node or stops the action.
        RefPtr<Action> action(entry->action);
        RefPtr<Node> target(entry->target);
        action->step(dt);
        if (!entry->removed && action->isDone()) removeEntry(entry);
    }
    _updating = false;
    compactIfIdle();
}

void ActionManager::reset() {
    std::vector<Node*> targets;
    for (const auto& [target, entries] : _byTarget) targets.push_back(const_cast<Node*>(target));
    for (Node* target : targets) removeAllActionsFromTarget(target);
    compactIfIdle();
}

}  // namespace engine
