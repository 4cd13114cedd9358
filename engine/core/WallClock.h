#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// Calendar time, separate from the frame clock, replaceable in tests. Thread-safe.
class WallClock {
public:
    WallClock() = delete;

    // Milliseconds since the Unix epoch, UTC.
    static std::int64_t NowMilliseconds();
    static void SetSourceForTesting(std::function<std::int64_t()> source);
    static void Reset();
};

} // namespace Engine
