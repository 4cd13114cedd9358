#pragma once

#include "engine/core/CancellationToken.h"

#include <functional>
#include <future>

namespace KorvFramework {

// A millisecond delay on the engine's background timer that ends on the main thread: after the
// delay, unless the token was cancelled first, the action is queued for the next frame through
// the dispatcher. The returned future is ready once that hand-over happened (or was skipped
// because of the cancellation), so callers off the main thread can wait for it; it never
// carries an error. A negative delay is refused with std::invalid_argument.
class DelayUtility {
public:
    DelayUtility() = delete;

    static std::shared_future<void> Delay(int millisecondsDelay, std::function<void()> action,
                                          Engine::CancellationToken cancellationToken);
    static std::shared_future<void> Delay(int millisecondsDelay, std::function<void()> action);
};

} // namespace KorvFramework
