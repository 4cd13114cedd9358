/*
 * Schedules a timer callback that queues the action for the main thread and then makes the
 * returned future ready. The future marks the hand-over, so waiting on it does not mean the action
 * has run.
 */
#include "framework/DelayUtility.h"

#include "engine/platform/TimerService.h"
#include "framework/ThreadUtility.h"

#include <chrono>
#include <memory>
#include <stdexcept>

namespace KorvFramework {

std::shared_future<void> DelayUtility::Delay(int millisecondsDelay, std::function<void()> action,
                                             Engine::CancellationToken cancellationToken) {
    if (millisecondsDelay < 0) {
        throw std::invalid_argument("DelayUtility::Delay: negative delay");
    }
    // A promise cannot be copied; sharing it keeps this capture of the lambda copyable.
    auto handedOver = std::make_shared<std::promise<void>>();
    std::shared_future<void> done = handedOver->get_future().share();
    Engine::TimerService::Shared().Schedule(
        std::chrono::milliseconds(millisecondsDelay),
        [handedOver, action = std::move(action), token = std::move(cancellationToken)]() mutable {
            // Read once, when the timer fires; cancelling later does not take back an action
            // already queued.
            if (!token.IsCancellationRequested()) {
                ThreadUtility::QueueOnMainThread(std::move(action), 0);
            }
            handedOver->set_value();
        });
    return done;
}

std::shared_future<void> DelayUtility::Delay(int millisecondsDelay, std::function<void()> action) {
    return Delay(millisecondsDelay, std::move(action), Engine::CancellationToken::None());
}

} // namespace KorvFramework
