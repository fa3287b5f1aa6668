// dialogs/LevelDialogParts.h: what the level-flow dialogs share: guarded button presses, logged node lookups,
// goal icons with their counts, and the player data's booster change callbacks held for an owner.
#pragma once

#include <functional>
#include <string>

#include "app/services/BoosterManager.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace pro {
class Popup;
}

class Level;

namespace level_dialog {

constexpr int kClickSound = 0;

/// A child of `root` found by name anywhere below it; a missing node (or one of another kind) is logged with
/// the layout file and gives nullptr, so the caller skips it.
engine::Node* findNode(engine::Node* root, const std::string& name, const char* file);
template <typename T>
T* find(engine::Node* root, const std::string& name, const char* file) {
    engine::Node* node = findNode(root, name, file);
    T* typed = dynamic_cast<T*>(node);
    if (node && !typed) findNode(nullptr, name, file);  // logs the wrong kind as missing
    return typed;
}

/// Binds a dialog button: click sound, the press animation, then `action`. A press counts once: while its
/// animation runs the button is disabled, and once the dialog has begun to close (by another button, the back
/// key or its own action) neither a new tap nor a running press acts any more. Nothing for a null button.
void bindPress(pro::Popup* dialog, engine::Widget* button, std::function<void()> action);

/// Which count a goal node shows.
enum class GoalCount {
    FromFile,   ///< the level file's count (level start and retry)
    Remaining,  ///< the running level's remaining count, a done goal shows its "check" instead
};

/// Fills the goal nodes "target%d" (0 for a one-goal level, else 1, 2, ... in goal order): shown, given the
/// goal's icon at the size the layout gave the node, with the count in its child "count".
void fillGoals(engine::Node* root, const Level& level, GoalCount count, const char* file);

/// The player data's change callback of one booster type, installed for an owner. The callback runs only
/// while its owner lives; the owner empties the slot when it goes, unless a later owner has taken it.
class BoosterSlot {
public:
    BoosterSlot() = default;
    ~BoosterSlot() { release(); }
    BoosterSlot(const BoosterSlot&) = delete;
    BoosterSlot& operator=(const BoosterSlot&) = delete;

    void install(BoosterType type, std::function<void()> refresh);
    /// Empties the slot when it is still this owner's.
    void release();

private:
    BoosterType _type = BoosterType::None;
    unsigned _ticket = 0;  // the installation this owner made; 0 for none
};

}  // namespace level_dialog
