// play/screen/TutorialDialog.h: TutorialDialog, one tutorial step over the board: the screen darkened but for holes
// at the step's cells, the step's text on a panel, and the touches that may reach the board.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "framework/List.h"
#include "framework/Localization.h"
#include "framework/Popup.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class Text;
class Touch;
enum class KeyCode : int;
}  // namespace engine

struct TutorialInfo;
class MatchGameLayer;

/// Made by the board layer for the step of the current turn (create, initWithInfo, then
/// GamePlayScene::showPopup); TutorialManager::_curDlg points to it from its show to its close, and the
/// board layer closes it through that pointer after every accepted swap or tap.
///
/// A message step (type 0) closes on a tap anywhere, and the tap goes no further. A move step (type 1) lets
/// a touch that starts inside one of its holes reach the board untouched, so the player can make the
/// scripted move there, and stops every other touch. A move step that has no hole to offer (no cells, or no
/// board layer to place them) closes on a tap like a message, so a bad step never locks the board. The back
/// key closes a message step only; no key reaches anything under the dialog. It shows and goes at once.
class TutorialDialog : public pro::Popup, public pro::ILocalized {
public:
    static constexpr const char* kLayoutFile = "scene/TutorialDlg.csb";
    static constexpr const char* kHoleFrame = "images/ui/dlg/tutorial_mask.png";
    static constexpr float kHoleArtSize = 122;  // the hole picture is drawn for one 122-point cell
    static constexpr float kStencilAlphaThreshold = 0.95f;
    static constexpr uint8_t kDarkAlpha = 180;
    static constexpr int kDarkZOrder = -100;

    /// Autoreleased and registered with pro::Localization; not built until initWithInfo. nullptr when the
    /// set-up fails.
    static TutorialDialog* create();
    ~TutorialDialog() override;

    /// Builds the dialog for `step` (borrowed from the level, which outlives the dialog) over `layer`, which
    /// places the holes at its cells. False, with a log line, for a null step: the dialog is then dark all
    /// over, shows no panel and closes on a tap.
    virtual bool initWithInfo(const TutorialInfo* step, MatchGameLayer* layer);
    /// Shows the step's text, as it stands, on the panel.
    void onLanguageChanged() override;

    /// Registers the dialog's own key and touch listeners (not the popup's).
    void onEnterTransitionDidFinish() override;
    const char* kindName() const override { return "TutorialDialog"; }

    /// The world rectangles through which touches reach the board (move steps only).
    const pro::List<engine::Rect>& getHoles() const { return _holes; }
    const TutorialInfo* getInfo() const { return _info; }
    engine::Text* getLabel() const { return _label; }
    /// True when a tap anywhere closes the step: a message step, or a move step without a hole.
    bool closesOnTap() const;

protected:
    TutorialDialog() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

    /// Stays where it stands: the dialog is not moved above the screen first.
    void onBeforeShow() override {}
    /// None: the dialog shows at once.
    engine::FiniteTimeAction* getDefaultShowAction() override { return nullptr; }
    /// None: the dialog goes at once.
    engine::FiniteTimeAction* getDefaultCloseAction() override { return nullptr; }

    /// The back key closes a message step; every key event is stopped.
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);
    /// Never claims the touch; see the class comment for which touches are stopped.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

private:
    /// The dark layer with a hole at each of the step's cells; move steps also list the holes in _holes.
    void buildHoles();
    /// The text panel of the layout, at its bottom anchor when the step asks for it.
    void buildPanel();
    bool isMoveStep() const;

    const TutorialInfo* _info = nullptr;
    MatchGameLayer* _layer = nullptr;
    pro::List<engine::Rect> _holes;
    engine::Text* _label = nullptr;  // a descendant of this dialog; none until built
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};
