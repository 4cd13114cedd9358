#pragma once

#include <condition_variable>
#include <mutex>

namespace KorvFramework::Socket {

// A signal that stays set until reset: a Set between a waiter's Reset and its Wait is not lost.
class ManualResetEvent {
public:
    void Set();
    void Reset();
    void Wait();

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _set = false;
};

} // namespace KorvFramework::Socket
