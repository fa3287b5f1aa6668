// home/RoomItem.cpp: binding an item to its layout nodes, its looks, buying it and its select and unlock effects.
#include "home/RoomItem.h"

#include <cstdio>
#include <new>

#include "app/services/GameData.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/ScaledLayer.h"
#include "framework/SoundManager.h"
#include "home/DwellcraftData.h"
#include "home/ItemSelectLayer.h"
#include "home/RoomLayer.h"
#include "home/ToolButton.h"

namespace {

using engine::Node;
using engine::RefPtr;

// The buffer cuts names at 255 characters. A format with a single number ignores b, so "%s_%d" and
// "%s-%d-%d" can share this helper.
std::string nameOf(const char* format, const std::string& id, int a, int b = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, id.c_str(), a, b);
    return buffer;
}

// Only the first node speaks for the list, which works because updateByIndex switches each list as
// a unit; an empty list counts as not shown.
bool isFirstShown(const std::vector<RefPtr<Node>>& nodes) {
    return !nodes.empty() && nodes.front()->isVisible();
}

void setAllVisible(const std::vector<RefPtr<Node>>& nodes, bool visible) {
    for (const RefPtr<Node>& node : nodes) node->setVisible(visible);
}

}  // namespace

engine::Timeline* playLayoutAnimation(engine::Node* node, const char* file, const char* animation, float speed,
                                      std::function<void()> onEnd) {
    // Both failure cases return before stopAllActions, so a null node or a missing timeline leaves
    // the node's running actions untouched.
    if (!node) return nullptr;
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
    if (!timeline) return nullptr;
    node->stopAllActions();
    timeline->setTimeSpeed(speed);
    if (onEnd) timeline->setAnimationEndCallFunc(animation, std::move(onEnd));
    timeline->play(animation, false);
    node->runAction(timeline);
    return timeline;
}

RoomItem* RoomItem::create() {
    return engine::createWithInit(new (std::nothrow) RoomItem());
}

RoomItem::~RoomItem() {
    if (_toolButton) _toolButton->detachItem();
}

const char* RoomItem::ctaWord(int ctaAction) {
    // The words are indexed by the action value, so their order must follow the CTA values up to
    // CTA_CLEAN.
    static const char* const kWords[] = {"add", "build", "upgrade", "paint", "exclaim", "fix", "clean"};
    return ctaAction >= 0 && ctaAction <= CTA_CLEAN ? kWords[ctaAction] : "";
}

// Truncating first means 7.9 gives 0 to 6; the early return keeps a range below 1 from becoming a
// modulo by zero.
int RoomItem::randomOffset(float range) {
    const int whole = static_cast<int>(range);
    if (whole < 1) return 0;
    return static_cast<int>(engine::Random::next() % static_cast<uint32_t>(whole));
}

// --- binding ------------------------------------------------------------------------------------------------

void RoomItem::setInitInfo(Node* roomNode, Node* groupNode, const ROOMITEMINFO& info,
                           const std::vector<NARRATIVEINFO>& lines) {
    _parentRoomNode = roomNode;
    _groupNode = groupNode;
    _itemInfo = info;
    _itemNarratives = lines;
    if (!roomNode || !groupNode) return;
    bindVariantNodes(roomNode);
    createToolButton();
}

// For a group named "sofa", variant 1 gathers "sofa_1" from inside the group, then "sofa-1" and
// "sofa-1-1" to "sofa-1-10" from the room node. The order matters: the first entry decides whether
// the variant counts as shown, the last one gives the effects their middle.
void RoomItem::bindVariantNodes(Node* roomNode) {
    const std::string& id = _groupNode->getName();
    for (auto& list : _variantNodes) list.clear();
    _extraNodes.clear();
    // The extras start as all children of the group and lose those bound as variants, and later
    // the anchor. What remains is shown along with whichever variant is bought.
    for (Node* child : _groupNode->getChildren()) _extraNodes.emplace_back(child);
    for (int v = 0; v <= kVariantCount; ++v) {
        if (Node* own = _groupNode->getChildByName(nameOf("%s_%d", id, v))) {
            _variantNodes[v].emplace_back(own);
            std::erase_if(_extraNodes, [own](const RefPtr<Node>& node) { return node.get() == own; });
        }
        if (Node* outside = roomNode->getChildByName(nameOf("%s-%d", id, v))) _variantNodes[v].emplace_back(outside);
        for (int j = 1; j <= kOutsideRangeCount; ++j) {
            if (Node* more = roomNode->getChildByName(nameOf("%s-%d-%d", id, v, j))) _variantNodes[v].emplace_back(more);
        }
    }
}

