// engine/schedule/Scheduler.cpp: per-frame updates, keyed timers with catch-up, and the main-thread queue.
#include "engine/schedule/Scheduler.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Frame times are sums of floats: a timer whose interval is met to within this counts as due, so 72
// frames of 1/60 s give forty 0.03 s runs and not thirty-nine.
constexpr double kDueEpsilon = 1e-6;

using Callback = std::shared_ptr<std::function<void(float)>>;

// One per-frame callback. Impl::updates owns the entry and OwnerRecord points to it; `owner`
// serves only as an identity and is never dereferenced.
struct UpdateEntry {
    void* owner = nullptr;
    // Shared so that a caller can hold a copy during the call: replacing the callback from inside
    // itself then does not destroy the running function.
    Callback callback;
    bool removed = false;
};

struct Timer {
    void* owner = nullptr;
    std::string key;
    Callback callback;
    double intervalSeconds = 0;
    double delaySeconds = 0;
    // Time counted towards the next run, first against the delay and then against the interval;
    // what is left over after a run is carried on.
    double elapsedSeconds = 0;
    unsigned runsLeft = 1;  // Scheduler::kRepeatForever: for ever
    // True until the first run; while it is, the delay applies and schedule() may still change it.
    bool firstRunPending = true;
    bool removed = false;
};

// Index of what one owner has scheduled. The pointers stay valid as the lists grow because the
// lists hold unique_ptrs, and an entry leaves this record as soon as it is marked removed.
struct OwnerRecord {
    UpdateEntry* update = nullptr;
    std::unordered_map<std::string, Timer*> timers;
    bool isEmpty() const { return !update && timers.empty(); }
};

// Turns repeats after the first run into a total: 0 gives 1 run, 3 gives 4. The for-ever value
// passes through unchanged because fire() compares with it.
unsigned runsFor(unsigned repeat) {
    return repeat == Scheduler::kRepeatForever ? Scheduler::kRepeatForever : repeat + 1;
}

}  // namespace

struct Scheduler::Impl {
    // Entries live in order of scheduling; removal only marks them, and the lists are compacted after a
    // tick (or at once outside one), so a tick may walk them by index while callbacks change them.
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<Timer>> timers;
    std::unordered_map<void*, OwnerRecord> owners;
    // Kept apart from `owners`, so an owner can be paused before it schedules anything and stays
    // paused when its last entry goes.
    std::unordered_set<void*> pausedOwners;
    bool ticking = false;
    bool needsCompaction = false;

    // Guards mainThreadQueue alone; the lists and maps above have no lock and belong to the thread
    // that ticks.
    std::mutex queueMutex;
    std::vector<std::function<void()>> mainThreadQueue;

    bool isPaused(void* owner) const { return !pausedOwners.empty() && pausedOwners.count(owner) != 0; }

    void forgetIfEmpty(void* owner) {
        auto it = owners.find(owner);
        if (it != owners.end() && it->second.isEmpty()) owners.erase(it);
    }

    // A second removal does nothing. Outside a tick the compaction at the end frees the timer, so
    // the caller must not touch it afterwards; during a tick it lives until the tick ends.
    void removeTimer(Timer* timer) {
        if (timer->removed) return;
        timer->removed = true;
        needsCompaction = true;
        auto it = owners.find(timer->owner);
        if (it != owners.end()) {
            it->second.timers.erase(timer->key);
            if (it->second.isEmpty()) owners.erase(it);
        }
        compactIfIdle();
    }

    void removeUpdate(UpdateEntry* entry) {
        entry->removed = true;
        needsCompaction = true;
        auto it = owners.find(entry->owner);
        if (it != owners.end()) {
            it->second.update = nullptr;
            if (it->second.isEmpty()) owners.erase(it);
        }
        compactIfIdle();
    }

    // Does nothing during a tick, as erasing would shift the indices tick() walks by and free an
    // entry whose callback is still running.
    void compactIfIdle() {
        if (ticking || !needsCompaction) return;
        std::erase_if(updates, [](const auto& e) { return e->removed; });
        std::erase_if(timers, [](const auto& t) { return t->removed; });
        needsCompaction = false;
    }

