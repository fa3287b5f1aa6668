// engine/ui/Widget.cpp: touch claiming, hit testing and the click and touch-event callbacks of widgets.
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

namespace engine {

Widget* Widget::create() {
    return createWithInit(new (std::nothrow) Widget());
}

Widget::~Widget() {
    // A widget dropped without cleanup must not leave a listener pointing at it.
    if (_touchListener && _touchListener->isRegistered()) {
        EventDispatcher::instance().removeEventListener(_touchListener.get());
    }
}

// The callbacks hold a plain pointer to this widget, which is why the destructor unregisters the
// listener. They call the virtual touch methods, so a subclass's overrides are reached without
// registering anything more.
bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _touchListener = EventListenerTouchOneByOne::create();
    if (!_touchListener) return false;
    _touchListener->setSwallowTouches(_swallowTouches);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    // Registered once; cleanup unregisters it, so a widget added again after cleanup registers anew.
    if (!_touchListener->isRegistered()) {
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
    }
}

// Disabling in the middle of a press drops the pressed look at once, and onTouchEnded then reports
// Canceled instead of a click, because it checks the flag again.
void Widget::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!enabled) setHighlighted(false);
    setBright(enabled);
}

void Widget::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    if (!enabled) setHighlighted(false);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    _touchListener->setSwallowTouches(swallow);
}

void Widget::setBright(bool bright) {
    if (_bright == bright) return;
    _bright = bright;
    onBrightChanged();
}

// onTouchMoved calls this on every move; the early return limits onPressStateChanged to real
// changes, so subclasses do not swap pictures needlessly.
void Widget::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    onPressStateChanged();
}

bool Widget::isAncestorsVisible() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// The point is taken into the widget's own space, so the box test stays a plain rectangle test
// under rotation and scale. With a 100 by 50 box, local (100, 50) hits and (101, 50) misses.
bool Widget::hitTest(Vec2 worldPoint) const {
    if (!isAncestorsVisible()) return false;
    if (!Rect(Vec2::ZERO, _contentSize).containsPoint(convertToNodeSpace(worldPoint))) return false;
    // Starts at the parent, since a widget's own clipping concerns its children. Ancestors that
    // are not widgets, or do not clip, are passed over; each clipping one tests the point in its
    // own space.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<const Widget*>(node);
        if (!widget || !widget->isClippingChildren()) continue;
        Rect clip(Vec2::ZERO, widget->getContentSize());
        if (!clip.containsPoint(widget->convertToNodeSpace(worldPoint))) return false;
    }
    return true;
}

Widget* Widget::parentWidget() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

// Climbs one widget at a time until an override handles the report; with no widget above, the
// report ends here.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = parentWidget()) parent->interceptTouchEvent(type, sender, touch);
}

// The flag outlasts this call: later moves cannot light the widget again and the end cannot click,
// until the next onTouchBegan clears it.
void Widget::cancelPress() {
    _pressCancelled = true;
    setHighlighted(false);
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    // Returning false leaves the touch unclaimed, so the later phases do not come to this widget
    // for it.
    if (!_touchEnabled || !_enabled || !isRunning()) return false;
    Vec2 location = touch->getLocation();
    if (!hitTest(location)) return false;
    // The callbacks below may release the last other reference to this widget; this one keeps its
    // members valid until the method returns. The other touch phases do the same.
    RefPtr<Widget> keepAlive(this);
    _touchBeganPosition = _touchMovePosition = _touchEndPosition = location;
    // Cleared before any callback or ancestor runs, so a cancelPress made during Began still
    // counts.
    _pressCancelled = false;
    setHighlighted(true);
    fireTouchEvent(TouchEventType::Began);
    if (Widget* parent = parentWidget()) parent->interceptTouchEvent(TouchEventType::Began, this, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<Widget> keepAlive(this);
    _touchMovePosition = touch->getLocation();
    // Ancestors hear of the move before the highlight is worked out, so a container that calls
    // cancelPress here removes the pressed look in this same move. The Moved callback still fires
    // afterwards.
    if (Widget* parent = parentWidget()) parent->interceptTouchEvent(TouchEventType::Moved, this, touch);
    setHighlighted(!_pressCancelled && _enabled && hitTest(_touchMovePosition));
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Widget> keepAlive(this);
    _touchEndPosition = touch->getLocation();
    if (Widget* parent = parentWidget()) parent->interceptTouchEvent(TouchEventType::Ended, this, touch);
    // Decided after the ancestors were told, so they can still cancel the click, and before the
    // callbacks run. The flags and the hit test are read again because they may have changed since
    // the touch began.
    bool clicked = !_pressCancelled && _enabled && _touchEnabled && hitTest(_touchEndPosition);
    setHighlighted(false);
    if (!clicked) {
        fireTouchEvent(TouchEventType::Canceled);
        return;
    }
    // Listeners get Ended before the click; a press that does not click gets Canceled instead,
    // never both.
    fireTouchEvent(TouchEventType::Ended);
    onClicked();
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Widget> keepAlive(this);
    if (Widget* parent = parentWidget()) parent->interceptTouchEvent(TouchEventType::Canceled, this, touch);
    setHighlighted(false);
    fireTouchEvent(TouchEventType::Canceled);
}

void Widget::onClicked() {
    fireClick();
}

void Widget::fireTouchEvent(TouchEventType type) {
    // A copy: the callback may replace itself or drop the widget.
    TouchCallback callback = _touchCallback;
    if (callback) callback(this, type);
}

void Widget::fireClick() {
    // Copied for the same reason as in fireTouchEvent: the listener may replace itself while it
    // runs.
    ClickCallback callback = _clickCallback;
    if (callback) callback(this);
}

}  // namespace engine
