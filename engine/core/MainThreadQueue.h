#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// Work handed to the main thread from anywhere; Application drains it once per frame.
class MainThreadQueue {
public:
    MainThreadQueue() = delete;

    static void Post(std::function<void()> work);
    static bool IsMainThread();

    // Runs what was queued before the call; work posted meanwhile waits for the next drain.
    static std::size_t Drain();
    static std::size_t PendingCount();
    static void Clear();
    // The thread that runs frames; Application::Initialize marks it.
    static void MarkCurrentThreadAsMain();
};

} // namespace Engine
