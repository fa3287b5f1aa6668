// Node hooks: a node with no action runner or listener dispatcher installed refuses actions, logged,
// and pauses, resumes, cleans up and dies without reaching either.
#include <gtest/gtest.h>

#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeHooks.h"

using namespace engine;

namespace {

/// Takes the installed hooks out for one test and puts them back after it.
class NoNodeHooks {
public:
    NoNodeHooks() {
        installNodeActionHooks(nullptr);
        installNodeListenerHooks(nullptr);
    }
    ~NoNodeHooks() {
        installNodeActionHooks(_actions);
        installNodeListenerHooks(_listeners);
    }

private:
    NodeActionHooks* _actions = nodeActionHooks();
    NodeListenerHooks* _listeners = nodeListenerHooks();
};

TEST(NodeHooksTest, WithNoHooksANodeRefusesActionsLoggedAndStaysQuiet) {
    RefPtr<ActionInterval> move = MoveBy::create(1, {60, 0});  // makes the action manager first
    long start = Ref::liveCount();
    {
        NoNodeHooks noHooks;
        LogCapture log;
        RefPtr<Node> node = Node::create();
        node->setName("lonely");
        EXPECT_EQ(node->runAction(move.get()), nullptr);
        EXPECT_TRUE(log.contains("runAction on \"lonely\" ignored: no action runner", LogLevel::Error));
        EXPECT_EQ(move->getTarget(), nullptr);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getActionByTag(1), nullptr);
        node->pause();
        node->resume();
        node->stopActionByTag(1);
        node->stopAllActions();
        node->cleanup();
    }
    ReleasePool::drain();  // the node's last reference
    EXPECT_EQ(Ref::liveCount(), start);
    EXPECT_NE(nodeActionHooks(), nullptr);
}

}  // namespace