    void fire(Timer* timer, float argument) {
        Callback callback = timer->callback;  // a callback may replace itself while it runs
        // Counted before the call so that a callback can reschedule its own key: on a last run the
        // count falls to 0, schedule() with repeat 2 sets it to 3, and the timer is kept.
        if (timer->runsLeft != kRepeatForever) --timer->runsLeft;
        (*callback)(argument);
        // The callback may have unscheduled the timer itself, hence the first test.
        if (!timer->removed && timer->runsLeft == 0) removeTimer(timer);
    }

    // Adds the frame time, then makes the runs that are due. With delay 1, interval 0.5 and a
    // frame of 1.6 s, the first run uses up 1 and gets 1 as its argument, a second uses 0.5, and
    // 0.1 is carried over.
    void advance(Timer* timer, float dt) {
        timer->elapsedSeconds += dt;
        if (timer->firstRunPending && timer->delaySeconds > 0) {
            if (timer->elapsedSeconds + kDueEpsilon < timer->delaySeconds) return;
            // The tolerance can let a run happen slightly early, so the remainder is kept from
            // going below zero.
            timer->elapsedSeconds = std::max(0.0, timer->elapsedSeconds - timer->delaySeconds);
            timer->firstRunPending = false;
            fire(timer, static_cast<float>(timer->delaySeconds));
            if (timer->intervalSeconds <= 0) return;  // a per-frame timer resumes with the next tick
        }
        if (timer->intervalSeconds <= 0) {
            // With no interval the timer runs once per tick and receives the real frame time;
            // nothing is accumulated.
            timer->elapsedSeconds = 0;
            timer->firstRunPending = false;
            fire(timer, dt);
            return;
        }
        // Catch-up: as many runs as whole intervals fit in the time counted so far.
        while (!timer->removed && timer->elapsedSeconds + kDueEpsilon >= timer->intervalSeconds) {
            // The remainder is kept so runs do not drift: at interval 0.03 and 1/60 s frames, the
            // second frame reaches 0.0333, runs once and leaves 0.0033.
            timer->elapsedSeconds = std::max(0.0, timer->elapsedSeconds - timer->intervalSeconds);
            timer->firstRunPending = false;
            fire(timer, static_cast<float>(timer->intervalSeconds));
        }
    }

    // The queue is swapped out under the lock and run without it, so a function may call
    // performInMainThread without a deadlock; what it posts waits for the next tick.
    void runMainThreadQueue() {
        std::vector<std::function<void()>> queued;
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            queued.swap(mainThreadQueue);
        }
        for (auto& function : queued) function();
    }
};

Scheduler& Scheduler::instance() {
    // Never destroyed: nodes that die during static destruction still unschedule themselves safely.
    static Scheduler* scheduler = new Scheduler();
    return *scheduler;
}

Scheduler::Scheduler() : _impl(new Impl()) {}
Scheduler::~Scheduler() {
    delete _impl;
}

