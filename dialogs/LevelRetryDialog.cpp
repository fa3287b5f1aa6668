// dialogs/LevelRetryDialog.cpp: building the retry dialog.
#include "dialogs/LevelRetryDialog.h"

#include <new>
#include <utility>

#include "app/services/AdsControl.h"
#include "app/services/GameData.h"
#include "dialogs/DialogRoot.h"
#include "engine/core/Random.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/Util.h"
#include "match/Level.h"

// Builds the retry dialog and, once it is on screen, starts its looping timeline and may ask for
// an advertisement. initWithLevel() loads the layout, finds the label and buttons and binds the
// start boosters; onShown() runs later through the popup's show callback. setOnRetryListener()
// binds the button found by initWithLevel(), so it has to come after it.
LevelRetryDialog* LevelRetryDialog::create() {
    LevelRetryDialog* dialog = engine::createWithInit(new (std::nothrow) LevelRetryDialog());
    if (dialog) pro::Localization::getInstance()->registerLocalized(dialog);
    return dialog;
}

LevelRetryDialog::~LevelRetryDialog() {
    pro::Localization::unregisterLocalized(this);
}

void LevelRetryDialog::initWithLevel(Level* level) {
    initWithMask(true, kDefaultMaskColor);
    _closeOnBackKey = true;
    _level = level;

    _layout = engine::LayoutReader::createNode(kLayoutFile);
    if (!_layout) return;
    addRootChild(this, _layout.get());
    engine::Node* root = _layout.get();
    // Set only once the layout has loaded, so a dialog without one neither plays the timeline nor
    // asks for an advertisement.
    _showCallback = [this] { onShown(); };

    _closeButton = level_dialog::find<engine::Widget>(root, "btn_close", kLayoutFile);
    level_dialog::bindPress(this, _closeButton.get(), [this] { close(); });
    _levelLabel = level_dialog::find<engine::Text>(root, "lbl_level", kLayoutFile);
    if (_level) level_dialog::fillGoals(root, *_level, level_dialog::GoalCount::FromFile, kLayoutFile);
    _retryButton = level_dialog::find<engine::Widget>(root, "btn_retry", kLayoutFile);
    _items.bind(this, root, _level, kLayoutFile);
    onLanguageChanged();
}

void LevelRetryDialog::onShown() {
    playLayoutLooped(_layout.get(), kShowTimelineFile);
    GameData* data = GameData::getInstance();
    if (!_level || _level->index < kFirstLevelWithAds || data->isNoAds()) return;
    // A draw of 0.5 gives 0.3 + 0.5 * 0.5 = 0.55.
    const float delay = 0.3f + 0.5f * engine::Random::nextUnit();
    // The comparison is strict: a top level of 100 still passes 0, and 101 is the first to pass 1.
    AdsControl::delayFullAds(delay, data->topLevel.load() > kHighTopLevel ? 1 : 0);
}

void LevelRetryDialog::setOnRetryListener(std::function<void()> listener) {
    level_dialog::bindPress(this, _retryButton.get(), [this, listener = std::move(listener)] {
        close();
        if (listener) listener();
    });
}

void LevelRetryDialog::onLanguageChanged() {
    if (_levelLabel && _level) _levelLabel->setString("Level " + pro::Util::getString(_level->index));
}
