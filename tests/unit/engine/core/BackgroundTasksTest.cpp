// Jobs on the worker threads: results come back, a caller never waits behind a busy queue, a cancelled
// job never runs.
#include "engine/core/BackgroundTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

using engine::BackgroundTasks;
using engine::TaskPriority;
using engine::TaskResult;

namespace {
/// Keeps every worker busy until released, so that jobs given meanwhile are still queued.
class BusyWorkers {
public:
    BusyWorkers() : _started(BackgroundTasks::workerCount()) {
        std::shared_future<void> gate = _gate.get_future().share();
        for (std::promise<void>& started : _started) {
            _blockers.push_back(BackgroundTasks::submit([gate, &started] {
                started.set_value();
                gate.wait();
                return 0;
            }));
        }
        for (std::promise<void>& started : _started) started.get_future().wait();
    }
    ~BusyWorkers() { release(); }
    void release() {
        if (_released) return;
        _released = true;
        _gate.set_value();
        for (TaskResult<int>& blocker : _blockers) blocker.get();
    }

private:
    std::promise<void> _gate;
    std::vector<std::promise<void>> _started;  // sized once: the jobs hold references into it
    std::vector<TaskResult<int>> _blockers;
    bool _released = false;
};
}  // namespace

TEST(BackgroundTasks, ResultsComeBackInOrderOfAsking) {
    std::vector<TaskResult<int>> results;
    for (int i = 0; i < 20; ++i) {
        results.push_back(BackgroundTasks::submit([i] { return i * i; }, i % 2 ? TaskPriority::Later : TaskPriority::Soon));
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(results[i].get(), i * i);
}

TEST(BackgroundTasks, AJobNoWorkerStartedRunsForItsCallerAndACancelledOneNeverRuns) {
    BusyWorkers busy;
    std::atomic<bool> cancelledRan{false};
    TaskResult<int> wanted = BackgroundTasks::submit([] { return 42; }, TaskPriority::Later);
    TaskResult<int> unwanted = BackgroundTasks::submit([&cancelledRan] {
        cancelledRan = true;
        return 0;
    });
    EXPECT_EQ(wanted.get(), 42);  // every worker is busy: the caller ran it
    EXPECT_TRUE(unwanted.cancel());
    EXPECT_FALSE(unwanted.valid());
    busy.release();
    // Queued after the cancelled job at the same priority: once it is done, the cancelled one had its turn.
    BusyWorkers().release();
    EXPECT_FALSE(cancelledRan);
}
