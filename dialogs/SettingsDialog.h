// dialogs/SettingsDialog.h: SettingsDialog, the settings and pause dialog: music and sound switches, close,
// an exit whose action the opener gives, and rate-us over the level map.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "framework/Localization.h"
#include "framework/Popup.h"

namespace engine {
class Node;
class Text;
class Widget;
}  // namespace engine

/// Opened by the room screen (z-order 28), the level screen as its pause menu (z-order 5) and the level map.
/// The switches take effect and are stored at once (pro::SoundManager); the back key and "btn_close" close
/// it; "btn_exit" closes it and runs the quit listener. "btn_rateus" shows only while the level map is the
/// running scene and opens the rating dialog on this dialog's own parent.
class SettingsDialog : public pro::Popup, public pro::ILocalized {
public:
    static constexpr const char* kLayoutFile = "scene/SettingDlg.csb";
    /// The running scene's name under which the rate-us button shows.
    static constexpr const char* kLevelMapSceneName = "LevelSelectScene";
    static constexpr int kClickSound = 0;
    static constexpr int kRateDialogZOrder = 5;

    /// Autoreleased, built and registered with pro::Localization; nullptr when set-up fails.
    static SettingsDialog* create();
    ~SettingsDialog() override;

    /// "btn_exit": click sound, the press animation, the dialog closes, then `listener` runs (when set).
    void setOnQuitListener(std::function<void()> listener);
    void onLanguageChanged() override;
    const char* kindName() const override { return "SettingsDialog"; }

    engine::Node* getLayout() const { return _layout.get(); }

protected:
    SettingsDialog() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    /// Click sound, press animation, then `action`.
    void bindButton(engine::Widget* button, std::function<void()> action);
    void bindSwitch(engine::Widget* pressed, engine::Widget* partner, void (*toggle)());
    void showRateDialog();

    engine::RefPtr<engine::Node> _layout;
    engine::RefPtr<engine::Text> _titleLabel;
    engine::RefPtr<engine::Widget> _musicOnButton;
    engine::RefPtr<engine::Widget> _musicOffButton;
    engine::RefPtr<engine::Widget> _soundOnButton;
    engine::RefPtr<engine::Widget> _soundOffButton;
    engine::RefPtr<engine::Widget> _exitButton;
};
