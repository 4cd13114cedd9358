/*
 * Runs submitted jobs on a fixed set of threads that share one queue. Submit appends under the
 * mutex and wakes one worker, and WorkerLoop takes jobs from the front, so they start in the order
 * they were queued.
 */
#include "engine/platform/ThreadPool.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace Engine {

ThreadPool& ThreadPool::Shared() {
    // hardware_concurrency may report 0, which the lower bound of 16 covers.
    static ThreadPool pool(std::max<std::size_t>(16, std::thread::hardware_concurrency()));
    return pool;
}

ThreadPool::ThreadPool(std::size_t workerCount) {
    workerCount = std::max<std::size_t>(1, workerCount);
    _workers.reserve(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i) {
        _workers.emplace_back([this] { WorkerLoop(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    for (auto& worker : _workers) {
        worker.join();
    }
}

void ThreadPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void ThreadPool::WorkerLoop() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Tested before the queue is used, so a stopping pool starts no further job.
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // An exception leaving a thread's function would end the process, so a failed job is
        // logged and the worker goes on.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error("ThreadPool job failed: {}", e.what());
        } catch (...) {
            Log::Error("ThreadPool job failed: unknown exception");
        }
    }
}

} // namespace Engine
