// engine/backend/sdl/SdlWindowView.h: the desktop window: an SDL window with a GL context and renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/director/Application.h"
#include "engine/director/WindowView.h"

struct SDL_Window;

namespace engine {

class GLRenderer;

/// A WindowView backed by a real window. The window is `rect.size` x `frameZoom` pixels, and that is
/// the frame size: mouse positions in the window convert to design points with frameToDesign. The
/// view owns the GL context and the GLRenderer that draws into it. SDL video must be started.
class SdlWindowView : public WindowView {
public:
    /// Autoreleased; nullptr (logged) when the window, its GL context or the renderer cannot be made.
    static SdlWindowView* create(const std::string& title, Rect rect, float frameZoom,
                                 const SurfaceAttributes& surface);

    bool isOpen() const override { return _window != nullptr; }
    void swapBuffers() override;
    /// Destroys the renderer, the context and the window, in that order; later calls do nothing. Call
    /// it before SDL video stops (the view itself may be released later).
    void close() override;
    void setFrameSize(Size size) override;

    /// The renderer of this window's context; nullptr once closed.
    GLRenderer* renderer() const { return _renderer.get(); }
    SDL_Window* window() const { return _window; }
    uint32_t windowId() const;
    /// Points the renderer at the design area's place in the drawable (all of it under ExactFit,
    /// centred under ShowAll). The frame loop calls it before each frame is drawn.
    void updateViewport();

protected:
    SdlWindowView() = default;
    ~SdlWindowView() override;
    bool init(const std::string& title, Rect rect, float frameZoom, const SurfaceAttributes& surface);

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    std::unique_ptr<GLRenderer> _renderer;
};

}  // namespace engine
