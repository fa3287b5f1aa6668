// dialogs/FailureDialogParts.h: what the out-of-moves and level-failed dialogs share: their build and the
// paid continue, which opens the coin shop when coins are short.
#pragma once

#include <functional>

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace pro {
class Popup;
}

class Level;

namespace failure_dialog {

constexpr int kCoinShopZOrder = 1;

/// The common build: the mask, the layout added with its timeline looping once shown, "anim_lose"'s own
/// timeline restarted, the goals still open (a done goal shows its check), and "btn_continue" showing
/// `price` and running `onContinue` after its press. Returns the layout root, nullptr when the file does not
/// load (logged; the dialog then shows its mask only).
engine::Node* build(pro::Popup* dialog, const Level* level, const char* file, int price,
                    std::function<void()> onContinue);

/// The paid step of a continue: with fewer coins than `price` the coin shop opens over `dialog` and false is
/// returned (nothing is taken); otherwise the coins are taken and true is returned.
bool pay(pro::Popup* dialog, int price);

}  // namespace failure_dialog
