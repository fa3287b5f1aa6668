// engine/backend/sdl/SdlRunner.cpp: the desktop frame loop: events, the director's frame, presenting.
#include "engine/backend/sdl/SdlRunner.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/backend/sdl/SdlWindowView.h"
#include "engine/backend/sdl/detail/FramePacer.h"
#include "engine/backend/sdl/detail/SdlEvents.h"
#include "engine/backend/sdl/detail/SdlVideo.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"

namespace engine {
namespace {
constexpr const char* kTag = "sdl";

void installBackend(const SurfaceAttributes& surface, bool nativeMessageBoxes) {
    WindowView::setFactory([surface](const std::string& title, Rect rect, float frameZoom) -> WindowView* {
        return SdlWindowView::create(title, rect, frameZoom, surface);
    });
    if (nativeMessageBoxes) {
        MessageBox::setPresenter([](const std::string& text, const std::string& title) {
            auto* view = dynamic_cast<SdlWindowView*>(Director::instance().getWindowView());
            if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                         view ? view->window() : nullptr) != 0) {
                Log::warning(kTag, "message box not shown: %s", SDL_GetError());
            }
        });
    }
}

void uninstallBackend() {
    WindowView::setFactory(nullptr);
    MessageBox::setPresenter(nullptr);
}

/// Runs frames until the window closes, the game ends, the frame limit is reached or the hook says stop.
void runFrames(Application& app, SdlWindowView& view, const SdlHostOptions& options) {
    Director& director = Director::instance();
    detail::SdlEvents events(view, app);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [ticksPerSecond](Uint64 ticks) { return static_cast<double>(ticks) / ticksPerSecond; };
    detail::FramePacer pacer(director.getAnimationInterval());
    Uint64 previousStart = 0;
    for (uint64_t frames = 0; options.maxFrames == 0 || frames < options.maxFrames; ++frames) {
        for (SDL_Event event; SDL_PollEvent(&event);) events.handle(event);
        if (events.isQuitRequested() || director.isEnded()) break;
        if (options.onFrame && !options.onFrame(frames)) break;
        if (director.isEnded()) break;

        const Uint64 start = SDL_GetPerformanceCounter();
        const float interval = director.getAnimationInterval();
        const float dt = previousStart ? static_cast<float>(seconds(start - previousStart)) : interval;
        previousStart = start;
        view.updateViewport();
        director.mainLoop(dt);
        const Uint64 presenting = SDL_GetPerformanceCounter();
        view.swapBuffers();

        // Vertical sync paces the frames where the driver gives it; a precise timer otherwise.
        const Uint64 presented = SDL_GetPerformanceCounter();
        pacer.setInterval(interval);
        detail::waitPrecisely(pacer.frameEnded(seconds(presented), seconds(presented - presenting)));
    }
}
}  // namespace

int runSdlHost(Application& app, const SdlHostOptions& options) {
#ifdef __GLIBC__
    // Pictures and sounds are large buffers that are freed once on the GPU or replaced: kept in their own
    // mappings, they go back to the system when freed instead of staying in the heap (a fixed threshold
    // also stops glibc from raising it after the first such free).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (!detail::startSdlVideo(false)) return 1;
    SurfaceAttributes surface;
    app.initGLContextAttrs(surface);
    app.setSurfaceAttributes(surface);
    installBackend(surface, options.nativeMessageBoxes);

    Director& director = Director::instance();
    const bool launched = app.applicationDidFinishLaunching();
    RefPtr<SdlWindowView> view = dynamic_cast<SdlWindowView*>(director.getWindowView());
    int code = 0;
    if (!launched) {
        Log::error(kTag, "the application's launch failed");
        code = 1;
    } else if (!view || !view->renderer()) {
        Log::error(kTag, "the application made no desktop window view (WindowView::createWithRect)");
        code = 1;
    } else {
        director.setRenderer(view->renderer());
        runFrames(app, *view, options);
    }
    // Scenes go first (their textures with them), then the renderer, the context and the window.
    director.end();
    if (view && director.getRenderer() == view->renderer()) director.setRenderer(nullptr);
    if (view) view->close();
    // The window is gone: a later launch in this process makes a new one.
    if (view && director.getWindowView() == view.get()) director.setWindowView(nullptr);
    uninstallBackend();
    detail::stopSdlVideo();
    return code;
}

}  // namespace engine
