// dialogs/DialogRoot.cpp: placing a dialog's layout root for the screen's proportions, and its timelines.
#include "dialogs/DialogRoot.h"

#include "engine/core/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "framework/ScaledLayer.h"

namespace {
constexpr float kDesignWidth = 1280;
constexpr float kDesignHeight = 720;
}  // namespace

void addRootChild(engine::Node* dialog, engine::Node* root) {
    if (!dialog || !root) return;
    pro::ScaledLayer::initValues();
    const float rate = pro::ScaledLayer::_rateYX;
    if (rate > 1) {
        root->setPositionY((1 - 1 / rate) * kDesignHeight * 0.5f);
    } else if (rate > 0 && rate < 1) {
        root->setPositionX((1 - rate) * kDesignWidth * 0.5f);
    }
    // rate 0: the screen is not measured yet (no window view), so nothing is corrected.
    pro::ScaledLayer::adjustNodeScale(root, pro::ScaleMode::Fit);
    dialog->addChild(root);
}

void playLayoutLooped(engine::Node* root, const std::string& layoutFile) {
    if (!root) return;
    if (engine::Timeline* timeline = engine::LayoutReader::createTimeline(layoutFile)) {
        timeline->gotoFrameAndPlay(0, true);
        root->runAction(timeline);
    }
}

void restartOwnTimeline(engine::Node* node) {
    if (!node || node->getTag() == engine::Node::kInvalidTag) return;
    engine::RefPtr<engine::Timeline> timeline =
        dynamic_cast<engine::Timeline*>(node->getActionByTag(node->getTag()));
    if (!timeline) return;
    timeline->gotoFrameAndPlay(0, true);
    node->stopAllActions();  // drops the node's hold on the timeline; the RefPtr keeps it for the rerun
    node->runAction(timeline.get());
}
