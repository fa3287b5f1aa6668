// dialogs/LevelDialogParts.cpp: guarded presses, logged lookups, goal icons and booster slots of the
// level-flow dialogs.
#include "dialogs/LevelDialogParts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/services/GameData.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/Popup.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"
#include "match/Level.h"
#include "match/TargetIcons.h"

namespace level_dialog {

namespace {

constexpr const char* kLogTag = "dialog";

/// The installation that holds each booster slot now; a slot emptied or set by someone else is not tracked,
/// so an owner only ever empties what it installed last.
std::array<unsigned, kBoosterTypeCount> g_slotTickets{};
unsigned g_nextTicket = 1;

/// Re-initialises a goal sprite from its icon and scales it to the size the layout gave it.
void showGoalIcon(engine::Sprite* icon, TargetType code) {
    const engine::Size noted = pro::Util::getRealSize(icon);
    const std::string frame = getTargetSpriteFrameName(code);
    if (!frame.empty()) icon->setSpriteFrame(frame);
    const engine::Size size = icon->getContentSize();
    // An icon that could not be shown (size 0) keeps its scale rather than dividing by zero.
    if (size.width > 0 && size.height > 0)
        icon->setScale(noted.width / size.width, noted.height / size.height);
}

}  // namespace

engine::Node* findNode(engine::Node* root, const std::string& name, const char* file) {
    engine::Node* node = root ? root->findByName(name) : nullptr;
    if (!node) engine::Log::warning(kLogTag, "%s: no node \"%s\"; skipped", file, name.c_str());
    return node;
}

void bindPress(pro::Popup* dialog, engine::Widget* button, std::function<void()> action) {
    if (!button) return;
    button->addClickEventListener([dialog, button, action = std::move(action)](engine::Ref*) {
        if (dialog->isClosing() || !button->isEnabled()) return;
        pro::SoundManager::playEffectSound(kClickSound);
        pro::Util::doButtonClick(button, [dialog, action] {
            if (!dialog->isClosing() && action) action();
        });
    });
}

void fillGoals(engine::Node* root, const Level& level, GoalCount count, const char* file) {
    if (!root) return;
    const LevelInfo& info = level;
    const int goals = std::clamp(info.targetCount, 0, LevelInfo::kMaxTargets);
    for (int k = 0; k < goals; ++k) {
        engine::Node* node = findNode(root, "target" + std::to_string(goals == 1 ? 0 : k + 1), file);
        if (!node) continue;
        node->setVisible(true);
        if (auto* icon = dynamic_cast<engine::Sprite*>(node)) showGoalIcon(icon, info.targets[k].code);
        const int shown =
            count == GoalCount::FromFile ? info.targets[k].remaining : level.targets[k].remaining;
        const bool done = count == GoalCount::Remaining && shown <= 0;
        if (auto* text = node->getChildByName<engine::Text>("count")) {
            text->setString(pro::Util::getString(shown));
            text->setVisible(!done);
        } else {
            engine::Log::warning(kLogTag, "%s: goal node \"%s\" has no \"count\"; skipped", file,
                                 node->getName().c_str());
        }
        if (count == GoalCount::Remaining) {
            if (engine::Node* check = node->getChildByName("check")) check->setVisible(done);
        }
    }
}

void BoosterSlot::install(BoosterType type, std::function<void()> refresh) {
    release();
    const int slot = static_cast<int>(type);
    if (slot <= 0 || slot >= kBoosterTypeCount) return;
    _type = type;
    _ticket = g_nextTicket++;
    g_slotTickets[slot] = _ticket;
    GameData::getInstance()->boosterListeners[slot] = std::move(refresh);
}

void BoosterSlot::release() {
    const int slot = static_cast<int>(_type);
    if (_ticket != 0 && g_slotTickets[slot] == _ticket) {
        g_slotTickets[slot] = 0;
        if (GameData::hasInstance()) GameData::getInstance()->boosterListeners[slot] = nullptr;
    }
    _ticket = 0;
    _type = BoosterType::None;
}

}  // namespace level_dialog
