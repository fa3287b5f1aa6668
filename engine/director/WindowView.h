// engine/director/WindowView.h: the window (or headless frame) and the design resolution mapping.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

enum class ResolutionPolicy {
    ExactFit,  // the design area fills the frame, each axis stretched on its own
    ShowAll,   // uniform scale, letterboxed
};

/// The frame (window pixels) and how design points map onto it. The backend owns the real window; this
/// object holds the geometry and converts frame pixels (y down) to design points (y up).
class WindowView : public Ref {
public:
    /// Creates a view through the installed backend factory (a real window on the desktop, a frame in
    /// memory headless). `rect` is the window's rectangle in pixels, `frameZoom` its scale factor.
    static WindowView* createWithRect(const std::string& title, Rect rect, float frameZoom = 1.0f);
    using Factory = std::function<WindowView*(const std::string& title, Rect rect, float frameZoom)>;
    static void setFactory(Factory factory);
    /// A view with no window (headless runs and tests); autoreleased, nullptr for an empty frame.
    static WindowView* createHeadless(Size frameSize, const std::string& title = "headless");

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    /// Window size in pixels.
    Size getFrameSize() const { return _frameSize; }
    virtual void setFrameSize(Size size);
    float getFrameZoom() const { return _frameZoom; }
    const std::string& getTitle() const { return _title; }
    /// The visible part of the design area (all of it under ExactFit).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Frame pixel (origin top-left, y down) to design point (origin bottom-left, y up).
    Vec2 frameToDesign(Vec2 framePixel) const;

    /// Backends override: present the frame, report whether the window is still open.
    virtual bool isOpen() const { return true; }
    virtual void swapBuffers() {}
    virtual void close() {}

protected:
    WindowView() = default;
    bool initWith(const std::string& title, Rect rect, float frameZoom);
    void updateScale();

    std::string _title;
    Size _frameSize;
    float _frameZoom = 1;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::ExactFit;
    float _scaleX = 1, _scaleY = 1;
};

}  // namespace engine
