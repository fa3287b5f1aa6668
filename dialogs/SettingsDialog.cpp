// dialogs/SettingsDialog.cpp: building the settings dialog and its switches.
#include "dialogs/SettingsDialog.h"

#include <new>
#include <string>
#include <utility>

#include "dialogs/DialogRoot.h"
#include "dialogs/RateDailog.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"

namespace {
void setShown(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
bool isLevelMapRunning() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene && scene->getName() == SettingsDialog::kLevelMapSceneName;
}
}  // namespace

SettingsDialog* SettingsDialog::create() {
    SettingsDialog* dialog = engine::createWithInit(new (std::nothrow) SettingsDialog());
    if (dialog) pro::Localization::getInstance()->registerLocalized(dialog);
    return dialog;
}

SettingsDialog::~SettingsDialog() {
    pro::Localization::unregisterLocalized(this);
}

bool SettingsDialog::init() {
    if (!initWithMask(false, kDefaultMaskColor)) return false;
    _closeOnBackKey = true;
    // A missing layout is logged by the reader; the dialog still opens (its mask blocks the screen) and
    // closes on the back key, so the level under it can always be resumed.
    _layout = engine::LayoutReader::createNode(kLayoutFile);
    if (!_layout) return true;
    addRootChild(this, _layout.get());

    engine::Node* root = _layout.get();
    _titleLabel = root->findByName<engine::Text>("lbl_title");
    _musicOnButton = root->findByName<engine::Widget>("btn_music_on");
    _musicOffButton = root->findByName<engine::Widget>("btn_music_off");
    _soundOnButton = root->findByName<engine::Widget>("btn_sound_on");
    _soundOffButton = root->findByName<engine::Widget>("btn_sound_off");
    _exitButton = root->findByName<engine::Widget>("btn_exit");

    bindButton(root->findByName<engine::Widget>("btn_close"), [this] { close(); });

    setShown(_musicOnButton.get(), pro::SoundManager::_bgMusicOn);
    setShown(_musicOffButton.get(), !pro::SoundManager::_bgMusicOn);
    setShown(_soundOnButton.get(), pro::SoundManager::_effectsOn);
    setShown(_soundOffButton.get(), !pro::SoundManager::_effectsOn);
    bindSwitch(_musicOnButton.get(), _musicOffButton.get(), &pro::SoundManager::toggleBgMusicOn);
    bindSwitch(_musicOffButton.get(), _musicOnButton.get(), &pro::SoundManager::toggleBgMusicOn);
    bindSwitch(_soundOnButton.get(), _soundOffButton.get(), &pro::SoundManager::toggleEffectsOn);
    bindSwitch(_soundOffButton.get(), _soundOnButton.get(), &pro::SoundManager::toggleEffectsOn);

    if (auto* rate = root->findByName<engine::Widget>("btn_rateus")) {
        rate->setVisible(isLevelMapRunning());
        bindButton(rate, [this] { showRateDialog(); });
    }
    onLanguageChanged();
    return true;
}

void SettingsDialog::setOnQuitListener(std::function<void()> listener) {
    bindButton(_exitButton.get(), [this, listener = std::move(listener)] {
        close();
        if (listener) listener();
    });
}

void SettingsDialog::onLanguageChanged() {
    // The title keeps the layout's own text in every language.
}

void SettingsDialog::bindButton(engine::Widget* button, std::function<void()> action) {
    if (!button) return;
    button->addClickEventListener([button, action = std::move(action)](engine::Ref*) {
        pro::SoundManager::playEffectSound(kClickSound);
        pro::Util::doButtonClick(button, action);
    });
}

void SettingsDialog::bindSwitch(engine::Widget* pressed, engine::Widget* partner, void (*toggle)()) {
    if (!pressed) return;
    // The click sound plays before the switch changes, so turning effects off still clicks.
    bindButton(pressed, [pressed, partner, toggle] {
        toggle();
        pressed->setVisible(false);
        setShown(partner, true);
    });
}

void SettingsDialog::showRateDialog() {
    // The rating dialog opens on the node this dialog stands on (the level map when the button shows),
    // never on a screen that may not exist.
    engine::RefPtr<engine::Node> parent = getParent();
    close();
    if (!parent) return;
    if (RateDailog* rate = RateDailog::create()) rate->show(parent.get(), kRateDialogZOrder);
}