void Scheduler::scheduleUpdate(void* owner, std::function<void(float)> update) {
    if (!owner || !update) {
        Log::error("schedule", "scheduleUpdate needs an owner and a function");
        return;
    }
    OwnerRecord& record = _impl->owners[owner];
    // An owner has at most one update: scheduling again swaps the function and keeps its place in
    // the order.
    if (record.update) {
        record.update->callback = std::make_shared<std::function<void(float)>>(std::move(update));
        return;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->owner = owner;
    entry->callback = std::make_shared<std::function<void(float)>>(std::move(update));
    // The raw pointer is taken before the move; the entry keeps its address when the list takes
    // ownership.
    record.update = entry.get();
    _impl->updates.push_back(std::move(entry));
}

void Scheduler::unscheduleUpdate(void* owner) {
    auto it = _impl->owners.find(owner);
    if (it != _impl->owners.end() && it->second.update) _impl->removeUpdate(it->second.update);
}

bool Scheduler::isUpdateScheduled(void* owner) const {
    auto it = _impl->owners.find(owner);
    return it != _impl->owners.end() && it->second.update;
}

void Scheduler::schedule(void* owner, const std::string& key, std::function<void(float)> callback,
                         float intervalSeconds, unsigned repeat, float delaySeconds) {
    if (!owner || !callback) {
        Log::error("schedule", "schedule \"%s\" needs an owner and a function", key.c_str());
        return;
    }
    OwnerRecord& record = _impl->owners[owner];
    // A reference into the map: a new key yields null here, and filling `slot` below registers the
    // timer under that key.
    Timer*& slot = record.timers[key];
    if (!slot) {
        auto timer = std::make_unique<Timer>();
        timer->owner = owner;
        timer->key = key;
        slot = timer.get();
        _impl->timers.push_back(std::move(timer));
    }
    Timer* timer = slot;
    timer->callback = std::make_shared<std::function<void(float)>>(std::move(callback));
    // Negative times count as zero, and a zero interval means a run every tick.
    timer->intervalSeconds = std::max(0.0f, intervalSeconds);
    timer->runsLeft = runsFor(repeat);
    // Rescheduling a key changes the timer in place and does not restart its count. If it has
    // already run and 0.8 s are counted, a new interval of 2 s makes the next run due after 1.2 s
    // more, and the new delay is ignored.
    if (timer->firstRunPending) timer->delaySeconds = std::max(0.0f, delaySeconds);
}

void Scheduler::unschedule(void* owner, const std::string& key) {
    auto it = _impl->owners.find(owner);
    if (it == _impl->owners.end()) return;
    auto found = it->second.timers.find(key);
    if (found != it->second.timers.end()) _impl->removeTimer(found->second);
}

void Scheduler::unscheduleAll(void* owner) {
    auto it = _impl->owners.find(owner);
    if (it == _impl->owners.end()) return;
    // Copied first because removeTimer erases from the map being walked and may erase the whole
    // owner record; the update pointer is read beforehand for the same reason.
    std::vector<Timer*> timers;
    for (auto& [key, timer] : it->second.timers) timers.push_back(timer);
    UpdateEntry* update = it->second.update;
    for (Timer* timer : timers) _impl->removeTimer(timer);
    if (update) _impl->removeUpdate(update);
}

// Also drops the pause mark; otherwise a later object at the same address would start out paused.
void Scheduler::removeOwner(void* owner) {
    unscheduleAll(owner);
    _impl->pausedOwners.erase(owner);
}

bool Scheduler::isScheduled(void* owner, const std::string& key) const {
    auto it = _impl->owners.find(owner);
    return it != _impl->owners.end() && it->second.timers.count(key) != 0;
}

void Scheduler::pauseOwner(void* owner) {
    if (owner) _impl->pausedOwners.insert(owner);
}
void Scheduler::resumeOwner(void* owner) {
    _impl->pausedOwners.erase(owner);
}
bool Scheduler::isOwnerPaused(void* owner) const {
    return _impl->isPaused(owner);
}

// Takes the queue lock, so other threads may call it. An empty function is dropped because calling
// it later would throw.
void Scheduler::performInMainThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(_impl->queueMutex);
    _impl->mainThreadQueue.push_back(std::move(function));
}

void Scheduler::tick(float dt) {
    if (_impl->ticking) {
        Log::error("schedule", "tick called from inside a tick: ignored");
        return;
    }
    // Runs before `ticking` is set, so whatever these functions schedule takes part in this same
    // tick.
    _impl->runMainThreadQueue();
    _impl->ticking = true;
    // Walk only what existed when the tick began: entries added by callbacks start with the next tick.
    std::size_t updateCount = _impl->updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        // Looked up by index each time because a callback may grow the vector; the entry itself
        // does not move.
        UpdateEntry* entry = _impl->updates[i].get();
        if (entry->removed || _impl->isPaused(entry->owner)) continue;
        Callback callback = entry->callback;
        (*callback)(dt);
    }
    // Counted after the updates have run, so a timer scheduled by an update callback already gets
    // this frame's time, while one added by a timer callback waits.
    std::size_t timerCount = _impl->timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = _impl->timers[i].get();
        if (timer->removed || _impl->isPaused(timer->owner)) continue;
        _impl->advance(timer, dt);
    }
    _impl->ticking = false;
    // Must follow the clearing of `ticking`, or it would return without freeing anything.
    _impl->compactIfIdle();
}

void Scheduler::reset() {
    // Marked instead of cleared, so a reset from inside a callback leaves the entries being walked
    // alive until the tick ends; outside a tick the compaction below frees them at once.
    for (auto& entry : _impl->updates) entry->removed = true;
    for (auto& timer : _impl->timers) timer->removed = true;
    _impl->owners.clear();
    _impl->pausedOwners.clear();
    _impl->needsCompaction = true;
    _impl->compactIfIdle();
    std::lock_guard<std::mutex> lock(_impl->queueMutex);
    // Drops functions still waiting; a batch that runMainThreadQueue has already taken still runs
    // to its end.
    _impl->mainThreadQueue.clear();
}

}  // namespace engine
