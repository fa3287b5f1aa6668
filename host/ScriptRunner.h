// host/ScriptRunner.h: what the script driver asks of a run: frames, input, lifecycle and pictures.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"

namespace engine {
class HeadlessRunner;
class Scene;
}  // namespace engine

/// One run of the app as a script sees it: headless on the virtual clock, or in a desktop window.
/// Input is in design points (y up) and reaches the running scene's listeners at once, between frames.
class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;

    /// Runs one frame. False when none ran because the run is over (the game ended, the window closed).
    virtual bool stepFrame() = 0;
    /// Frames run so far.
    virtual uint64_t frameCount() const = 0;

    virtual void touch(engine::TouchPhase phase, engine::Vec2 location, int touchId = 0) = 0;
    virtual void key(engine::KeyCode code, bool pressed) = 0;
    /// The app goes to the background / comes back: each lifecycle moment once per change.
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;

    virtual bool canTakeScreenshots() const = 0;
    /// Draws the running scene at the design size and writes it to `path` as PNG; false on failure.
    virtual bool screenshot(const std::string& path) = 0;

    /// The director's running scene (the transition while one runs); nullptr when there is none.
    virtual engine::Scene* runningScene() const;
};

/// The headless run: each frame is one step of the runner, 1/60 s of game time.
class HeadlessScriptRunner : public ScriptRunner {
public:
    /// `runner` must outlive this object.
    explicit HeadlessScriptRunner(engine::HeadlessRunner& runner) : _runner(runner) {}

    bool stepFrame() override;
    uint64_t frameCount() const override;
    void touch(engine::TouchPhase phase, engine::Vec2 location, int touchId = 0) override;
    void key(engine::KeyCode code, bool pressed) override;
    void enterBackground() override;
    void enterForeground() override;
    bool canTakeScreenshots() const override;
    bool screenshot(const std::string& path) override;

    engine::HeadlessRunner& headlessRunner() { return _runner; }

private:
    engine::HeadlessRunner& _runner;
};