void RoomItem::createToolButton() {
    RoomLayer* room = RoomLayer::getInstance();
    _toolButton = ToolButton::create();
    if (!_toolButton) return;
    // The button is a child of the room screen, not of the group, so it doesn't vanish with the
    // group and removeToolButton has to take it off explicitly.
    if (room) room->addChild(_toolButton.get(), 1);
    _toolButton->setScale(0.42f);
    pro::ScaledLayer::adjustNodeScale(_toolButton.get(), pro::ScaleMode::Fit);
    const std::string anchorName = _groupNode->getName() + "_cta";
    if (Node* anchor = _groupNode->getChildByName(anchorName)) {
        // The anchor's position is in the group's space and the button's in the screen's, hence
        // the trip through world space.
        const engine::Vec2 world = _groupNode->convertToWorldSpace(anchor->getPosition());
        _toolButton->setPosition(room ? room->convertToNodeSpace(world) : world);
        std::erase_if(_extraNodes, [anchor](const RefPtr<Node>& node) { return node.get() == anchor; });
        anchor->removeFromParent();
    }
    _toolButton->setVisible(false);
    _toolButton->setInitInfo(this);
}

void RoomItem::removeToolButton() {
    if (!_toolButton) return;
    // Clearing the pointer at the end turns later calls of this method, hide and showToolButton
    // into no-ops and spares the destructor a second detach.
    _toolButton->detachItem();
    _toolButton->removeFromParent();
    _toolButton = nullptr;
}

// --- looks ---------------------------------------------------------------------------------------------------

void RoomItem::updateByIndex(int n, bool) {
    if (!_groupNode) return;
    if (n < 0 || n > kVariantCount) n = 0;  // a damaged stored variant shows the look before purchase
    // A clean item keeps its state in the group alone: visible is 0, hidden is 1 to 3, and the
    // variant lists are not touched.
    if (isCleanItem()) {
        _groupNode->setVisible(n == 0);
        return;
    }
    if (n >= 1) {
        _groupNode->setVisible(true);
        setAllVisible(_extraNodes, true);
    } else if (_variantNodes[0].empty()) {
        // Without a node for variant 0 there is nothing to draw before purchase, so the group goes
        // too. When such nodes exist, n = 0 leaves the group and the extras as they were.
        _groupNode->setVisible(false);
        setAllVisible(_extraNodes, false);
    }
    // Hiding all lists before showing one leaves a single variant visible, which firstShownVariant
    // relies on.
    for (const auto& list : _variantNodes) setAllVisible(list, false);
    setAllVisible(_variantNodes[n], true);
}

// The look is read back from the nodes instead of a stored number. The group is not considered
// here, so isBought checks it as well.
int RoomItem::firstShownVariant() const {
    for (int v = 1; v <= kVariantCount; ++v) {
        if (isFirstShown(_variantNodes[v])) return v;
    }
    return 0;
}

int RoomItem::getShownIndex() const {
    if (!_groupNode) return 0;
    if (isCleanItem()) return _groupNode->isVisible() ? 0 : 1;
    return firstShownVariant();
}

int RoomItem::getCurrentIndex() const {
    // While the chooser previews variant 2 of a pending purchase, this gives 0 and getShownIndex
    // gives 2.
    return _isPurchasePending ? 0 : getShownIndex();
}

bool RoomItem::isBought() const {
    if (!_groupNode) return false;
    if (isCleanItem()) return !_groupNode->isVisible();
    return _groupNode->isVisible() && firstShownVariant() != 0;
}

bool RoomItem::isUnlocked() const {
    return !_isPurchasePending && isBought();
}

// --- the player's actions ----------------------------------------------------------------------------------

