// engine/backend/sdl/detail/SdlVideo.cpp: SDL video start-up, GL surface attributes and context creation.
#include "engine/backend/sdl/detail/SdlVideo.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {
// Starts and stops SDL video and makes windows and contexts for GL. The GL attributes are global
// SDL state read at creation time, so they are set before each attempt to make a window or a
// context. Both creators try the full request first, then one lesser request, and return null
// after logging if that fails too. The order of use is startSdlVideo(), createGlWindow(),
// createGlContext(), with stopSdlVideo() at the end.
constexpr const char* kTag = "sdl";

// Changes only the profile and version, leaving the surface sizes as they were. A profile mask of
// 0 names no profile, so the driver picks its default for desktop GL 2.1.
void setContextVersion(bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
}
}  // namespace

bool startSdlVideo(bool offscreenByDefault) {
    // Must come before the init below, since SDL would install its handlers there.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Any SDL_VIDEODRIVER in the environment wins, even one set to an empty value, because only
    // its presence is tested.
    const bool chooseOffscreen = offscreenByDefault && !std::getenv("SDL_VIDEODRIVER");
    if (chooseOffscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const int result = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The hint applies to this start only: a later window in the same process picks its own driver.
    if (chooseOffscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (result != 0) {
        Log::error(kTag, "SDL video does not start: %s", SDL_GetError());
        return false;
    }
    return true;
}

void stopSdlVideo() {
    // SDL counts each subsystem separately, so these flags must match those in startSdlVideo().
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void setGlAttributes(const SurfaceAttributes& surface) {
    // Drops whatever an earlier window or context left in the global attributes.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencilBits);
    // The two multisampling values go together: a count of 4 gives 1 buffer and 4 samples, while 0
    // or less gives 0 and 0.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, surface.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES,
                        surface.multisamplingCount > 0 ? surface.multisamplingCount : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    setContextVersion(true);
}

SDL_Window* createGlWindow(const char* title, int width, int height, Uint32 flags,
                           const SurfaceAttributes& surface) {
    setGlAttributes(surface);
    const Uint32 allFlags = flags | SDL_WINDOW_OPENGL;
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, allFlags);
    if (window) return window;
    // A 24-bit screen (Xvfb's default) may have no visual with alpha or multisampling: the game draws
    // the same without them, and clipping needs only the stencil bits.
    Log::warning(kTag, "no GL surface as asked (%s); trying without alpha bits and multisampling",
                 SDL_GetError());
    SurfaceAttributes relaxed = surface;
    relaxed.alphaBits = 0;
    relaxed.multisamplingCount = 0;
    setGlAttributes(relaxed);
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, allFlags);
    if (!window) Log::error(kTag, "cannot open a %dx%d GL window: %s", width, height, SDL_GetError());
    return window;
}

SDL_GLContext createGlContext(SDL_Window* window) {
    // Set again because an earlier call that fell back to desktop GL leaves version 2.1 in the
    // global attributes.
    setContextVersion(true);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::info(kTag, "no GLES 2.0 context (%s); trying desktop GL 2.1", SDL_GetError());
        setContextVersion(false);
        context = SDL_GL_CreateContext(window);
    }
    if (!context) {
        Log::error(kTag, "no GL context: %s", SDL_GetError());
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        Log::error(kTag, "cannot make the GL context current: %s", SDL_GetError());
        // The caller only gets nullptr and could not free the context itself.
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return context;
}

}  // namespace engine::detail
