// host/WindowScriptRunner.h: a script played in a desktop window, one script frame per window frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "host/ScriptFiber.h"
#include "host/ScriptRunner.h"

namespace engine {
class Application;
}

/// Runs the app in an SDL window (engine::runSdlHost, native message boxes off) and the script on a
/// fiber of its own: before each window frame the script runs on until it asks for a frame, so each
/// of its frames is one frame of the window loop, which keeps real time. Touches and keys go to the
/// running scene through the event dispatcher, as headless; screenshots draw the running scene with the
/// window's renderer into an offscreen target at the design size. When the script ends the window
/// closes; when the window closes or the game ends first, the rest of the script runs with no frames.
class WindowScriptRunner : public ScriptRunner {
public:
    /// `app` must outlive the runner.
    explicit WindowScriptRunner(engine::Application& app) : _app(app) {}

    /// Launches `app` in a window and runs `script` from the first frame on (after the launch).
    /// `script` returns the script's exit code, which run() returns; 1 when SDL, the window or the launch
    /// failed before the script began. An exception out of `script` is rethrown here, after the
    /// window has closed. Once per runner.
    int run(const std::function<int()>& script);

    bool stepFrame() override;
    uint64_t frameCount() const override { return _frames; }
    void touch(engine::TouchPhase phase, engine::Vec2 location, int touchId = 0) override;
    void key(engine::KeyCode code, bool pressed) override;
    void enterBackground() override;
    void enterForeground() override;
    bool canTakeScreenshots() const override;
    bool screenshot(const std::string& path) override;

private:
    bool onFrame(uint64_t framesRun);

    engine::Application& _app;
    std::unique_ptr<ScriptFiber> _fiber;
    uint64_t _frames = 0;
    bool _loopOver = false;  // the window loop has stopped: no more frames, no renderer
    bool _inBackground = false;
    int _code = 1;
};
