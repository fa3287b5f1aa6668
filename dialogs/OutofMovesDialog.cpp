// dialogs/OutofMovesDialog.cpp: building the out-of-moves dialog and its paid continue.
#include "dialogs/OutofMovesDialog.h"

#include <new>
#include <string>
#include <utility>

#include "dialogs/ContinueTable.h"
#include "dialogs/FailureDialogParts.h"
#include "dialogs/LevelDialogParts.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "match/Level.h"

// Sells a continue to a player who has run out of moves. The level's continue counter, turned into
// a table row by continueRow, picks the offer shown, its price and what the listener receives.
// After create, initWithLevel has to run before either listener is set: it finds the close button
// and clears the continue listener.
OutofMovesDialog* OutofMovesDialog::create() {
    OutofMovesDialog* dialog = engine::createWithInit(new (std::nothrow) OutofMovesDialog());
    if (dialog) pro::Localization::getInstance()->registerLocalized(dialog);
    return dialog;
}

OutofMovesDialog::~OutofMovesDialog() {
    pro::Localization::unregisterLocalized(this);
}

int OutofMovesDialog::getPrice() const {
    return g_ContinueCosts[continueRow(_level ? _level->continueCount : 0)];
}

bool OutofMovesDialog::initWithLevel(Level* level) {
    _level = level;
    _layout = failure_dialog::build(this, level, kLayoutFile, getPrice(), [this] { onContinue(); });
    _closeOnBackKey = true;
    if (engine::Node* root = _layout.get()) {
        _titleLabel = level_dialog::find<engine::Text>(root, "lbl_title", kLayoutFile);
        _textLabel = level_dialog::find<engine::Text>(root, "lbl_text", kLayoutFile);
        _closeButton = level_dialog::find<engine::Widget>(root, "btn_close", kLayoutFile);
        const int row = continueRow(_level ? _level->continueCount : 0);
        // Exactly the offer of the current row stays visible: row 1 shows "try2" and hides the
        // other "try" nodes.
        for (int i = 0; i < kContinueRows; ++i) {
            if (engine::Node* offer =
                    level_dialog::findNode(root, "try" + std::to_string(i + 1), kLayoutFile))
                offer->setVisible(i == row);
        }
    }
    _onContinueListener = nullptr;
    onLanguageChanged();
    return true;
}

// Before initWithLevel there is no close button to bind, so the listener would have nothing to
// trigger it.
void OutofMovesDialog::setOnQuitListener(std::function<void()> listener) {
    level_dialog::bindPress(this, _closeButton.get(), [this, listener = std::move(listener)] {
        close();
        if (listener) listener();
    });
}

// The row is read once, so the charge, the extra moves and the boosters come from the same offer.
// A refused payment returns early and leaves the dialog open.
void OutofMovesDialog::onContinue() {
    const int row = continueRow(_level ? _level->continueCount : 0);
    if (!failure_dialog::pay(this, g_ContinueCosts[row])) return;
    close();
    if (_onContinueListener) {
        _onContinueListener(g_ContinueExtraMoves[row], g_ContinueBonusBoosters[row][0],
                            g_ContinueBonusBoosters[row][1]);
    }
}
