// dialogs/LevelRetryDialog.h: LevelRetryDialog, the dialog over a quit or lost level: its goals, three start
// boosters for the next try and the retry button.
#pragma once

#include <functional>

#include "dialogs/StartBoosterButtons.h"
#include "engine/core/Ref.h"
#include "framework/Localization.h"
#include "framework/Popup.h"

namespace engine {
class Node;
class Text;
class Widget;
}  // namespace engine

class Level;

/// Opened by the level screen (z-order 5) when the player quits from the pause menu or gives up. The start
/// boosters chosen here are written into the level's start-item flags, which the level reset keeps, so they
/// take effect in the replayed level. Once shown it plays the level-failed dialog's timeline on its root and,
/// from level 5 on while advertisements are on, asks for an interstitial. The opener replaces the close
/// button's handler and sets the close callback.
class LevelRetryDialog : public pro::Popup, public pro::ILocalized {
public:
    static constexpr const char* kLayoutFile = "scene/LevelRetryDlg.csb";
    static constexpr const char* kShowTimelineFile = "scene/LevelFailDlg.csb";
    static constexpr int kFirstLevelWithAds = 5;
    static constexpr int kHighTopLevel = 100;

    /// Autoreleased, empty until initWithLevel, registered with pro::Localization; nullptr on failure.
    static LevelRetryDialog* create();
    ~LevelRetryDialog() override;

    /// Builds the dialog for `level` (borrowed). A layout that does not load is logged; the dialog then
    /// shows its mask and closes on the back key.
    void initWithLevel(Level* level);
    /// "btn_retry": click sound, the press animation, the dialog closes, then `listener` runs (when set).
    void setOnRetryListener(std::function<void()> listener);
    /// "lbl_level" shows "Level %d".
    void onLanguageChanged() override;
    const char* kindName() const override { return "LevelRetryDialog"; }

    /// Empties the start items' change callbacks (unless a later owner took them).
    void releaseBoosterSlots() { _items.release(); }
    ItemButton& getItemButton(int i) { return _items.button(i); }
    engine::Node* getLayout() const { return _layout.get(); }

    engine::RefPtr<engine::Widget> _closeButton;  ///< "btn_close"; the level screen gives it its own handler

protected:
    LevelRetryDialog() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void onShown();

    Level* _level = nullptr;
    engine::RefPtr<engine::Text> _levelLabel;
    engine::RefPtr<engine::Widget> _retryButton;
    StartBoosterButtons _items;
    engine::RefPtr<engine::Node> _layout;
};
