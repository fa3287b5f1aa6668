// engine/ui/ScrollView.cpp: inner container bounds, percent jumps, timed scrolls and touch dragging.
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/input/Event.h"

namespace engine {

// Scrolls by moving one inner node behind a clipping panel; children added to the view go into
// that node. Its position runs from minPosition up to zero on each axis, and moves end in
// placeInner, which alone reports them to the scroll callback. Timed moves are stored in
// _autoScroll and advanced by update, while touches feed beginDrag, dragTo and endDrag. Starting a
// drag or a new move stops a running timed scroll, so the two do not compete for the position.
ScrollView* ScrollView::create() {
    return createWithInit(new (std::nothrow) ScrollView());
}

bool ScrollView::init() {
    if (!Panel::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    _inner = Node::create();
    if (!_inner) return false;
    Panel::addChild(_inner, 0);  // the base overload itself: the others lead back to this class
    return true;
}

void ScrollView::addChild(Node* child) {
    _inner->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    _inner->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _inner->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _inner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Content lives in the inner node; anything else, the inner node itself included, is left to
    // the base class.
    if (child && child->getParent() == _inner) {
        _inner->removeChild(child, cleanup);
    } else {
        Panel::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _inner->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setContentSize(Size size) {
    Panel::setContentSize(size);
    // The base init may set a size before the inner node exists. Later calls pass the container's
    // own size again, so that it is raised to the new view size and its position clamped.
    if (_inner) setInnerContainerSize(_inner->getContentSize());
}

// Keeps the container's top edge in place, as far as the bounds allow. With a view 100 high and a
// container 100 high at y 0, growing to 300 gives top = 100 and y = 100 - 300 = -200, so the same
// top part stays in view.
void ScrollView::setInnerContainerSize(Size size) {
    Size raised(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    float top = _inner->getPositionY() + _inner->getContentSize().height;
    _inner->setContentSize(raised);
    placeInner(clampPosition(Vec2(_inner->getPositionX(), top - raised.height)));
}

// A 300-high container in a 100-high view gives -200. The min with 0 keeps low from exceeding the
// upper bound of 0, which std::clamp in clampPosition requires.
Vec2 ScrollView::minPosition() const {
    Size inner = _inner->getContentSize();
    return {std::min(0.f, _contentSize.width - inner.width),
            std::min(0.f, _contentSize.height - inner.height)};
}

Vec2 ScrollView::clampPosition(Vec2 position) const {
    Vec2 low = minPosition();
    return {std::clamp(position.x, low.x, 0.f), std::clamp(position.y, low.y, 0.f)};
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    // Otherwise the next update step would overwrite the position set here.
    stopAutoScroll();
    placeInner(clampPosition(position));
}

void ScrollView::placeInner(Vec2 position) {
    // An unchanged position returns early, so the callback hears of real moves only.
    if (position == _inner->getPosition()) return;
    _inner->setPosition(position);
    auto callback = _onScroll;  // a copy: the callback may replace itself
    if (callback) callback(this);
}

// Vertical percent counts from the top, while positions count from the bottom. With low.y = -200,
// 0 percent gives -200 (the top), 25 gives -150 and 100 gives 0 (the bottom).
Vec2 ScrollView::percentPosition(float horizontalPercent, float verticalPercent) const {
    Vec2 low = minPosition();
    float h = std::clamp(horizontalPercent, 0.f, 100.f) / 100;
    float v = std::clamp(verticalPercent, 0.f, 100.f) / 100;
    return {low.x * h, low.y * (1 - v)};
}

void ScrollView::jumpToPercentVertical(float percent) {
    scrollToPercentVertical(percent, 0, false);
}
void ScrollView::jumpToPercentHorizontal(float percent) {
    scrollToPercentHorizontal(percent, 0, false);
}
void ScrollView::jumpToPercentBothDirection(Vec2 percent) {
    scrollToPercentBothDirection(percent, 0, false);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    moveInnerTo(Vec2(_inner->getPositionX(), percentPosition(0, percent).y), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    moveInnerTo(Vec2(percentPosition(percent, 0).x, _inner->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(Vec2 percent, float seconds, bool attenuated) {
    moveInnerTo(percentPosition(percent.x, percent.y), seconds, attenuated);
}

// The target is not clamped here: percent callers pass positions already in bounds on the axis
// they set, and endDrag passes a clamped one. A duration of 0 or less moves at once, which also
// keeps update from dividing by zero.
void ScrollView::moveInnerTo(Vec2 position, float seconds, bool attenuated) {
    stopAutoScroll();
    if (seconds <= 0) {
        placeInner(position);
        return;
    }
    _autoScroll = AutoScroll{true, _inner->getPosition(), position, seconds, 0, attenuated};
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    if (!_autoScroll.active) return;
    _autoScroll.active = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!_autoScroll.active) return;
    _autoScroll.elapsed += dt;
    float t = std::min(1.f, _autoScroll.elapsed / _autoScroll.seconds);
    bool done = t >= 1;
    // Cubic ease-out: half the time covers 1 - 0.125 = 0.875 of the way. It still ends at exactly
    // 1, so the last step lands on the target.
    if (_autoScroll.attenuated) t = 1 - (1 - t) * (1 - t) * (1 - t);
    // Stopping comes before the move because the scroll callback may start another scroll, which a
    // later stop would cancel. Only the active flag is cleared, so from and to are still valid
    // below.
    if (done) stopAutoScroll();
    placeInner(_autoScroll.from + (_autoScroll.to - _autoScroll.from) * t);
}

// Touching the view halts a timed scroll at once, but the content stays put until dragTo sees the
// finger pass the threshold.
void ScrollView::beginDrag(Vec2 location) {
    stopAutoScroll();
    _drag = Drag{true, false, location};
}

void ScrollView::dragTo(Touch* touch, Widget* pressed) {
    if (!_drag.active) return;
    if (!_drag.moving) {
        // Measured from the start point, not the last one, so slow movement adds up too. Once
        // moving is set, the finger may come back near the start and still drag.
        if (touch->getLocation().distance(_drag.start) <= kDragThresholdPoints) return;
        _drag.moving = true;
        if (pressed) pressed->cancelPress();
    }
    // The finger's movement in the view's own space, so a scaled or rotated view drags true to the finger.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (_direction == Direction::Vertical) delta.x = 0;
    if (_direction == Direction::Horizontal) delta.y = 0;
    Vec2 target = _inner->getPosition() + delta;
    if (!_bounceEnabled) {
        placeInner(clampPosition(target));
    } else if (clampPosition(target) != target) {
        // A step whose full target lies out of bounds is halved: at y 0, a 10 unit pull upwards
        // moves the container by 5. This also applies on the way back while the full step would
        // still end outside.
        placeInner(_inner->getPosition() + delta * 0.5f);  // resistance beyond the bounds
    } else {
        placeInner(target);
    }
}

void ScrollView::endDrag() {
    if (!_drag.active) return;
    _drag = Drag{};
    Vec2 inBounds = clampPosition(_inner->getPosition());
    // Only a container left outside its bounds slides back; one at y 5 eases to 0, while one
    // already within bounds starts no scroll.
    if (inBounds != _inner->getPosition()) moveInnerTo(inBounds, kBounceBackSeconds, true);
}

// Runs the same drag for touches reported with another widget as sender. That widget is handed to
// dragTo, which cancels its press once the touch becomes a drag.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::Began:
            beginDrag(touch->getLocation());
            break;
        case TouchEventType::Moved:
            dragTo(touch, sender);
            break;
        case TouchEventType::Ended:
        case TouchEventType::Canceled:
            endDrag();
            break;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // No drag begins for a touch the base class turns down.
    if (!Panel::onTouchBegan(touch, event)) return false;
    beginDrag(touch->getLocation());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Panel::onTouchMoved(touch, event);
    dragTo(touch, this);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    // Finishing the drag first means that code run by the base handler finds _drag cleared and any
    // slide back already started.
    endDrag();
    Panel::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    endDrag();
    Panel::onTouchCancelled(touch, event);
}

}  // namespace engine
