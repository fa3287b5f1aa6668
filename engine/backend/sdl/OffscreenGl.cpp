// engine/backend/sdl/OffscreenGl.cpp: the hidden GL context and its hook-up to the headless runner.
#include "engine/backend/sdl/OffscreenGl.h"

#include <SDL.h>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/detail/SdlVideo.h"
#include "engine/core/Log.h"
#include "engine/director/Application.h"
#include "engine/render/GLRenderer.h"

namespace engine {
// Builds a hidden SDL window, a GL context on it and a renderer, in that order, and hands them out
// as one object. If a step fails, the half-built object is destroyed on return and its destructor
// releases just what was made. attachOffscreenRendering then connects the renderer to a headless
// runner for both frames and screenshots.
std::unique_ptr<OffscreenGl> OffscreenGl::create(int width, int height) {
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    if (!gl->init(width, height)) return nullptr;
    return gl;
}

bool OffscreenGl::init(int width, int height) {
    _videoStarted = detail::startSdlVideo(true);
    if (!_videoStarted) return false;
    // Clipping needs the stencil; nothing reads the hidden surface's alpha, and 2D needs no depth.
    SurfaceAttributes surface;
    surface.alphaBits = 0;
    surface.depthBits = 0;
    SDL_Window* window = detail::createGlWindow("offscreen", width, height, SDL_WINDOW_HIDDEN, surface);
    _window = window;
    if (!window) return false;
    _context = detail::createGlContext(window);
    if (!_context) return false;
    _renderer = GLRenderer::create();
    return _renderer != nullptr;
}

OffscreenGl::~OffscreenGl() {
    if (_context) {
        // The renderer's GL objects belong to this context, so it has to be current, and still
        // exist, while the renderer is destroyed.
        makeCurrent();
        _renderer.reset();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    // Stopped last, after the window is gone, and only if this object's own start succeeded.
    if (_videoStarted) detail::stopSdlVideo();
}

void OffscreenGl::makeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_context));
}

void attachOffscreenRendering(HeadlessRunner& runner, OffscreenGl& gl) {
    // The runner and the screenshot handler keep this plain pointer, which does not extend the
    // renderer's life.
    GLRenderer* renderer = &gl.renderer();
    runner.setRenderer(renderer);
    runner.setScreenshotHandler(
        [renderer](const std::string& path) { return saveScreenshot(*renderer, path); });
}

}  // namespace engine
