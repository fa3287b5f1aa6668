// dialogs/StartBoosterButtons.h: the three start-booster buttons of the level-start and retry dialogs, whose
// selection the level remembers for its start.
#pragma once

#include <array>

#include "dialogs/ItemButton.h"
#include "dialogs/LevelDialogParts.h"

namespace engine {
class Node;
}

namespace pro {
class Popup;
}

class Level;

class StartBoosterButtons {
public:
    static constexpr int kCount = 3;
    static constexpr int kShopZOrder = 1;

    /// Binds button i to the node "item%d" (i + 1) with start item i: a tap on a booster with none left opens
    /// the booster shop over `dialog`, a selection writes the level's start-item flag i, and the player
    /// data's change callback of each type refreshes its button while this lives.
    void bind(pro::Popup* dialog, engine::Node* root, Level* level, const char* file);
    /// Writes every button's selection into the level's start-item flags.
    void writeFlags() const;
    /// Empties the three change callbacks (unless a later owner took them).
    void release();
    ItemButton& button(int i) { return _buttons[i]; }

private:
    Level* _level = nullptr;
    std::array<ItemButton, kCount> _buttons;
    std::array<level_dialog::BoosterSlot, kCount> _slots;
};