void RoomItem::onSelectItem() {
    // An item that shows no variant gets no effect here, because effectArea refuses variant 0.
    selectAnimation(false);
    if (!isBought()) {
        if (_toolButton) _toolButton->expandTool();
    } else {
        openChooser(true, false);
    }
    _isSelected = true;
    if (RoomLayer* room = RoomLayer::getInstance()) room->hideItems(this);
}

void RoomItem::openChooser(bool owned, bool storyOnConfirm) {
    ItemSelectLayer* chooser = ItemSelectLayer::getInstance();
    if (!chooser) return;
    chooser->setRoomItem(this, owned);
    chooser->setStoryOnConfirm(storyOnConfirm);
    chooser->show();
}

void RoomItem::unlock() {
    if (isUnlocked() || _isPurchasePending || !_groupNode) return;  // never bought or charged twice
    RoomLayer* room = RoomLayer::getInstance();
    GameData* data = GameData::getInstance();
    if (data->roomCoins < _itemInfo.cost) {
        // With a cost of 50 and 30 room coins the popup is given 20, the missing amount, and
        // nothing is charged.
        if (room) room->showChangeInfoState(CHANGE_INFOSTATE_COINS_NEEDED, _itemInfo.cost - data->roomCoins);
        // The tool buttons return a second later. The callback looks the screen up anew, since the
        // screen may have changed by then.
        auto* later = engine::Sequence::create({engine::DelayTime::create(1.0f), engine::CallFunc::create([] {
                                                    if (RoomLayer* screen = RoomLayer::getInstance()) screen->updateItems();
                                                })});
        later->setTag(kCoinsNeededDelayTag);
        _groupNode->runAction(later);
        return;
    }
    pro::SoundManager::playEffectSound(kPutSound);
    if (isCleanItem()) {
        // Cleaning leaves no variant to choose, so the cost is taken here. The group has to be
        // hidden before the save below, since that is what stores the item as 1.
        data->plusRoomCoin(-_itemInfo.cost);
        if (room) room->startUpdate();
        _groupNode->setVisible(false);
        unlockAnimation();
        if (room) {
            room->showNarratives(this);
            room->saveInformationOfCurrentRoom();
        }
        return;
    }
    // This is set before variant 1 appears, so that the preview never counts as unlocked.
    _isPurchasePending = true;  // the chooser takes the cost when a variant is confirmed
    updateByIndex(1);
    selectAnimation(false);
    unlockAnimation();
    openChooser(false, true);
}

// --- tool button ---------------------------------------------------------------------------------------------

void RoomItem::show() {
    if (_groupNode) _groupNode->setVisible(true);
    if (_toolButton) _toolButton->setVisible(false);
}

void RoomItem::hide() {
    if (!_toolButton) return;
    // A button still waiting out its delay would otherwise pop in after it was hidden.
    _toolButton->stopAllActions();
    _toolButton->hideTool();
}

void RoomItem::showToolButton(float delaySeconds) {
    if (!_toolButton) return;
    _toolButton->stopAllActions();
    if (delaySeconds <= 0) {
        _toolButton->prepareTool();
        return;
    }
    ToolButton* button = _toolButton.get();
    button->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delaySeconds), engine::CallFunc::create([button] { button->prepareTool(); })}));
}

bool RoomItem::isShowToolButton() const {
    return _toolButton && _toolButton->getToolState() != ToolButton::kHidden;
}

void RoomItem::setEnabled(bool enabled) {
    if (auto* widget = dynamic_cast<engine::Widget*>(_groupNode.get())) widget->setTouchEnabled(enabled);
}

// --- effects -------------------------------------------------------------------------------------------------

bool RoomItem::effectArea(int v, engine::Rect& box, engine::Vec2& middle) const {
    // The variant is checked only from below; callers pass firstShownVariant, which stays within 0
    // to 3.
    if (v < 1 || _variantNodes[v].empty()) return false;
    box = _variantNodes[v].front()->getBoundingBox();
    for (const RefPtr<Node>& node : _variantNodes[v]) box = box.unionWith(node->getBoundingBox());
    middle = _groupNode->getPosition() + _variantNodes[v].back()->getPosition();
    return true;
}

