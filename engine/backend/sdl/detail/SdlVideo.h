// engine/backend/sdl/detail/SdlVideo.h: starting SDL's video subsystem and making GL contexts.
#pragma once

#include <SDL.h>

#include "engine/director/Application.h"

namespace engine::detail {

/// Starts SDL's video subsystem (counted: each successful start needs one stopSdlVideo) with SDL's
/// signal handlers off, so SIGINT and SIGTERM stay with the process (and a JVM beside it).
/// `offscreenByDefault`: use the offscreen driver unless SDL_VIDEODRIVER names one. False (logged) when
/// no video driver starts.
bool startSdlVideo(bool offscreenByDefault);
void stopSdlVideo();

/// Sets the GL attributes for the next window: the application's surface and a GLES 2.0 context.
void setGlAttributes(const SurfaceAttributes& surface);

/// Makes a window with a GL surface, relaxing alpha bits and multisampling when the display offers no
/// such surface. nullptr (logged) when none can be made.
SDL_Window* createGlWindow(const char* title, int width, int height, Uint32 flags,
                           const SurfaceAttributes& surface);

/// A GLES 2.0 context for the window, else a desktop GL 2.1 (compatibility) one; both run the same
/// renderer. Made current. nullptr (logged) when the driver offers neither.
SDL_GLContext createGlContext(SDL_Window* window);

}  // namespace engine::detail
