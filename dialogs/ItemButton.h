// dialogs/ItemButton.h: ItemButton, a booster button bound to part of a layout: icon, count badge, plus badge
// for buying and a selected mark.
#pragma once

#include <functional>

#include "app/services/BoosterManager.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
class Sprite;
class Text;
class Widget;
}  // namespace engine

/// Not a node: a binding to a sub-tree of its owner's layout with the children "button", "icon", "num_bg",
/// "txt_count", "num_plus" and "selected" (a missing child is skipped). Held by value by its owner, which
/// sets the three callbacks after init and keeps the button current through the player data's change
/// callback of the booster (GameData::boosterListeners). The tap plays no sound and no animation; owners do
/// that in their callbacks. Not copyable: the button's click handler points back at it.
class ItemButton {
public:
    ItemButton() = default;
    ~ItemButton();
    ItemButton(const ItemButton&) = delete;
    ItemButton& operator=(const ItemButton&) = delete;

    /// Binds the children of `node` and the booster: the icon shows the booster's picture, the tap handler
    /// goes on "button", the mark is hidden and the count shown. The callbacks are emptied. A null node
    /// binds nothing.
    void init(engine::Node* node, BoosterType type);
    /// Shows the stored count (-1, not yet enabled, reads as 0): above 0 the number on its badge (also while
    /// selected), else the plus badge with the number and the mark hidden.
    void refresh();
    /// Shows or hides the selected mark, hiding the number while it shows; nothing while the plus badge
    /// shows.
    void setSelected(bool selected);
    bool isSelected() const;
    bool isPlusShown() const;
    BoosterType getType() const { return _type; }

    /// Run on a tap while the plus badge shows.
    std::function<void()> _onBuyListener;
    /// Asked first on every tap; a false answer ignores the tap.
    std::function<bool(ItemButton*)> _canUseListener;
    /// Told the new selected state after a tap toggled it.
    std::function<void(bool selected)> _onSelectListener;

private:
    void onTap();

    BoosterType _type = BoosterType::None;
    engine::RefPtr<engine::Widget> _button;
    engine::RefPtr<engine::Sprite> _icon;
    engine::RefPtr<engine::Node> _countBackground;
    engine::RefPtr<engine::Text> _countText;
    engine::RefPtr<engine::Node> _plusBadge;
    engine::RefPtr<engine::Node> _selectedMark;
};
