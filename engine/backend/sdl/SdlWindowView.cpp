// engine/backend/sdl/SdlWindowView.cpp: window, GL context and renderer lifetime; the viewport.
#include "engine/backend/sdl/SdlWindowView.h"

#include <SDL.h>

#include <cmath>
#include <new>

#include "engine/backend/sdl/detail/SdlVideo.h"
#include "engine/core/Log.h"
#include "engine/render/GLRenderer.h"

namespace engine {

// Opens a desktop window with its own GL context and renderer, and keeps the renderer's viewport
// matched to the design area. init builds the window, the context and the renderer in that order,
// and close takes them down in reverse. The viewport is worked out from the frame size, the design
// scale and the drawable size, so it is computed again whenever one of them may have changed.
SdlWindowView* SdlWindowView::create(const std::string& title, Rect rect, float frameZoom,
                                     const SurfaceAttributes& surface) {
    auto* view = new (std::nothrow) SdlWindowView();
    return createWithInit(view, view && view->init(title, rect, frameZoom, surface));
}

bool SdlWindowView::init(const std::string& title, Rect rect, float frameZoom,
                         const SurfaceAttributes& surface) {
    const float zoom = frameZoom > 0 ? frameZoom : 1.0f;
    // Rounded to whole pixels so the frame size equals the real window size: 1440 x 720 at zoom
    // 0.5556 gives 800 x 400, not 800.06 x 400.03.
    const Size windowSize(std::round(rect.size.width * zoom), std::round(rect.size.height * zoom));
    if (!initWith(title, Rect(rect.origin, windowSize), zoom)) return false;
    _window = detail::createGlWindow(title.c_str(), static_cast<int>(windowSize.width),
                                     static_cast<int>(windowSize.height),
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI, surface);
    if (!_window) return false;
    _context = detail::createGlContext(_window);
    if (!_context) {
        close();
        return false;
    }
    // Vertical sync where the driver has it; the frame loop paces itself either way.
    SDL_GL_SetSwapInterval(1);
    _renderer = GLRenderer::create();
    if (!_renderer) {
        close();
        return false;
    }
    updateViewport();
    return true;
}

SdlWindowView::~SdlWindowView() {
    close();
}

void SdlWindowView::close() {
    if (_context) {
        // Another context may be current by now, and the renderer must free its GL objects in its
        // own.
        SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
        _renderer.reset();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
        // Cleared so that a second close, such as the destructor's, finds nothing left to destroy.
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
}

void SdlWindowView::swapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

uint32_t SdlWindowView::windowId() const {
    return _window ? SDL_GetWindowID(_window) : 0;
}

void SdlWindowView::setFrameSize(Size size) {
    // The base class goes first because updateViewport reads the frame size it stores.
    WindowView::setFrameSize(size);
    updateViewport();
}

void SdlWindowView::updateViewport() {
    // Covers calls made before the renderer exists or after close, and keeps an empty frame size
    // out of the divisions below.
    if (!_window || !_renderer || _frameSize.isEmpty()) return;
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(_window, &drawableWidth, &drawableHeight);
    // Drawable pixels per frame pixel (above 1 on high-density screens).
    const float densityX = drawableWidth / _frameSize.width, densityY = drawableHeight / _frameSize.height;
    const float width = _designSize.width * _scaleX, height = _designSize.height * _scaleY;
    // Half of the spare room goes on each side. A 960 x 640 design at scale 1 in a 1200 x 640
    // frame leaves 120 left and right; with a 2400 x 1280 drawable the density is 2, so the
    // viewport is 1920 x 1280 at (240, 0).
    const float offsetX = (_frameSize.width - width) / 2, offsetY = (_frameSize.height - height) / 2;
    _renderer->setViewport(
        static_cast<int>(std::lround(offsetX * densityX)), static_cast<int>(std::lround(offsetY * densityY)),
        static_cast<int>(std::lround(width * densityX)), static_cast<int>(std::lround(height * densityY)));
}

}  // namespace engine
