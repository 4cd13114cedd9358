/*
 * Reads system time in milliseconds unless a replacement source is installed; a mutex guards the
 * swap.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <mutex>

namespace Engine {
namespace {
std::mutex g_mutex;
std::function<std::int64_t()> g_source;
} // namespace

std::int64_t WallClock::NowMilliseconds() {
    {
        std::lock_guard lock(g_mutex);
        if (g_source) {
            // Called with the mutex held, so a source must not call back into WallClock.
            return g_source();
        }
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetSourceForTesting(std::function<std::int64_t()> source) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(source);
}

void WallClock::Reset() {
    SetSourceForTesting(nullptr);
}

} // namespace Engine
