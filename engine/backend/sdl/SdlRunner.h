// engine/backend/sdl/SdlRunner.h: runs an application in a desktop window at its frame interval.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Application;

struct SdlHostOptions {
    /// Frames to run before quitting; 0 runs until the window closes or the game ends.
    uint64_t maxFrames = 0;
    /// Called before each frame with the number of frames run so far (the host's script driver steps
    /// here); returning false ends the run after the frames already run.
    std::function<bool(uint64_t framesRun)> onFrame;
    /// Native message boxes wait for the player to dismiss them; a scripted run turns them off (the
    /// messages are still recorded by MessageBox).
    bool nativeMessageBoxes = true;
};

/// Runs `app` in a window: starts SDL video (SDL's signal handlers off), installs the WindowView
/// factory (windows with a GL context made to the application's SurfaceAttributes) and the native
/// message box, asks the app for its surface, launches it, then runs frames at the director's animation
/// interval in real time. Mouse and keys become touches and keys, minimising or focus loss sends the
/// app to the background and restoring brings it back; closing the window ends the director cleanly.
/// The resource root and data folder are the host's to set before. With SDL_VIDEODRIVER=offscreen the
/// same runs with no display. Returns 0 after a normal end, 1 when SDL, the window or the launch fails.
int runSdlHost(Application& app, const SdlHostOptions& options = {});

}  // namespace engine
