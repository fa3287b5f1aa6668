// dialogs/StartBoosterButtons.cpp: binding the start-booster buttons to the level's start-item flags.
#include "dialogs/StartBoosterButtons.h"

#include <string>

#include "dialogs/BuyBoosterDialog.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/Popup.h"
#include "match/Level.h"

namespace {

/// The booster shop over a dialog, with no level screen: the boosters bought count at once.
void openBoosterShop(pro::Popup* dialog, BoosterType type) {
    BuyBoosterDialog* shop = BuyBoosterDialog::create();
    if (!shop) return;
    shop->initWithBooster(type, nullptr);
    shop->show(dialog, StartBoosterButtons::kShopZOrder);
}

}  // namespace

// The listeners keep raw pointers to this object and the dialog, so neither may be moved or
// destroyed while a button can still call them.
void StartBoosterButtons::bind(pro::Popup* dialog, engine::Node* root, Level* level, const char* file) {
    _level = level;
    BoosterManager* catalogue = BoosterManager::getInstance();
    for (int i = 0; i < kCount; ++i) {
        const BoosterType type = catalogue->getStartItemType(i);
        ItemButton& button = _buttons[i];
        button.init(level_dialog::findNode(root, "item" + std::to_string(i + 1), file), type);
        button._onBuyListener = [dialog, type] { openBoosterShop(dialog, type); };
        // Without a level the choice stays in the button alone; the slot check keeps the write
        // inside the level's flag array.
        button._onSelectListener = [this, i](bool selected) {
            if (_level && i < Level::kStartItemSlots) _level->_startItemFlags[i] = selected;
        };
        // The reference is to the element of _buttons, not to a loop local, so it stays valid
        // after the loop ends.
        _slots[i].install(type, [&button] { button.refresh(); });
    }
}

// Unselected buttons write false, which clears a flag left set earlier.
void StartBoosterButtons::writeFlags() const {
    if (!_level) return;
    for (int i = 0; i < kCount && i < Level::kStartItemSlots; ++i)
        _level->_startItemFlags[i] = _buttons[i].isSelected();
}

// The installed callbacks refer into _buttons and must not outlive it.
void StartBoosterButtons::release() {
    for (level_dialog::BoosterSlot& slot : _slots) slot.release();
}
