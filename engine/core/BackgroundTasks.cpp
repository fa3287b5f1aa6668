// engine/core/BackgroundTasks.cpp: the worker threads and their job queue.
#include "engine/core/BackgroundTasks.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Runs posted jobs on a fixed set of threads that share two queues under one mutex. post() queues
// a job and wakes one thread; each thread loops in work(), taking the oldest Soon job, or the
// oldest Later job when no Soon job waits. The destructor raises the stop flag, wakes all threads
// and joins them, and a thread leaves only once both queues are empty.
class WorkerPool {
public:
    explicit WorkerPool(int threads) {
        // Threads start in the constructor body, when all members, _stopping included, are already
        // initialised.
        for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { work(); });
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads) thread.join();
    }
    void post(std::function<void()> job, TaskPriority priority) {
        {
            std::lock_guard lock(_mutex);
            (priority == TaskPriority::Soon ? _soon : _later).push_back(std::move(job));
        }
        _wake.notify_one();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_soon.empty() || !_later.empty(); });
                // Jobs still queued at exit are finished: their results may be waited on by destructors.
                std::deque<std::function<void()>>& queue = !_soon.empty() ? _soon : _later;
                // An empty queue here means both are empty, so the wait can only have ended
                // because of _stopping.
                if (queue.empty()) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            // Runs with the mutex released, so other threads can post and take jobs meanwhile.
            job();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _soon;
    std::deque<std::function<void()>> _later;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

WorkerPool& pool() {
    static WorkerPool workers(BackgroundTasks::workerCount());
    return workers;
}

}  // namespace

int BackgroundTasks::workerCount() {
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0 when the count is unknown: 0 - 1 is raised to 1. With 4
    // processors the result is 3, with 16 it is 4.
    return std::clamp(processors - 1, 1, 4);
}

void BackgroundTasks::post(std::function<void()> job, TaskPriority priority) {
    pool().post(std::move(job), priority);
}

}  // namespace engine
