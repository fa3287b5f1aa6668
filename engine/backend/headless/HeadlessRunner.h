// engine/backend/headless/HeadlessRunner.h: runs an application with no window on a virtual clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/input/Event.h"

namespace engine {

class Application;
class Renderer;

/// Drives an Application frame by frame: every frame is exactly kFrameSeconds of game time, with no
/// sleeping and no wall clock. While it is alive, `Clock::nowSeconds()` follows the virtual time too
/// (from a start moment read once, or set with setClockStart), and window views are made in memory.
/// Input is injected in design points (y up) and reaches listeners at once, between frames.
/// One runner at a time; main thread only.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    static constexpr int kFramesPerSecond = 60;
    using ScreenshotHandler = std::function<bool(const std::string& path)>;

    /// `frameSize`: the pixel size of every window view made while the runner lives. Without one (the
    /// default) a view gets the size the application asks for, as a desktop window would, and 800 x 400
    /// when it asks none; so a headless picture has the shape of the same program's window.
    explicit HeadlessRunner(Size frameSize = Size());
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    /// The epoch second the virtual wall clock starts from (default: the system clock's, read once).
    void setClockStart(int64_t epochSeconds);

    /// Asks `app` for its surface, then runs its launch. False when the launch reports failure.
    bool launch(Application& app);
    Application* application() const { return _app; }

    /// Runs `count` frames (fewer when the director ends). Returns the frames run.
    int step(int count = 1);
    /// Frames run by this runner, and the game time they make.
    uint64_t frameCount() const { return _frames; }
    double seconds() const { return static_cast<double>(_frames) / kFramesPerSecond; }
    /// Whether the director was ended (the game quit).
    bool isEnded() const;

    // --- input, at once, to the running scene ---------------------------------------------------------
    void touchBegan(Vec2 location, int touchId = 0);
    void touchMoved(Vec2 location, int touchId = 0);
    void touchEnded(Vec2 location, int touchId = 0);
    void touchCancelled(Vec2 location, int touchId = 0);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);

    /// The app goes to the background / comes back: its two lifecycle moments, each once per change.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }

    // --- drawing and capture ----------------------------------------------------------------------
    /// The renderer the director draws each frame into (nullptr: no drawing). Not owned.
    void setRenderer(Renderer* renderer);
    Renderer* renderer() const { return _renderer; }
    /// Who writes screenshots (the offscreen GL renderer supplies one); empty: none.
    void setScreenshotHandler(ScreenshotHandler handler) { _screenshotHandler = std::move(handler); }
    bool canTakeScreenshots() const { return static_cast<bool>(_screenshotHandler); }
    /// Writes the current frame to `path` (PNG) through the handler; false without one or on failure.
    bool screenshot(const std::string& path);

    /// Ends the director (scenes exit and clean up) and restores the window factory and the clock.
    /// The destructor calls it.
    void shutdown();

private:
    Size _frameSize;
    Application* _app = nullptr;
    Renderer* _renderer = nullptr;
    ScreenshotHandler _screenshotHandler;
    int64_t _clockStart = 0;
    uint64_t _frames = 0;
    bool _inBackground = false;
    bool _shutDown = false;
};

}  // namespace engine
