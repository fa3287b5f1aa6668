// dialogs/LevelFailDialog.h: LevelFailDialog, the offer to play on for 800 coins when a level failed with
// moves left (a timebomb went off, a reshuffle found too few pieces).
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

class Level;

/// Opened by the level screen (z-order 5). It shows the goals still open; "btn_continue" pays 800 coins and
/// closes, then runs the continue listener; with too few coins the coin shop opens over it and nothing is
/// taken. "btn_close" closes it and runs the quit listener; the back key is ignored. Each press acts once.
class LevelFailDialog : public pro::Popup, public pro::ILocalized {
public:
    static constexpr const char* kLayoutFile = "scene/LevelFailDlg.csb";

    /// Autoreleased, empty until initWithLevel, registered with pro::Localization; nullptr on failure.
    static LevelFailDialog* create();
    ~LevelFailDialog() override;

    /// Builds the dialog for `level` (borrowed) and empties the continue listener; true.
    virtual bool initWithLevel(Level* level);
    /// "btn_close": click sound, the press animation, the dialog closes, then `listener` runs (when set).
    void setOnQuitListener(std::function<void()> listener);
    /// The texts are the layout's own.
    void onLanguageChanged() override {}
    const char* kindName() const override { return "LevelFailDialog"; }

    engine::Node* getLayout() const { return _layout.get(); }

    std::function<void()> _onContinueListener;

protected:
    LevelFailDialog() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void onContinue();

    Level* _level = nullptr;
    engine::RefPtr<engine::Text> _titleLabel;
    engine::RefPtr<engine::Text> _textLabel;
    engine::RefPtr<engine::Widget> _closeButton;
    engine::RefPtr<engine::Node> _layout;
};
