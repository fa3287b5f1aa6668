// engine/scene/NodeHooks.cpp: the installed action runner and listener dispatcher of every node.
#include "engine/scene/NodeHooks.h"

namespace engine {
namespace {
// Plain pointers, constant-initialised: safe to read and set during static initialisation.
NodeActionHooks* g_actionHooks = nullptr;
NodeListenerHooks* g_listenerHooks = nullptr;
}  // namespace

void installNodeActionHooks(NodeActionHooks* hooks) {
    g_actionHooks = hooks;
}
NodeActionHooks* nodeActionHooks() {
    return g_actionHooks;
}

void installNodeListenerHooks(NodeListenerHooks* hooks) {
    g_listenerHooks = hooks;
}
NodeListenerHooks* nodeListenerHooks() {
    return g_listenerHooks;
}

}  // namespace engine
