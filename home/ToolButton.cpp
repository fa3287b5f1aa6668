// home/ToolButton.cpp: the tool button's states: prepared, expanded, collapsed and retracted.
#include "home/ToolButton.h"

#include <cstdio>
#include <new>

#include "app/services/AppGlobals.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "home/DwellcraftData.h"
#include "home/RoomItem.h"
#include "home/RoomLayer.h"

namespace {
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}
void runControlAnimation(const char* name) {
    // Without a room screen there are no controls to animate, and the call does nothing.
    RoomLayer* room = RoomLayer::getInstance();
    if (room) playLayoutAnimation(room->getControlLayer(), RoomLayer::kControlLayoutFile, name);
}
}  // namespace

ToolButton* ToolButton::create() {
    return engine::createWithInit(new (std::nothrow) ToolButton());
}

bool ToolButton::init() {
    if (!engine::Layer::init()) return false;
    setAnchorPoint(engine::Vec2(0, 0));
    _toolState = kHidden;
    _toolRoot = engine::LayoutReader::createNode(kLayoutFile);
    // _toolRoot is therefore set from here on and used without checks, while the parts looked up
    // below may be null and are tested each time.
    if (!_toolRoot) _toolRoot = engine::Node::create();  // logged by the reader; the button stays empty
    _btnCancel = _toolRoot->findByName<engine::Widget>("btnCancel");
    if (_btnCancel) _btnCancel->addClickEventListener([this](engine::Ref*) { OnCancel(); });
    _imgCTA = _toolRoot->findByName<engine::Widget>("imgCTA");
    if (_imgCTA) {
        _ctaHomePos = _imgCTA->getPosition();
        _ctaBackground = _imgCTA->findByName<engine::Widget>("background");
        _toolTitle = _imgCTA->findByName<engine::Text>("txtTitle");
        _toolPrice = _imgCTA->findByName<engine::Text>("txtCoin");
        _coinIcon = _imgCTA->findByName("coin_icon");
    }
    addChild(_toolRoot.get());
    return true;
}

void ToolButton::setInitInfo(RoomItem* item) {
    _toolItem = item;
    // Must be read before prepareTool() or expandTool() animate the root's scale, because
    // expandTool() grows the root to this value plus 0.24.
    _baseScale = _toolRoot->getScale();
    correctPositionBut();
    _ctaHomePos = engine::Vec2(kCtaX, 0);
    if (!item) return;
    const ROOMITEMINFO& info = item->getItemInfo();
    if (_toolTitle) {
        _toolTitle->setString(info.getRealName());
        const float width = _toolTitle->getContentSize().width;
        // Shrinks a long title in proportion: one twice as wide as kTitleMaxWidth gets half its
        // scale.
        if (width > kTitleMaxWidth) _toolTitle->setScale(_toolTitle->getScale() * kTitleMaxWidth / width);
    }
    if (_toolPrice) _toolPrice->setString(getCommaStr(info.cost));
    if (auto* icon = dynamic_cast<engine::ImageView*>(_imgCTA.get())) {
        char path[256];
        std::snprintf(path, sizeof path, RoomItem::kCtaPictureFormat, RoomItem::ctaWord(info.ctaAction),
                      IMG_EXT1.c_str());
        icon->loadTexture(path);
    }
    // The picture answers in both open states and so goes through onCtaTapped(), which tells them
    // apart; the background goes straight to unlockItem(), which acts only when expanded.
    if (_imgCTA) _imgCTA->addClickEventListener([this](engine::Ref*) { onCtaTapped(); });
    if (_ctaBackground) _ctaBackground->addClickEventListener([this](engine::Ref*) { unlockItem(); });
}

void ToolButton::onCtaTapped() {
    if (!_toolItem) return;
    // In the prepared state the first tap selects the item; a tap on the expanded panel goes on to
    // the unlock.
    if (_toolState != kExpanded) {
        _toolItem->onSelectItem();
        return;
    }
    unlockItem();
}

void ToolButton::unlockItem() {
    if (_toolState != kExpanded || !_toolItem) return;  // a collapsing or hidden panel buys nothing
    RoomItem* item = _toolItem;
    // Collapsing first sets the state to kHidden, so a second tap fails the check above and cannot
    // unlock twice. unlock() comes last, and nothing of this button is used after it.
    collapseTool();
    item->unlock();
}

void ToolButton::setPanelTouchable(bool touchable) {
    if (_imgCTA) _imgCTA->setTouchEnabled(touchable);
    if (_ctaBackground) _ctaBackground->setTouchEnabled(touchable);
}

void ToolButton::setPanelShown(bool shown) {
    engine::Node* const parts[] = {_ctaBackground.get(), _toolPrice.get(), _coinIcon.get(), _toolTitle.get()};
    for (engine::Node* node : parts) {
        if (!node) continue;
        node->setVisible(shown);
        // OnToolButtonTouchDown() hides these parts through their opacity, so visibility alone
        // would not bring them back.
        node->setOpacity(255);
    }
}

