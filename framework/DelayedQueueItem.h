#pragma once

#include <functional>

namespace KorvFramework {

// Work due at or after `time`, in frame-clock seconds.
struct DelayedQueueItem {
    float time = 0;
    std::function<void()> action;
};

} // namespace KorvFramework
