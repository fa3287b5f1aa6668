// engine/backend/sdl/OffscreenGl.h: a hidden GL context and renderer for headless runs that draw.
#pragma once

#include <memory>

namespace engine {

class GLRenderer;
class HeadlessRunner;

/// A GL context on a hidden window, with the offscreen video driver unless SDL_VIDEODRIVER names
/// another, so it needs no display. It owns a GLRenderer whose frames, when drawn outside screenshots,
/// fill the hidden window's surface. Keep it alive while anything draws with it and destroy it before
/// the runner it is attached to. Main thread only.
class OffscreenGl {
public:
    /// nullptr (logged) when SDL video, the context or the renderer cannot be made. The hidden surface is
    /// width x height pixels: tiny by default, since screenshots draw into targets of their own.
    static std::unique_ptr<OffscreenGl> create(int width = 16, int height = 16);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    GLRenderer& renderer() { return *_renderer; }
    /// Makes this context current again (after another context was used).
    void makeCurrent();

private:
    OffscreenGl() = default;
    bool init(int width, int height);

    void* _window = nullptr;   // SDL_Window
    void* _context = nullptr;  // SDL_GLContext
    bool _videoStarted = false;
    std::unique_ptr<GLRenderer> _renderer;
};

/// Lets a headless run draw: each frame goes through `gl`'s renderer (into the hidden window), and the
/// runner's screenshots are written by saveScreenshot at the design size. Detach before `gl` goes by
/// calling runner.setRenderer(nullptr) and runner.setScreenshotHandler({}), or shut the runner down.
void attachOffscreenRendering(HeadlessRunner& runner, OffscreenGl& gl);

}  // namespace engine
