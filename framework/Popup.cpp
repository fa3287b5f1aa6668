// framework/Popup.cpp: showing, blocking input under, and closing pro::Popup.
#include "framework/Popup.h"

#include <new>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace pro {

using engine::EventDispatcher;
using engine::FiniteTimeAction;
using engine::Node;

namespace {
constexpr int kMaskZOrder = -10000;
// The mask grows about its centre, so it still fills the screen while the popup slides. With a
// window 640 high it spans y -960 to 1600 in the popup, and -320 to 2240 in the parent when the
// popup starts 640 higher.
constexpr float kMaskScale = 4;
}  // namespace

Popup* Popup::create() {
    return createWithMask(false, kDefaultMaskColor);
}

Popup* Popup::createWithMask(bool maskVisible, engine::Color4B maskColor) {
    // Allocation without exceptions can give null, so the null test must come before initWithMask
    // is called through the pointer.
    auto* popup = new (std::nothrow) Popup();
    return engine::createWithInit(popup, popup && popup->initWithMask(maskVisible, maskColor));
}

bool Popup::initWithMask(bool maskVisible, engine::Color4B maskColor) {
    if (!engine::Layer::init()) return false;
    engine::Size window = engine::Director::instance().getWinSize();
    if (window.isEmpty()) window = getContentSize();  // before the window view exists: the design size
    _maskLayer = engine::LayerColor::create(maskColor, window.width, window.height);
    if (!_maskLayer) return false;
    _maskLayer->setIgnoreAnchorPointForPosition(false);
    _maskLayer->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    _maskLayer->setPosition(window.width / 2, window.height / 2);
    _maskLayer->setScale(kMaskScale);
    // Only the look depends on this flag. Touches are claimed by the listener, so a popup with a
    // hidden mask is just as modal.
    _maskLayer->setVisible(maskVisible);
    addChild(_maskLayer, kMaskZOrder);
    return true;
}

float Popup::windowHeight() {
    return engine::Director::instance().getWinSize().height;
}

// --- showing -------------------------------------------------------------------------------------

void Popup::show(Node* parent, int z, FiniteTimeAction* action) {
    // The check precedes onBeforeShow, so a refused second call cannot move a popup that is
    // already on screen.
    if (!parent || _shown) {
        engine::Log::warning("popup", "%s",
                             parent ? "a popup is shown once only" : "a popup needs a parent to show on");
        return;
    }
    onBeforeShow();
    // onBeforeShow has already run, so an action passed in starts from the place it set, by
    // default one window height up, and has to bring the popup down itself.
    FiniteTimeAction* showAction = action ? action : getDefaultShowAction();
    start(parent, z, showAction ? showAction : engine::Show::create());
}

void Popup::show1(Node* parent, int z, FiniteTimeAction*) {
    if (!parent || _shown) {
        engine::Log::warning("popup", "%s",
                             parent ? "a popup is shown once only" : "a popup needs a parent to show on");
        return;
    }
    // The position is left as the caller set it, because neither onBeforeShow nor a move runs
    // here.
    start(parent, z, engine::Show::create());
}

void Popup::start(Node* parent, int z, FiniteTimeAction* showAction) {
    // Nothing clears this flag, so a popup that has closed cannot be shown again.
    _shown = true;
    if (_pauseParentListeners) {
        // Taken before the popup joins the parent, so the popup's own listeners stay live.
        EventDispatcher::instance().pauseEventListenersForTarget(parent, true);
        _parentListenersPaused = true;
    }
    parent->addChild(this, z);
    runAction(engine::Sequence::create(showAction, engine::CallFunc::create([this] { onShow(); })));
}

void Popup::onBeforeShow() {
    // This pairs with getDefaultShowAction: at a window height of 640 the popup starts at y 640
    // and the relative move of -640 ends at 0. A position set before show is overwritten, x
    // included, so change the two methods together.
    setPosition(0, windowHeight());
}

FiniteTimeAction* Popup::getDefaultShowAction() {
    return engine::EaseBounceIn::create(
        engine::MoveBy::create(kShowSeconds, engine::Vec2(0, -windowHeight())));
}