void ToolButton::prepareTool() {
    setVisible(true);
    setShown(_btnCancel.get(), false);
    setPanelShown(false);
    if (_imgCTA) {
        // Only the picture takes touches while prepared; the background, which leads to the
        // unlock, waits for expandTool().
        _imgCTA->setTouchEnabled(true);
        if (_ctaBackground) _ctaBackground->setTouchEnabled(false);
    }
    // Ends a collapse or "hide" timeline still running on the root, which would work against the
    // scale-in below.
    _toolRoot->stopAllActions();
    _toolRoot->setVisible(true);
    _toolRoot->setScale(0);
    _toolRoot->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.24f)));
    if (engine::Timeline* idle = engine::LayoutReader::createTimeline(kLayoutFile)) {
        idle->play("idle", true);
        _toolRoot->runAction(idle);
    }
    _toolState = kPrepared;
}

void ToolButton::expandTool() {
    setVisible(true);
    if (_imgCTA) {
        _imgCTA->setVisible(true);
        _imgCTA->setScale(1);
        _imgCTA->setOpacity(255);
    }
    setPanelTouchable(true);
    setShown(_btnCancel.get(), true);
    if (_btnCancel) _btnCancel->setOpacity(255);
    setPanelShown(true);
    // Drops the delayed updateItems() that OnCancel() may have left waiting on this layer.
    stopAllActions();
    _toolRoot->stopAllActions();
    // Takes back any shift that dragging gave the picture.
    correctPositionBut();
    _toolRoot->setVisible(true);
    _toolRoot->setScale(0);
    _toolRoot->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, _baseScale + 0.24f)));
    _toolState = kExpanded;
    runControlAnimation("hide");
}

void ToolButton::collapseTool() {
    setPanelTouchable(false);
    setShown(_btnCancel.get(), false);
    _toolRoot->stopAllActions();
    _toolRoot->runAction(engine::ScaleTo::create(0.2f, 0));
    // Set at once although the shrinking takes 0.2 seconds, so a tap during it no longer counts as
    // one on an expanded panel. The room controls are not brought back here; OnCancel() does that
    // itself.
    _toolState = kHidden;
}

void ToolButton::OnCancel() {
    if (_toolState != kExpanded) return;
    // Runs on this layer and not on _toolRoot, whose actions collapseTool() stops just below. The
    // 0.3 seconds outlast the 0.2 second collapse, and the room screen is looked up only when the
    // time is up.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.3f), engine::CallFunc::create([] {
                                            if (RoomLayer* room = RoomLayer::getInstance()) room->updateItems();
                                        })}));
    if (_toolItem) _toolItem->setSelected(false);
    collapseTool();
    runControlAnimation("show");
}

void ToolButton::hideTool() {
    setShown(_btnCancel.get(), false);
    setPanelTouchable(false);
    // Ends the looping "idle" timeline and any scaling before "hide" takes over.
    _toolRoot->stopAllActions();
    if (engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile)) {
        timeline->setTimeSpeed(2);
        engine::Node* root = _toolRoot.get();
        // The root stays visible until the animation has ended; without a timeline it is hidden
        // directly in the other branch.
        timeline->setAnimationEndCallFunc("hide", [root] { root->setVisible(false); });
        timeline->play("hide", false);
        _toolRoot->runAction(timeline);
    } else {
        _toolRoot->setVisible(false);
    }
    _toolState = kHidden;
}

void ToolButton::correctPositionBut() {
    if (_imgCTA) _imgCTA->setPosition(engine::Vec2(kCtaX, 0));
}

void ToolButton::OnToolButtonTouchDown(engine::Vec2 worldPoint) {
    if (_toolState != kExpanded) return;
    // Kept in the root's own space, so that its scale is already taken out: at scale 1.24, a
    // finger movement of 124 units counts as 100.
    _toolTouchPos = _toolRoot->convertToNodeSpace(worldPoint);
    engine::Node* const parts[] = {_ctaBackground.get(), _coinIcon.get(), _toolPrice.get(), _toolTitle.get()};
    for (engine::Node* node : parts) {
        if (node) node->setOpacity(0);
    }
}

void ToolButton::OnToolButtonTouchMoved(engine::Vec2 worldPoint) {
    if (_toolState != kExpanded) return;
    const engine::Vec2 point = _toolRoot->convertToNodeSpace(worldPoint);
    if (_imgCTA) _imgCTA->setPosition(_imgCTA->getPosition() + (point - _toolTouchPos));
    // Each move is measured from the one before it, so the picture follows the finger from where
    // it was and does not jump to it.
    _toolTouchPos = point;
}

void ToolButton::OnToolButtonTouchUp(engine::Vec2) {}
