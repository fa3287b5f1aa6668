// engine/ui/ClipScrollView.cpp: content offsets and the scroll callback of the code-built scroll view.
#include "engine/ui/ClipScrollView.h"

namespace engine {

// Puts an offset-based interface on ScrollView: offsets go straight to moveInnerTo, which does not
// clamp them.
ClipScrollView* ClipScrollView::create(Size viewSize) {
    return createWithInit(new (std::nothrow) ClipScrollView(), viewSize);
}

bool ClipScrollView::init(Size viewSize) {
    if (!ScrollView::init()) return false;
    setBounceEnabled(true);
    // Runs after the base init has made the container, so this call also raises the container to
    // the view's size.
    setContentSize(viewSize);
    return true;
}

void ClipScrollView::setContentOffset(Vec2 offset, bool animated) {
    moveInnerTo(offset, animated ? kAnimatedOffsetSeconds : 0, false);
}

void ClipScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    moveInnerTo(offset, seconds, false);
}

void ClipScrollView::setOnScroll(std::function<void(ClipScrollView*)> callback) {
    // An empty function wrapped in the lambda below would look set and throw when called.
    if (!callback) {
        setOnScrollCallback(nullptr);
        return;
    }
    setOnScrollCallback(
        [callback = std::move(callback)](ScrollView* view) { callback(static_cast<ClipScrollView*>(view)); });
}

}  // namespace engine
