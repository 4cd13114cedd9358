/*
 * Collects callbacks posted from any thread and runs them in batches on the thread that calls
 * Drain. Drain takes the whole pending batch out of the queue first, then runs it with no lock
 * held, so callbacks may post more work. Vectors trade places between the queue and the spare slot
 * to reuse their storage.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"
#include "engine/core/WorkQueue.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

struct QueueState {
    WorkQueue<std::function<void()>> pending;
    // The previous batch's storage, handed to the next drain so a steady trickle allocates
    // nothing.
    std::mutex spareMutex;
    std::vector<std::function<void()>> spare;
};

// Never destroyed: threads may still post while the process exits.
QueueState& QueueStateInstance() {
    static QueueState* state = new QueueState();
    return *state;
}

// Dynamic initialisation runs on the process's main thread before main().
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};

} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    QueueStateInstance().pending.Push(std::move(work));
}

bool MainThreadQueue::IsMainThread() {
    return std::this_thread::get_id() == g_mainThread.load(std::memory_order_acquire);
}

std::size_t MainThreadQueue::Drain() {
    QueueState& state = QueueStateInstance();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(state.spareMutex);
        batch.swap(state.spare);
    }
    // TakeAll swaps storage, so anything left in the batch would end up in the queue.
    batch.clear();
    state.pending.TakeAll(batch);
    for (auto& work : batch) {
        // Caught per item, so one failing callback does not keep the rest from running.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("Main thread work failed: {}", e.what());
        } catch (...) {
            Log::Error("Main thread work failed: unknown exception");
        }
    }
    std::size_t ran = batch.size();
    // Destroys the callbacks before taking the spare lock, since their captures may run code of
    // their own; the capacity survives.
    batch.clear();
    {
        std::lock_guard lock(state.spareMutex);
        if (state.spare.capacity() < batch.capacity()) {
            state.spare.swap(batch);
        }
    }
    return ran;
}

std::size_t MainThreadQueue::PendingCount() {
    return QueueStateInstance().pending.Count();
}

void MainThreadQueue::Clear() {
    QueueStateInstance().pending.Clear();
}

void MainThreadQueue::MarkCurrentThreadAsMain() {
    g_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

} // namespace Engine
