// engine/ui/ScrollView.h: a clipping panel whose inner container scrolls by touch, by percent or over time.
#pragma once

#include <functional>

#include "engine/ui/Panel.h"

namespace engine {

/// A panel (clipping on by default) holding an inner container that is at least as large as the view.
/// Children added to the scroll view go into the inner container. The inner container's position is its
/// bottom-left corner in the view's space: it lies between (view - inner) and (0, 0) on each scrolling
/// axis; at first its top edge is at the view's top.
/// Percent positions: vertical 0 shows the top of the inner container, 100 its bottom; horizontal 0 its
/// left edge, 100 its right edge.
/// Touch: dragging anywhere on the view moves the inner container along the scroll direction, also when
/// the drag starts on a child widget (once it moved more than kDragThresholdPoints, the child's press is
/// cancelled and it does not click). Drags stop at the bounds unless bouncing is on.
class ScrollView : public Panel {
public:
    enum class Direction { Vertical, Horizontal, Both };
    static constexpr float kDragThresholdPoints = 10;
    static constexpr float kBounceBackSeconds = 0.2f;

    /// Autoreleased; vertical, clipping, touch enabled, no bouncing.
    static ScrollView* create();

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    /// The inner container's size; never smaller than the view (a smaller size is raised to it). The
    /// container's top edge keeps its place in the view, then the position is brought within bounds.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return _inner->getContentSize(); }
    Node* getInnerContainer() const { return _inner; }
    /// Sets the inner container's position (see above), brought within bounds.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const { return _inner->getPosition(); }

    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(Vec2 percent);
    /// As the jumps, moving there over `seconds` of game time; `attenuated` slows down towards the end.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(Vec2 percent, float seconds, bool attenuated);
    bool isAutoScrolling() const { return _autoScroll.active; }
    void stopAutoScroll();

    /// With bouncing on, a drag may pull the container past its bounds (at half speed) and it slides
    /// back within kBounceBackSeconds of the release.
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }

    /// Called after every change of the inner container's position (drag, jump, scroll step, set); it
    /// may set the position again.
    void setOnScrollCallback(std::function<void(ScrollView* view)> callback) {
        _onScroll = std::move(callback);
    }

    /// Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setContentSize(Size size) override;
    void update(float dt) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    const char* kindName() const override { return "ScrollView"; }

protected:
    ScrollView() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(T* object, Args&&... args);
    bool init() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    /// Lowest and highest inner container positions (the highest is (0, 0)).
    Vec2 minPosition() const;
    Vec2 clampPosition(Vec2 position) const;
    /// Moves the container at once or over time; no bounds are applied.
    void moveInnerTo(Vec2 position, float seconds, bool attenuated);
    /// Sets the position without bounds and reports the scroll when it changed.
    void placeInner(Vec2 position);

private:
    struct AutoScroll {
        bool active = false;
        Vec2 from, to;
        float seconds = 0, elapsed = 0;
        bool attenuated = false;
    };
    struct Drag {
        bool active = false;
        bool moving = false;  // past the threshold
        Vec2 start;
    };

    Vec2 percentPosition(float horizontalPercent, float verticalPercent) const;
    void beginDrag(Vec2 location);
    void dragTo(Touch* touch, Widget* pressed);
    void endDrag();

    Node* _inner = nullptr;  // a child of this node
    Direction _direction = Direction::Vertical;
    bool _bounceEnabled = false;
    AutoScroll _autoScroll;
    Drag _drag;
    std::function<void(ScrollView*)> _onScroll;
};

}  // namespace engine
