// dialogs/StartBoosterButtons.cpp: binding the start-booster buttons to the level's start-item flags.
#include "dialogs/StartBoosterButtons.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/Popup.h"
#include "match/Level.h"

namespace {

/// The booster shop over a dialog. It joins with the shops; until then the tap is logged and the dialog stays.
void openBoosterShop(pro::Popup*, BoosterType type) {
    engine::Log::info("dialog", "no booster shop yet for booster %d", static_cast<int>(type));
}

}  // namespace

void StartBoosterButtons::bind(pro::Popup* dialog, engine::Node* root, Level* level, const char* file) {
    _level = level;
    BoosterManager* catalogue = BoosterManager::getInstance();
    for (int i = 0; i < kCount; ++i) {
        const BoosterType type = catalogue->getStartItemType(i);
        ItemButton& button = _buttons[i];
        button.init(level_dialog::findNode(root, "item" + std::to_string(i + 1), file), type);
        button._onBuyListener = [dialog, type] { openBoosterShop(dialog, type); };
        button._onSelectListener = [this, i](bool selected) {
            if (_level && i < Level::kStartItemSlots) _level->_startItemFlags[i] = selected;
        };
        _slots[i].install(type, [&button] { button.refresh(); });
    }
}

void StartBoosterButtons::writeFlags() const {
    if (!_level) return;
    for (int i = 0; i < kCount && i < Level::kStartItemSlots; ++i) _level->_startItemFlags[i] = _buttons[i].isSelected();
}

void StartBoosterButtons::release() {
    for (level_dialog::BoosterSlot& slot : _slots) slot.release();
}
