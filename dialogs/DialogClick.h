// dialogs/DialogClick.h: the click of a level-map button (the click sound, the press animation, then the
// action; the dialogs' own buttons use level_dialog::bindPress) and the text of a shop or map label.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace dialog_click {

inline constexpr int kClickSound = 0;

/// On a click of `button`: effect sound 0, then pro::Util::doButtonClick (the button is disabled while its
/// press animation runs), then `action`. Nothing happens for a null button.
void bind(engine::Widget* button, std::function<void()> action);
/// As bind, for the widget named `name` anywhere below `root`; false when there is none.
bool bindNamed(engine::Node* root, const char* name, std::function<void()> action);

/// Sets the text of a text widget or bitmap-font label; nothing for a null node or another kind.
void setText(engine::Node* node, const std::string& text);

}  // namespace dialog_click