void RoomItem::squash(int v, bool bounce) {
    for (const RefPtr<Node>& node : _variantNodes[v]) {
        // The scales are read first so that the sequence ends at the node's own size: with bounce,
        // a height scale of 0.5 rises to 0.55 and settles at 0.5.
        const float sx = node->getScaleX();
        const float sy = node->getScaleY();
        engine::FiniteTimeAction* action = nullptr;
        if (!bounce) {
            action = engine::Sequence::create(
                {engine::ScaleTo::create(0.1f, sx * 0.98f, sy * 1.03f), engine::ScaleTo::create(0.1f, sx, sy)});
        } else {
            action = engine::Sequence::create({
                engine::ScaleTo::create(0.2f, sx * 0.95f, sy * 1.1f),
                engine::ScaleTo::create(0.1f, sx * 1.02f, sy * 0.96f),
                engine::ScaleTo::create(0.05f, sx * 0.98f, sy * 1.02f),
                engine::ScaleTo::create(0.05f, sx * 1.02f, sy * 0.98f),
                engine::ScaleTo::create(0.05f, sx * 0.99f, sy * 1.01f),
                engine::ScaleTo::create(0.05f, sx * 1.01f, sy * 0.99f),
                engine::EaseBounceInOut::create(engine::ScaleTo::create(0.05f, sx, sy)),
            });
        }
        node->runAction(action);
    }
}

// Nothing here keeps or removes the sprite later, so the life action has to contain its
// RemoveSelf.
void RoomItem::addEffectSprite(const char* picture, engine::Vec2 at, float scale, uint8_t opacity,
                               engine::FiniteTimeAction* life) {
    engine::Sprite* sprite = engine::Sprite::create(std::string(picture) + IMG_EXT1);
    sprite->setPosition(at);
    sprite->setRotation(static_cast<float>(engine::Random::next() % 180));
    sprite->setScale(scale);
    sprite->setOpacity(opacity);
    _parentRoomNode->addChild(sprite, kEffectZ);
    sprite->runAction(life);
}

void RoomItem::selectAnimation(bool bounce) {
    const int v = firstShownVariant();
    engine::Rect box;
    engine::Vec2 middle;
    if (!effectArea(v, box, middle)) return;
    if (_itemInfo.anim) squash(v, bounce);
    const float w = box.size.width;
    const float h = box.size.height;
    // A box 200 wide gives 5 sparkles, at x from middle - 50 to middle + 49; one narrower than 40
    // gives none.
    const int count = static_cast<int>(w / 40);
    for (int i = 1; i <= count; ++i) {
        const engine::Vec2 at(middle.x - w * 0.25f + randomOffset(w * 0.5f),
                              middle.y - h * 0.25f + randomOffset(h * 0.5f));
        // The sprite removes itself after 0.8 seconds, so it covers only about 20 of the 50 units
        // of the 2 second move.
        auto* life = engine::Spawn::create(
            {engine::Sequence::create(
                 {engine::DelayTime::create(0.5f), engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}),
             engine::MoveBy::create(2.0f, engine::Vec2(0, 50))});
        addEffectSprite(kSparklePicture, at, 0.2f, 255, life);
    }
}

void RoomItem::unlockAnimation() {
    const int v = firstShownVariant();
    engine::Rect box;
    engine::Vec2 middle;
    if (!effectArea(v, box, middle)) return;
    const float w = box.size.width;
    const float h = box.size.height;
    // A box 200 wide gives 4 clouds over its full width, from middle - 100 to middle + 99.
    const int count = static_cast<int>(w / 50);
    for (int i = 1; i <= count; ++i) {
        const engine::Vec2 at(middle.x - w * 0.5f + randomOffset(w), middle.y - h * 0.25f + randomOffset(h * 0.5f));
        auto* life = engine::Spawn::create(
            {engine::Sequence::create({engine::FadeIn::create(0.1f), engine::DelayTime::create(0.2f),
                                       engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}),
             engine::MoveBy::create(2.0f, engine::Vec2(0, 100))});
        addEffectSprite(kCloudPicture, at, 2.0f, 0, life);  // it fades in
    }
}
