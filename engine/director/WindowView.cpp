// engine/director/WindowView.cpp: frame geometry, the backend factory and design-resolution mapping.
#include "engine/director/WindowView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Keeps a window's frame size in pixels and maps it onto a separate design resolution. Creation
// goes through an installed factory when there is one and otherwise yields a plain view with no
// real window. Each accepted change of frame or design size ends in updateScale(), and
// frameToDesign() relies on the scales it leaves behind. The factory sits in a function-local
// static, so it is constructed on first use and can be set during static initialisation.
WindowView::Factory& factory() {
    static WindowView::Factory s_factory;
    return s_factory;
}
}  // namespace

WindowView* WindowView::createWithRect(const std::string& title, Rect rect, float frameZoom) {
    // An installed factory decides alone: its result is returned as it is, with no fallback to the
    // plain view.
    if (factory()) return factory()(title, rect, frameZoom);
    auto* view = new WindowView();
    return createWithInit(view, view->initWith(title, rect, frameZoom));
}

void WindowView::setFactory(Factory factory_) { factory() = std::move(factory_); }

WindowView* WindowView::createHeadless(Size frameSize, const std::string& title) {
    auto* view = new WindowView();
    return createWithInit(view, view->initWith(title, Rect(Vec2(), frameSize), 1.0f));
}

bool WindowView::initWith(const std::string& title, Rect rect, float frameZoom) {
    if (rect.size.isEmpty()) {
        Log::error("view", "window \"%s\" has an empty frame %gx%g", title.c_str(), rect.size.width,
                   rect.size.height);
        return false;
    }
    _title = title;
    _frameSize = rect.size;
    // Zero, negative and NaN zooms all fail the comparison and become 1.
    _frameZoom = frameZoom > 0 ? frameZoom : 1.0f;
    // Design size starts equal to the frame, so one design point is one pixel until
    // setDesignResolutionSize() is called.
    _designSize = rect.size;
    updateScale();
    return true;
}

void WindowView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        Log::error("view", "design resolution %gx%g ignored: sides must be positive", width, height);
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    updateScale();
    // New scenes and layers take the design size of the view the director shows.
    if (Director::instance().getWindowView() == this) Scene::setDefaultSize(_designSize);
}

void WindowView::setFrameSize(Size size) {
    if (size.isEmpty()) {
        Log::error("view", "frame size %gx%g ignored: sides must be positive", size.width, size.height);
        return;
    }
    _frameSize = size;
    updateScale();
}

void WindowView::updateScale() {
    if (_designSize.isEmpty() || _frameSize.isEmpty()) {
        // Keeps the divisions below from dividing by zero, and gives frameToDesign() a non-zero
        // scale to divide by.
        _scaleX = _scaleY = 1;
        return;
    }
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    // The smaller ratio is the largest uniform scale at which both axes still fit. A 960x640
    // design in a 1920x1080 frame has ratios 2 and 1.6875, so both scales become 1.6875.
    if (_policy == ResolutionPolicy::ShowAll) _scaleX = _scaleY = std::min(_scaleX, _scaleY);
}

// Both policies keep the whole design area on screen (ShowAll letterboxes around it).
Size WindowView::getVisibleSize() const { return _designSize; }

Vec2 WindowView::getVisibleOrigin() const { return Vec2(); }

Vec2 WindowView::frameToDesign(Vec2 framePixel) const {
    // Under ShowAll the design area is centred in the frame; under ExactFit the offsets are 0.
    float offsetX = (_frameSize.width - _designSize.width * _scaleX) / 2;
    float offsetY = (_frameSize.height - _designSize.height * _scaleY) / 2;
    // With that 1920x1080 example the design area is 1620 pixels wide and offsetX is 150, so pixel
    // (150, 0) maps to (0, 640), the top-left design corner. Pixels in the bars are not clamped: x
    // = 0 gives about -88.9.
    float x = (framePixel.x - offsetX) / _scaleX;
    float yDown = (framePixel.y - offsetY) / _scaleY;
    return Vec2(x, _designSize.height - yDown);
}

}  // namespace engine
