/*
 * Keeps timers in two structures under one mutex: _timers holds them by id, and _queue orders the
 * ids by due time. Add fills both and wakes the thread, whose Loop sleeps until the earliest entry
 * is due and runs its callback with the mutex released. A one-shot timer leaves both before its
 * callback runs, while a periodic one is queued again first, so Cancel can still find it during
 * the run.
 */
#include "engine/platform/TimerService.h"

#include "engine/core/Log.h"

#include <exception>

namespace Engine {

TimerService& TimerService::Shared() {
    static TimerService service;
    return service;
}

// The new thread uses the other members at once, so _thread must stay declared after them.
TimerService::TimerService() : _thread([this] { Loop(); }) {}

TimerService::~TimerService() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

TimerId TimerService::Schedule(std::chrono::milliseconds delay, std::function<void()> callback) {
    return Add(delay, std::chrono::milliseconds(0), std::move(callback));
}

TimerId TimerService::SchedulePeriodic(std::chrono::milliseconds period, std::function<void()> callback) {
    if (period <= std::chrono::milliseconds(0)) {
        // Loop takes a period of 0 as one-shot, so a repeating timer needs at least 1 ms.
        period = std::chrono::milliseconds(1);
    }
    return Add(period, period, std::move(callback));
}

bool TimerService::Cancel(TimerId id) {
    std::unique_lock lock(_mutex);
    auto it = _timers.find(id);
    if (it == _timers.end()) {
        return false;
    }
    // Timers can share a due time, so the entries under that key are searched for this id.
    // Timer::due must therefore match the queue key.
    for (auto q = _queue.lower_bound(it->second.due); q != _queue.end() && q->first == it->second.due; ++q) {
        if (q->second == id) {
            _queue.erase(q);
            break;
        }
    }
    _timers.erase(it);
    // A cancelled callback that is running right now must be over before Cancel returns, unless
    // Cancel is called from that very callback.
    if (_running == id && std::this_thread::get_id() != _thread.get_id()) {
        _runFinished.wait(lock, [&] { return _running != id; });
    }
    _wake.notify_all();
    return true;
}

std::size_t TimerService::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _timers.size();
}

TimerId TimerService::Add(std::chrono::milliseconds delay, std::chrono::milliseconds period,
                          std::function<void()> callback) {
    std::lock_guard lock(_mutex);
    const TimerId id = ++_nextId;
    const Clock::time_point due = Clock::now() + std::max(delay, std::chrono::milliseconds(0));
    _timers.emplace(id, Timer{std::move(callback), period, due});
    _queue.emplace(due, id);
    // The new timer may be due before the one Loop is sleeping for.
    _wake.notify_all();
    return id;
}

void TimerService::Loop() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_queue.empty()) {
            _wake.wait(lock);
            continue;
        }
        const auto next = _queue.begin();
        // A copy: Cancel may erase the queue entry while this thread waits.
        const Clock::time_point due = next->first;
        if (Clock::now() < due) {
            _wake.wait_until(lock, due);
            continue;
        }
        const TimerId id = next->second;
        _queue.erase(next);
        auto it = _timers.find(id);
        if (it == _timers.end()) {
            continue;
        }
        // Copied because the map entry may be gone while the callback runs: erased below for a
        // one-shot timer, or by Cancel for a periodic one.
        std::function<void()> callback = it->second.callback;
        const bool periodic = it->second.period.count() > 0;
        if (periodic) {
            // Counting from the old due time avoids drift, and runs missed during a long delay are
            // skipped. With a period of 100 ms and a due time of 1000, handling at 1050 gives
            // 1100, but handling at 1250 gives 1350.
            it->second.due += it->second.period;
            const auto now = Clock::now();
            if (it->second.due < now) {
                it->second.due = now + it->second.period;
            }
            _queue.emplace(it->second.due, id);
        } else {
            _timers.erase(it);
        }
        _running = id;
        lock.unlock();
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("Timer callback failed: {}", e.what());
        } catch (...) {
            Log::Error("Timer callback failed: unknown exception");
        }
        lock.lock();
        _running = 0;
        _runFinished.notify_all();
    }
}

} // namespace Engine
