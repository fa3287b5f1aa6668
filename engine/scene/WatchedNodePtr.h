// engine/scene/WatchedNodePtr.h: a checked handle to a node held across frames, reading none once it is gone.
#pragma once

#include <cstddef>

namespace engine {

class Node;

namespace detail {

/// The part of WatchedNodePtr that needs no node type: it puts a small watcher child on the watched node
/// whose destruction (it goes with the node) clears the pointer.
class NodeWatchSlot {
public:
    NodeWatchSlot() = default;
    ~NodeWatchSlot();
    NodeWatchSlot(const NodeWatchSlot&) = delete;
    NodeWatchSlot& operator=(const NodeWatchSlot&) = delete;

protected:
    /// Watches `node` (none: watches nothing); a node watched before is let go without being touched.
    void watch(Node* node);
    /// The watched node's destruction: the pointer reads none from now on.
    virtual void onNodeGone() = 0;

private:
    friend class NodeGoneWatcher;
    void onWatcherGone();
    Node* _node = nullptr;
    class NodeGoneWatcher* _watcher = nullptr;
};

}  // namespace detail

/// A borrowed pointer to a node that reads none once the node is destroyed, so a holder outliving the node
/// (a static, a singleton's slot, a callback that runs frames later) never dangles. It does not keep the
/// node alive (hold an engine::RefPtr for that). Main thread only.
template <typename T>
class WatchedNodePtr : public detail::NodeWatchSlot {
public:
    WatchedNodePtr() = default;
    WatchedNodePtr& operator=(T* node) {
        if (node == _typed) return *this;
        watch(node);  // T is complete where a pointer is stored, so it converts to engine::Node here
        _typed = node;
        return *this;
    }
    /// Clearing needs no complete node type.
    WatchedNodePtr& operator=(std::nullptr_t) {
        watch(nullptr);
        _typed = nullptr;
        return *this;
    }
    T* get() const { return _typed; }
    operator T*() const { return _typed; }
    T* operator->() const { return _typed; }

private:
    void onNodeGone() override { _typed = nullptr; }
    T* _typed = nullptr;
};

}  // namespace engine
