// framework/Popup.h: pro::Popup, the modal layer under every dialog: show and close animations, touch and key
// blocking.
#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

namespace pro {

/// A modal layer shown on a parent node. While it is open it claims every touch (except those inside an
/// enabled pass-through rectangle) and stops every key release, so nothing under it hears them; it can
/// close itself on the back key, on a touch outside the rectangle or some time after it was shown.
///
/// Lifecycle: created (not shown) -> show: added to the parent, animating in -> onShow -> open ->
/// close: animating out -> removed from the parent -> onClose -> (back key) _backKeyCallback. A popup is
/// shown once. Once its close has begun it ignores further closes, touches (still claimed, so the screen
/// under a closing dialog stays untouched), keys and taps on its own widgets, so each callback runs at most
/// once. After the close the popup belongs to nobody and is freed by the release pool.
///
/// Derived dialogs set the public fields in their own set-up; callbacks may also be set by whoever shows it.
class Popup : public engine::Layer {
public:
    using Callback = std::function<void()>;
    static constexpr float kShowSeconds = 0.45f;
    static constexpr float kCloseSeconds = 0.35f;
    static inline const engine::Color4B kDefaultMaskColor{0, 0, 0, 120};

    /// createWithMask with the mask hidden, black at alpha 120.
    static Popup* create();
    /// Autoreleased; nullptr when set-up fails.
    static Popup* createWithMask(bool maskVisible, engine::Color4B maskColor);
    /// Initialises the layer and builds the mask: a colour layer of the window's size, centred on the
    /// window, scaled by 4, at z-order -10000, visible only when `maskVisible`. Dialogs call it from init.
    virtual bool initWithMask(bool maskVisible, engine::Color4B maskColor);

    /// onBeforeShow, pauses the parent's listeners when asked, adds this to `parent` at `z` and runs the
    /// show action (`action`, else getDefaultShowAction, else an instant show) followed by onShow. Nothing
    /// happens for a null parent or a popup already shown.
    void show(engine::Node* parent, int z, engine::FiniteTimeAction* action = nullptr);
    /// As show without onBeforeShow, always shown at once (`action` is not used).
    void show1(engine::Node* parent, int z, engine::FiniteTimeAction* action = nullptr);
    /// Runs the close action (`action`, else getDefaultCloseAction, else an instant hide), then resumes the
    /// parent's listeners when they were paused, removes this with clean-up, calls onClose and, after a
    /// back-key close, _backKeyCallback. Only the first call acts.
    void close(engine::FiniteTimeAction* action = nullptr);

    bool isShown() const { return _shown; }
    /// True from the first close on.
    bool isClosing() const { return _closing; }

    engine::LayerColor* _maskLayer = nullptr;  ///< the mask behind the popup's children (a child)
    bool _closeOnBackKey = false;
    bool _closeOnTouchOutside = false;
    bool _autoClose = false;
    float _autoCloseTime = 0;     ///< seconds after the end of the show animation
    float _autoCloseElapsed = 0;  ///< seconds counted toward the automatic close
    Callback _showCallback;       ///< after the show animation
    Callback _closeCallback;      ///< after the popup was removed
    bool _touchRectEnabled = false;
    engine::Rect _touchRect{-1, -1, 0, 0};  ///< world coordinates; touches inside pass through
    Callback _touchRectCallback;            ///< for each touch that begins inside _touchRect
    bool _pauseParentListeners = false;     ///< while shown, the parent's subtree hears no input
    bool _closedByBackKey = false;
    Callback _backKeyCallback;  ///< after a close caused by the back key, after onClose

    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    const char* kindName() const override { return "Popup"; }

protected:
    Popup() = default;

    /// The show animation has ended: starts the automatic close when asked, then _showCallback.
    virtual void onShow();
    /// The popup was removed from its parent: _closeCallback.
    virtual void onClose();
    /// First step of show: places the popup one window height above its final place.
    virtual void onBeforeShow();
    /// A move down by the window height over 0.45 s, bounce-in eased.
    virtual engine::FiniteTimeAction* getDefaultShowAction();
    /// A move up by the window height over 0.35 s, bounce-out eased.
    virtual engine::FiniteTimeAction* getDefaultCloseAction();

private:
    void start(engine::Node* parent, int z, engine::FiniteTimeAction* showAction);
    void finishClose();
    bool onTouchBegan(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode code, engine::Event* event);
    static float windowHeight();

    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    bool _parentListenersPaused = false;  // show paused the parent's subtree; the close resumes it
    bool _shown = false;
    bool _closing = false;
};

}  // namespace pro
