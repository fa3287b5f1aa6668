// dialogs/ItemButton.cpp: binding a booster button to its layout, showing its count, selecting it.
#include "dialogs/ItemButton.h"

#include <algorithm>
#include <string>

#include "app/services/GameData.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/Util.h"

namespace {
// Keeps a booster button's look in step with the stored count and turns taps into buying or
// selecting. init binds the layout's children and calls refresh, which picks the number or the
// plus badge from the count; onTap then reads that choice back from the badge's visibility. No
// separate state is kept, so the nodes themselves hold the selection.
void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
}  // namespace

ItemButton::~ItemButton() {
    // The button widget may outlive this binding for a moment; its click must not reach back here.
    if (_button) _button->addClickEventListener(nullptr);
}

void ItemButton::init(engine::Node* node, BoosterType type) {
    // Has to come before _button is replaced, or the old widget would go on calling this object.
    if (_button) _button->addClickEventListener(nullptr);
    _type = type;
    _onBuyListener = nullptr;
    _canUseListener = nullptr;
    _onSelectListener = nullptr;
    _button = node ? node->getChildByName<engine::Widget>("button") : nullptr;
    _icon = node ? node->getChildByName<engine::Sprite>("icon") : nullptr;
    _countBackground = node ? node->getChildByName("num_bg") : nullptr;
    _countText = node ? node->getChildByName<engine::Text>("txt_count") : nullptr;
    _plusBadge = node ? node->getChildByName("num_plus") : nullptr;
    _selectedMark = node ? node->getChildByName("selected") : nullptr;

    const std::string frame = BoosterManager::getInstance()->getItemImageFilename(type);
    // An empty name leaves the picture the layout came with.
    if (_icon && !frame.empty()) _icon->setSpriteFrame(frame);
    if (_button) _button->addClickEventListener([this](engine::Ref*) { onTap(); });
    // refresh leaves the mark alone when the count is above 0, so a new binding has to hide it
    // here.
    show(_selectedMark.get(), false);
    refresh();
}

void ItemButton::refresh() {
    const int count = std::max(0, GameData::getInstance()->getBoosterCount(_type));
    if (_countText) _countText->setString(pro::Util::getString(count));
    if (count > 0) {
        // The stored count always shows after a change of it, also on a selected button.
        show(_countBackground.get(), true);
        show(_countText.get(), true);
        show(_plusBadge.get(), false);
    } else {
        show(_countBackground.get(), false);
        show(_countText.get(), false);
        show(_plusBadge.get(), true);
        // Running out also drops the selection, without a call to _onSelectListener.
        show(_selectedMark.get(), false);
    }
}

void ItemButton::setSelected(bool selected) {
    if (isPlusShown()) return;
    show(_selectedMark.get(), selected);
    // Only the number gives way to the mark; its background stays.
    show(_countText.get(), !selected);
}

bool ItemButton::isSelected() const {
    return _selectedMark && _selectedMark->isVisible();
}

bool ItemButton::isPlusShown() const {
    return _plusBadge && _plusBadge->isVisible();
}

void ItemButton::onTap() {
    // Asked before the plus badge is looked at, so a refusal blocks buying as well as selecting.
    if (_canUseListener && !_canUseListener(this)) return;
    if (isPlusShown()) {
        if (_onBuyListener) _onBuyListener();
        return;
    }
    // Without a "selected" child this is true on every tap, so the listener is never told false.
    const bool selected = !isSelected();
    setSelected(selected);
    if (_onSelectListener) _onSelectListener(selected);
}
