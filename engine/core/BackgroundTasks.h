// engine/core/BackgroundTasks.h: a few worker threads that run self-contained jobs (decoding) off the main
// thread.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

/// Jobs run in the order they were given, on up to workerCount() threads started on first use. A job
/// owns everything it touches (bytes in, a result out through its future) and must not touch the scene
/// graph or any main-thread service. Destroying a future does not wait for its job.
class BackgroundTasks {
public:
    /// Runs `job` on a worker; its result (or exception) comes back through the future.
    template <typename Job>
    static std::future<std::invoke_result_t<Job>> submit(Job job) {
        using Result = std::invoke_result_t<Job>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

    /// Threads that run jobs: one less than the processors, between 1 and 4.
    static int workerCount();

private:
    static void post(std::function<void()> job);
};

}  // namespace engine
