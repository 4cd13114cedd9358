#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Engine {

using TimerId = std::uint64_t;

// One background thread that runs callbacks when they come due (steady clock). Callbacks run on
// that thread and should only hand work on (for example to MainThreadQueue).
class TimerService {
public:
    static TimerService& Shared();

    TimerService();
    ~TimerService();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    TimerId Schedule(std::chrono::milliseconds delay, std::function<void()> callback);
    TimerId SchedulePeriodic(std::chrono::milliseconds period, std::function<void()> callback);
    // After Cancel returns the callback does not start again (a run already under way finishes).
    bool Cancel(TimerId id);
    std::size_t PendingCount() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Timer {
        std::function<void()> callback;
        std::chrono::milliseconds period{0};
        Clock::time_point due;
    };

    TimerId Add(std::chrono::milliseconds delay, std::chrono::milliseconds period,
                std::function<void()> callback);
    void Loop();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _runFinished;
    std::unordered_map<TimerId, Timer> _timers;
    std::multimap<Clock::time_point, TimerId> _queue;
    TimerId _nextId = 0;
    TimerId _running = 0;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Engine
