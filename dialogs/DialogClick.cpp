// dialogs/DialogClick.cpp: the level map's button clicks, and label texts.
#include "dialogs/DialogClick.h"

#include <string>
#include <utility>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"

namespace dialog_click {

// Joins a button's click to its sound, press animation and action, and writes label texts.
// bindNamed looks the widget up and hands it to bind, which does nothing for null, so a failed
// lookup only shows in the returned false.
void bind(engine::Widget* button, std::function<void()> action) {
    if (!button) return;
    button->addClickEventListener([button, action = std::move(action)](engine::Ref*) {
        pro::SoundManager::playEffectSound(kClickSound);
        pro::Util::doButtonClick(button, action);
    });
}

bool bindNamed(engine::Node* root, const char* name, std::function<void()> action) {
    auto* button = root ? root->findByName<engine::Widget>(name) : nullptr;
    bind(button, std::move(action));
    return button != nullptr;
}

void setText(engine::Node* node, const std::string& text) {
    // A cast of a null node gives null, so null falls through both branches like an unknown kind.
    if (auto* widget = dynamic_cast<engine::Text*>(node)) {
        widget->setString(text);
    } else if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(text);
    }
}

}  // namespace dialog_click
