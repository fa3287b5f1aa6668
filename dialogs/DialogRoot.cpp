// dialogs/DialogRoot.cpp: placing a dialog's layout root for the screen's proportions.
#include "dialogs/DialogRoot.h"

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
