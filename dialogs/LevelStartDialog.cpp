// dialogs/LevelStartDialog.cpp: building the level-start dialog.
#include "dialogs/LevelStartDialog.h"

#include <new>
#include <utility>

#include "dialogs/DialogRoot.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/Util.h"
#include "match/Level.h"

// Creates the level-start dialog, fills it from its layout and passes the player's booster choice
// to the level. create registers it for language changes before initWithLevel has set a level or a
// label, so onLanguageChanged checks both and initWithLevel calls it once at the end. The play
// listener is to be set after initWithLevel, which finds the play button.
LevelStartDialog* LevelStartDialog::create() {
    LevelStartDialog* dialog = engine::createWithInit(new (std::nothrow) LevelStartDialog());
    if (dialog) pro::Localization::getInstance()->registerLocalized(dialog);
    return dialog;
}

LevelStartDialog::~LevelStartDialog() {
    pro::Localization::unregisterLocalized(this);
}

void LevelStartDialog::initWithLevel(Level* level) {
    initWithMask(true, kDefaultMaskColor);
    _closeOnBackKey = true;
    _level = level;
    if (_level) _level->clearItemFlags();  // before the dialog shows, so a choice made meanwhile counts
    // Runs on closing, whichever way the dialog is closed.
    _closeCallback = [this] { _items.release(); };

    _layout = engine::LayoutReader::createNode(kLayoutFile);
    if (!_layout) return;
    addRootChild(this, _layout.get());
    engine::Node* root = _layout.get();

    _closeButton = level_dialog::find<engine::Widget>(root, "btn_close", kLayoutFile);
    level_dialog::bindPress(this, _closeButton.get(), [this] { close(); });
    _levelLabel = level_dialog::find<engine::Text>(root, "lbl_level", kLayoutFile);
    if (_level) level_dialog::fillGoals(root, *_level, level_dialog::GoalCount::FromFile, kLayoutFile);
    _playButton = level_dialog::find<engine::Widget>(root, "btn_play", kLayoutFile);
    _items.bind(this, root, _level, kLayoutFile);
    onLanguageChanged();
}

void LevelStartDialog::setOnPlayListener(std::function<void()> listener) {
    level_dialog::bindPress(this, _playButton.get(), [this, listener = std::move(listener)] {
        // The choice is written before close, whose callback releases the items, and before the
        // listener, which can then read the flags from the level.
        _items.writeFlags();
        close();
        if (listener) listener();
    });
}

void LevelStartDialog::onLanguageChanged() {
    // Also covers a layout that failed to load or has no such label.
    if (_levelLabel && _level) _levelLabel->setString("Level " + pro::Util::getString(_level->index));
}

void LevelStartDialog::onShow() {
    pro::Popup::onShow();
    _items.writeFlags();
}
