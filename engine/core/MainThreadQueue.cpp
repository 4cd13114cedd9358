#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> draining;
};

// Never destroyed: threads may still post while the process exits.
QueueState& State() {
    static QueueState* state = new QueueState();
    return *state;
}

// Dynamic initialisation runs on the process's main thread before main().
std::thread::id g_mainThread = std::this_thread::get_id();
std::mutex g_mainThreadMutex;

} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.pending.push_back(std::move(work));
}

bool MainThreadQueue::IsMainThread() {
    std::lock_guard lock(g_mainThreadMutex);
    return std::this_thread::get_id() == g_mainThread;
}

std::size_t MainThreadQueue::Drain() {
    QueueState& state = State();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(state.mutex);
        batch.swap(state.pending);
        // Reuse the capacity of the previous batch so a steady trickle allocates nothing.
        state.pending.swap(state.draining);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("Main thread work failed: {}", e.what());
        } catch (...) {
            Log::Error("Main thread work failed: unknown exception");
        }
    }
    std::size_t ran = batch.size();
    batch.clear();
    {
        std::lock_guard lock(state.mutex);
        if (state.draining.capacity() < batch.capacity()) {
            state.draining.swap(batch);
        }
    }
    return ran;
}

std::size_t MainThreadQueue::PendingCount() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    return state.pending.size();
}

void MainThreadQueue::Clear() {
    std::vector<std::function<void()>> dropped;
    QueueState& state = State();
    {
        std::lock_guard lock(state.mutex);
        dropped.swap(state.pending);
    }
}

void MainThreadQueue::MarkCurrentThreadAsMain() {
    std::lock_guard lock(g_mainThreadMutex);
    g_mainThread = std::this_thread::get_id();
}

} // namespace Engine
