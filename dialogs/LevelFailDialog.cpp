// dialogs/LevelFailDialog.cpp: building the level-failed dialog and its paid continue.
#include "dialogs/LevelFailDialog.h"

#include <new>
#include <utility>

#include "dialogs/ContinueTable.h"
#include "dialogs/FailureDialogParts.h"
#include "dialogs/LevelDialogParts.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "match/Level.h"

// Builds the level-failed dialog and wires its two buttons. create() registers the dialog for
// language changes; initWithLevel() then has failure_dialog::build make the layout and hands it
// onContinue() as the paid action. setOnQuitListener() binds the close button that initWithLevel()
// looked up, so it has to be called after it.
LevelFailDialog* LevelFailDialog::create() {
    LevelFailDialog* dialog = engine::createWithInit(new (std::nothrow) LevelFailDialog());
    if (dialog) pro::Localization::getInstance()->registerLocalized(dialog);
    return dialog;
}

LevelFailDialog::~LevelFailDialog() {
    pro::Localization::unregisterLocalized(this);
}

bool LevelFailDialog::initWithLevel(Level* level) {
    _level = level;
    _layout = failure_dialog::build(this, level, kLayoutFile, kFailedContinueCost, [this] { onContinue(); });
    // The back key is ignored, except by a dialog whose layout did not load: it has nothing else to press.
    _closeOnBackKey = !_layout;
    if (engine::Node* root = _layout.get()) {
        _titleLabel = level_dialog::find<engine::Text>(root, "lbl_title", kLayoutFile);
        _textLabel = level_dialog::find<engine::Text>(root, "lbl_text", kLayoutFile);
        _closeButton = level_dialog::find<engine::Widget>(root, "btn_close", kLayoutFile);
    }
    // A continue listener set before this point is lost, so the opener sets it after
    // initWithLevel().
    _onContinueListener = nullptr;
    onLanguageChanged();
    return true;
}

void LevelFailDialog::setOnQuitListener(std::function<void()> listener) {
    level_dialog::bindPress(this, _closeButton.get(), [this, listener = std::move(listener)] {
        close();
        if (listener) listener();
    });
}

void LevelFailDialog::onContinue() {
    // An unpaid press ends here: the dialog stays open and the continue listener does not run.
    if (!failure_dialog::pay(this, kFailedContinueCost)) return;
    close();
    if (_onContinueListener) _onContinueListener();
}
