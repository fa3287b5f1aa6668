// engine/core/BackgroundTasks.h: a few worker threads that run self-contained jobs (decoding) off the main
// thread.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

/// How soon a job's result is wanted: Soon jobs (what the next frame draws) start before any Later job
/// (what may be needed some time) that is still waiting.
enum class TaskPriority { Soon, Later };

/// The result of a job given to BackgroundTasks. get() returns it, running the job on the calling thread
/// when no worker has started it yet, so a caller never waits behind the queue. Move-only; dropping it
/// does not wait for the job.
template <typename T>
class TaskResult {
public:
    TaskResult() = default;
    bool valid() const { return _state != nullptr; }
    /// Makes sure the job never runs when no worker has started it yet (true); false when it has started
    /// (or is done), and get() then waits for it. Either way the TaskResult stays valid only in the
    /// second case.
    bool cancel() {
        if (_state && !_state->claimed.exchange(true)) {
            _state.reset();
            return true;
        }
        return false;
    }
    /// The job's result (once: the result is moved out and the TaskResult becomes invalid).
    T get() {
        std::shared_ptr<State> state = std::move(_state);
        state->runOnce();
        return state->future.get();
    }

    struct State {
        std::atomic<bool> claimed{false};
        std::packaged_task<T()> task;
        std::future<T> future;
        void runOnce() {
            if (!claimed.exchange(true)) task();
        }
    };
    explicit TaskResult(std::shared_ptr<State> state) : _state(std::move(state)) {}

private:
    std::shared_ptr<State> _state;
};

/// Jobs run on up to workerCount() threads started on first use, Soon ones first, each priority in the
/// order given. A job owns everything it touches (its input moved in, a result out) and must not touch
/// the scene graph or any main-thread service. Jobs still queued at exit are run before the workers go.
class BackgroundTasks {
public:
    template <typename Job>
    static TaskResult<std::invoke_result_t<Job>> submit(Job job, TaskPriority priority = TaskPriority::Soon) {
        using Result = std::invoke_result_t<Job>;
        auto state = std::make_shared<typename TaskResult<Result>::State>();
        state->task = std::packaged_task<Result()>(std::move(job));
        state->future = state->task.get_future();
        post([state] { state->runOnce(); }, priority);
        return TaskResult<Result>(state);
    }

    /// Threads that run jobs: one less than the processors, between 1 and 4.
    static int workerCount();

private:
    static void post(std::function<void()> job, TaskPriority priority);
};

}  // namespace engine
