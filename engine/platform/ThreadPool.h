#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// Fixed set of worker threads. The shared pool has max(16, hardware threads) workers so a handful
// of blocking jobs cannot starve the rest. Jobs still queued at destruction are dropped; running
// ones are joined.
class ThreadPool {
public:
    static ThreadPool& Shared();

    explicit ThreadPool(std::size_t workerCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Submit(std::function<void()> job);
    std::size_t WorkerCount() const { return _workers.size(); }

private:
    void WorkerLoop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

} // namespace Engine
