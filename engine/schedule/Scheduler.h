// engine/schedule/Scheduler.h: per-frame updates, timers by key, and the main-thread queue.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Schedules are keyed by (owner, key); owners are opaque pointers (nodes pass `this`).
/// One frame of the scheduler (`tick(dt)`), in this order:
///   1. functions queued with performInMainThread, in the order they were queued;
///   2. per-frame updates, in the order they were scheduled;
///   3. timers, in the order they were scheduled; an interval timer that fell behind in a long
///      frame fires as many times as its interval fits (40 ticks of 0.03 s take 1.2 s of frames,
///      however the frames are cut).
/// Paused owners are skipped (their timers do not advance). Removing or adding during a tick takes
/// effect safely: removed entries do not fire again, added ones start with the next tick.
class Scheduler {
public:
    static Scheduler& instance();
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    void scheduleUpdate(void* owner, std::function<void(float)> update);
    void unscheduleUpdate(void* owner);
    bool isUpdateScheduled(void* owner) const;

    /// interval 0 = every frame; repeat = extra runs after the first (kRepeatForever for ever); the first
    /// run comes `delaySeconds` after the next tick starts counting (delay 0: at the next tick for a
    /// one-shot, after one interval otherwise). The callback receives the interval it stands for (the
    /// frame time for interval 0, the delay for a delayed first run).
    /// Scheduling an existing (owner, key) replaces its callback, interval and remaining repeats and
    /// keeps its place in the order and the time already counted toward its next run (so re-scheduling
    /// every frame does not starve it); the delay is replaced only while the first run is still due.
    void schedule(void* owner, const std::string& key, std::function<void(float)> callback,
                  float intervalSeconds, unsigned repeat, float delaySeconds);
    void unschedule(void* owner, const std::string& key);
    void unscheduleAll(void* owner);
    /// unscheduleAll and forget the owner's pause mark (owners call it as they are destroyed).
    void removeOwner(void* owner);
    bool isScheduled(void* owner, const std::string& key) const;

    /// The pause mark belongs to the owner, not to its entries: it holds for schedules added later too.
    void pauseOwner(void* owner);
    void resumeOwner(void* owner);
    bool isOwnerPaused(void* owner) const;

    /// Thread-safe: runs `function` on the main thread at the start of the next tick.
    void performInMainThread(std::function<void()> function);

    /// Runs one frame of `dt` seconds (the director calls it; tests may too).
    void tick(float dt);
    /// Drops everything (between tests).
    void reset();

private:
    Scheduler();
    ~Scheduler();
    struct Impl;
    Impl* _impl;
};

}  // namespace engine
