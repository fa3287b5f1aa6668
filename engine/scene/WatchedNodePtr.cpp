// engine/scene/WatchedNodePtr.cpp: the watcher child that clears a node handle when its node is destroyed.
#include "engine/scene/WatchedNodePtr.h"

#include <new>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine::detail {

/// An empty child of the watched node: it is destroyed with the node and then tells its slot.
class NodeGoneWatcher : public Node {
public:
    static NodeGoneWatcher* create(NodeWatchSlot* slot) {
        auto* watcher = createWithInit(new (std::nothrow) NodeGoneWatcher());
        if (watcher) watcher->_slot = slot;
        return watcher;
    }
    ~NodeGoneWatcher() override {
        if (_slot) _slot->onWatcherGone();
    }
    const char* kindName() const override { return "NodeGoneWatcher"; }

    NodeWatchSlot* _slot = nullptr;  // none once the slot watches another node

protected:
    NodeGoneWatcher() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);
};

NodeWatchSlot::~NodeWatchSlot() {
    if (_watcher) _watcher->_slot = nullptr;
}

void NodeWatchSlot::watch(Node* node) {
    if (_watcher) _watcher->_slot = nullptr;  // the old node keeps an idle watcher
    _watcher = nullptr;
    _node = node;
    if (!node) return;
    _watcher = NodeGoneWatcher::create(this);
    if (_watcher) node->addChild(_watcher);
}

void NodeWatchSlot::onWatcherGone() {
    _watcher = nullptr;
    _node = nullptr;
    onNodeGone();
}

}  // namespace engine::detail
