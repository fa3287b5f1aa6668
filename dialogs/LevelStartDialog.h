// dialogs/LevelStartDialog.h: LevelStartDialog, the dialog before a level: its number, its goals, three start
// boosters to choose and the play button.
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

/// Opened by the room screen (z-order 28) before a level. The opener calls create, then initWithLevel, sets
/// the play listener and shows it. The back key and "btn_close" close it; "btn_play" closes it and runs the
/// play listener. The choice of start boosters is written into the level's start-item flags, which
/// initWithLevel clears first: a booster chosen while the dialog still drops in counts, and a show callback
/// that clears the flags again (as openers used to do) cannot undo it, since the selection is written again
/// when the show animation has ended. Its close empties the start items' change callbacks.
class LevelStartDialog : public pro::Popup, public pro::ILocalized {
public:
    static constexpr const char* kLayoutFile = "scene/LevelStartDlg.csb";

    /// Autoreleased, empty until initWithLevel, registered with pro::Localization; nullptr on failure.
    static LevelStartDialog* create();
    ~LevelStartDialog() override;

    /// Builds the dialog for `level` (borrowed; it must outlive the dialog). A layout that does not load is
    /// logged; the dialog then shows its mask and closes on the back key.
    void initWithLevel(Level* level);
    /// "btn_play": click sound, the press animation, the dialog closes, then `listener` runs (when set).
    void setOnPlayListener(std::function<void()> listener);
    /// "lbl_level" shows "Level %d".
    void onLanguageChanged() override;
    const char* kindName() const override { return "LevelStartDialog"; }

    Level* getLevel() const { return _level; }
    ItemButton& getItemButton(int i) { return _items.button(i); }
    engine::Node* getLayout() const { return _layout.get(); }

protected:
    LevelStartDialog() = default;
    void onShow() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    Level* _level = nullptr;
    engine::RefPtr<engine::Widget> _closeButton;
    engine::RefPtr<engine::Text> _levelLabel;
    engine::RefPtr<engine::Widget> _playButton;
    StartBoosterButtons _items;
    engine::RefPtr<engine::Node> _layout;
};
