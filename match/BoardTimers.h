// match/BoardTimers.h: BoardTimers, one-shot delayed calls that belong to a board and die with it.
#pragma once

#include <functional>

/// Runs functions once after a delay of game time (the engine's scheduler, stepped with the frames). A
/// board keeps one as a member: whatever is still waiting when the board goes is cancelled, so no call
/// reaches a deleted board. Main thread only.
class BoardTimers {
public:
    BoardTimers() = default;
    ~BoardTimers();
    BoardTimers(const BoardTimers&) = delete;
    BoardTimers& operator=(const BoardTimers&) = delete;

    /// Calls `function` once, `delaySeconds` from now.
    void after(float delaySeconds, std::function<void()> function);
    /// Cancels every call still waiting.
    void cancelAll();

private:
    unsigned _nextKey = 0;  // each call gets its own schedule key
};
