// dialogs/OutofMovesDialog.h: OutofMovesDialog, the offer of more moves (and from the second offer on bonus
// boosters) for coins when a level ran out of moves.
#pragma once

#include <functional>

#include "app/services/BoosterManager.h"
#include "engine/core/Ref.h"
#include "framework/Localization.h"
#include "framework/Popup.h"

namespace engine {
class Node;
class Text;
class Widget;
}  // namespace engine

class Level;

/// Opened by the level screen (z-order 5). It shows the goals still open and the offer of the continue
/// table's row for the level's continue counter ("try%d" with the row + 1; the price on "btn_continue").
/// "btn_continue" pays and closes, then tells the continue listener the row's extra moves and bonus boosters;
/// with too few coins the coin shop opens over it and nothing is taken. The back key and "btn_close" close
/// it. Each press acts once; a press that ends after the dialog began to close does nothing.
class OutofMovesDialog : public pro::Popup, public pro::ILocalized {
public:
    using ContinueListener = std::function<void(int extraMoves, BoosterType bonus1, BoosterType bonus2)>;
    static constexpr const char* kLayoutFile = "scene/OutofMovesDlg.csb";

    /// Autoreleased, empty until initWithLevel, registered with pro::Localization; nullptr on failure.
    static OutofMovesDialog* create();
    ~OutofMovesDialog() override;

    /// Builds the dialog for `level` (borrowed) and empties the continue listener; true.
    virtual bool initWithLevel(Level* level);
    /// "btn_close": click sound, the press animation, the dialog closes, then `listener` runs (when set).
    void setOnQuitListener(std::function<void()> listener);
    /// The texts are the layout's own.
    void onLanguageChanged() override {}
    const char* kindName() const override { return "OutofMovesDialog"; }

    /// The price now on offer.
    int getPrice() const;
    engine::Node* getLayout() const { return _layout.get(); }

    ContinueListener _onContinueListener;

protected:
    OutofMovesDialog() = default;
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