FiniteTimeAction* Popup::getDefaultCloseAction() {
    return engine::EaseBounceOut::create(
        engine::MoveBy::create(kCloseSeconds, engine::Vec2(0, windowHeight())));
}

// _autoClose is read only here, so setting it after the show animation has ended starts no
// countdown. An override that skips this base version loses both the countdown and _showCallback.
void Popup::onShow() {
    // A popup already closing (closed during its show animation) does not start closing again.
    if (_autoClose && !_closing) {
        _autoCloseElapsed = 0;
        scheduleUpdate();
    }
    if (_showCallback) _showCallback();
}

void Popup::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    EventDispatcher& dispatcher = EventDispatcher::instance();
    // The listeners are built on the first entry and kept in the members, so a later entry
    // registers the same objects again.
    if (!_keyListener) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
            onKeyReleased(code, event);
        };
        _touchListener = engine::EventListenerTouchOneByOne::create();
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            return onTouchBegan(touch);
        };
    }
    // Entering again (a scene pushed over and popped) must not register the same listeners twice.
    if (!_keyListener->isRegistered())
        dispatcher.addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    if (!_touchListener->isRegistered())
        dispatcher.addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

// --- input ---------------------------------------------------------------------------------------

bool Popup::onTouchBegan(engine::Touch* touch) {
    // A closing popup is still on screen and still modal: it claims the touch and does nothing with it.
    if (_closing) return true;
    // The rectangle is tested before the outside-touch rule, so a touch inside it never closes the
    // popup, even with _closeOnTouchOutside set.
    if (_touchRectEnabled && _touchRect.containsPoint(touch->getLocation())) {
        if (_touchRectCallback) _touchRectCallback();
        return false;
    }
    if (!_closeOnTouchOutside) return true;
    close();
    return false;
}

void Popup::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    // Propagation stops before the checks, so keys that the popup ignores, or that arrive while it
    // closes, still go no further.
    event->stopPropagation();
    if (_closing || !_closeOnBackKey || !engine::isBackKey(code)) return;
    // Set before close because finishClose reads it to decide whether _backKeyCallback runs.
    _closedByBackKey = true;
    close();
}

void Popup::update(float dt) {
    _autoCloseElapsed += dt;
    // With _autoCloseTime 2 and steps of 0.5 the fourth update closes the popup; a time of 0
    // closes it on the first.
    if (_autoCloseElapsed < _autoCloseTime) return;
    _autoCloseElapsed = 0;
    unscheduleUpdate();
    close();
}

// --- closing -------------------------------------------------------------------------------------

void Popup::close(FiniteTimeAction* action) {
    if (_closing) return;
    _closing = true;
    unscheduleUpdate();
    // The popup's own widgets stop hearing taps; its own listeners keep blocking what lies under it.
    EventDispatcher& dispatcher = EventDispatcher::instance();
    // The order matters: the first call pauses the whole subtree, popup included, and the second
    // wakes the popup alone. Swapped, they would leave its own blocking listeners paused too.
    dispatcher.pauseEventListenersForTarget(this, true);
    dispatcher.resumeEventListenersForTarget(this, false);

    FiniteTimeAction* closeAction = action ? action : getDefaultCloseAction();
    if (!closeAction) closeAction = engine::Hide::create();
    runAction(engine::Sequence::create(closeAction, engine::CallFunc::create([this] { finishClose(); })));
}

void Popup::finishClose() {
    // Removing drops the parent's reference: keep this alive until every step below has run.
    retain();
    // This has to come before the removal, after which getParent no longer leads to the node whose
    // listeners were paused.
    if (_parentListenersPaused && getParent()) {
        EventDispatcher::instance().resumeEventListenersForTarget(getParent(), true);
        _parentListenersPaused = false;
    }
    removeFromParentAndCleanup(true);
    onClose();
    if (_closedByBackKey && _backKeyCallback) _backKeyCallback();
    // Balances the retain above, but leaves the release to the pool, so the popup outlives this
    // function and the action callback that called it.
    autorelease();
}

void Popup::onClose() {
    if (_closeCallback) _closeCallback();
}

}  // namespace pro
