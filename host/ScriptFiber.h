// host/ScriptFiber.h: a script's own stack on the main thread, resumed by a frame loop frame by frame.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

/// Runs `body` on a stack of its own, taking turns with the code that resumes it: resume() runs the
/// body until it calls suspend() or returns, and suspend() goes back to where resume() was called.
/// Both sides stay on one thread, which the GL context and the engine's singletons need. An exception
/// leaving the body ends it and is kept in error(). Destroying a fiber whose body has not returned
/// skips the destructors of what its stack holds: let it finish first.
class ScriptFiber {
public:
    static constexpr std::size_t kDefaultStackBytes = 8u << 20;

    /// Throws std::bad_alloc when the stack cannot be mapped.
    explicit ScriptFiber(std::function<void()> body, std::size_t stackBytes = kDefaultStackBytes);
    ~ScriptFiber();
    ScriptFiber(const ScriptFiber&) = delete;
    ScriptFiber& operator=(const ScriptFiber&) = delete;

    /// Runs the body until it suspends or returns. Does nothing once it has returned, or from the body.
    void resume();
    /// From the body only: back to resume()'s caller, until the next resume().
    void suspend();

    bool isStarted() const;
    bool isFinished() const;
    /// Whether the calling code runs on this fiber (inside the body).
    bool isRunning() const;
    /// What the body threw, if it ended by an exception.
    std::exception_ptr error() const;

private:
    struct State;
    /// Where the fiber's stack starts: runs the body, then switches back for good.
    static void entry(unsigned high, unsigned low);

    std::unique_ptr<State> _state;
};
