// engine/ui/ClipScrollView.h: a code-built clipping scroll view with a content offset and a scroll callback.
#pragma once

#include <functional>

#include "engine/ui/ScrollView.h"

namespace engine {

/// The scroll view that screens build in code: a view of a given size (its content size; anchored at its
/// bottom-left corner) showing a container (the inner container) through a stencil clip. The content
/// offset is the container's bottom-left corner in the view's space: (0, 0) shows the container's
/// bottom-left part, (0, view height - container height) its top. Dragging may pull past the bounds
/// (bouncing, on by default) and slides back on release; an offset set in code is used as given.
class ClipScrollView : public ScrollView {
public:
    static constexpr float kAnimatedOffsetSeconds = 0.15f;

    /// Autoreleased; vertical, clipping, bouncing; the container starts at the view's size.
    static ClipScrollView* create(Size viewSize);

    void setViewSize(Size size) { setContentSize(size); }
    Size getViewSize() const { return getContentSize(); }
    /// The scrolled node; add the content to it (or to the view itself, which forwards there).
    Node* getContainer() const { return getInnerContainer(); }
    /// Never smaller than the view.
    void setContainerSize(Size size) { setInnerContainerSize(size); }
    Size getContainerSize() const { return getInnerContainerSize(); }

    Vec2 getContentOffset() const { return getInnerContainerPosition(); }
    /// At once, or over kAnimatedOffsetSeconds when `animated`; not brought within bounds.
    void setContentOffset(Vec2 offset, bool animated = false);
    /// Moves to `offset` over `seconds` of game time (at once when 0 or less).
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    /// The lowest offset that still shows only container (the highest is (0, 0)).
    Vec2 minContainerOffset() const { return minPosition(); }
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }

    void setClippingToBounds(bool clip) { setClippingEnabled(clip); }
    bool isClippingToBounds() const { return isClippingEnabled(); }
    void setBounceable(bool bounce) { setBounceEnabled(bounce); }
    bool isBounceable() const { return isBounceEnabled(); }

    /// Called after every change of the content offset (drag, animation step, set in code).
    void setOnScroll(std::function<void(ClipScrollView* view)> callback);

    const char* kindName() const override { return "ClipScrollView"; }

protected:
    ClipScrollView() = default;
    using ScrollView::init;
    bool init(Size viewSize);
    template <typename T, typename... Args>
    friend T* createWithInit(T* object, Args&&... args);
};

}  // namespace engine
