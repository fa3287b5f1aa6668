// tests/unit/engine/backend/sdl/SdlTestApp.h: a small application for the SDL host tests.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/director/Application.h"
#include "engine/director/WindowView.h"
#include "engine/input/Event.h"

namespace engine::test {

/// Opens a 160 x 90 window at zoom 2 (320 x 180 pixels) with a 128 x 72 design area (unless told
/// otherwise), runs a scene filled with (30, 60, 90) that records every touch and key it receives, and
/// records its lifecycle moments.
class SdlTestApp : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }

    bool makeWindow = true;
    Size designSize{128, 72};
    ResolutionPolicy policy = ResolutionPolicy::ExactFit;
    /// "began 32,54", "key 6 down", "background", ... in order of arrival.
    std::vector<std::string> events;
};

/// Pushes SDL events for the window of the running director's view.
void pushMouseButton(bool down, int x, int y);
void pushMouseMotion(int x, int y, bool leftHeld);
void pushKey(SDL_Keycode key, bool down);
void pushWindowEvent(SDL_WindowEventID event);

/// The pixel of the current GL context's bound framebuffer at window pixel (x, y), y down.
Color4B readWindowPixel(int x, int y);

}  // namespace engine::test
