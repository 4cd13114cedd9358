/*
 * Turns toast calls into closures for the main thread. Both show calls share one helper that drops
 * empty text and picks the same background, and the display singleton is touched only inside the
 * queued closures.
 */
#include "framework/ui/KorvToast.h"

#include "engine/ui/ToastDisplay.h"
#include "framework/ThreadUtility.h"

namespace KorvFramework {

namespace {

constexpr Engine::Color kToastBackground{0, 0, 0, 0.65f};

void QueueToast(std::string_view message, float duration, Engine::ToastPosition position) {
    if (message.empty()) {
        return;
    }
    // The view may refer to text that is gone when the closure runs, so the closure owns a copy.
    ThreadUtility::QueueOnMainThread([text = std::string(message), duration, position] {
        Engine::ToastDisplay::Instance().Show(text, duration, position, kToastBackground);
    });
}

} // namespace

void KorvToast::Show(std::string_view message) {
    QueueToast(message, kDefaultSeconds, Engine::ToastPosition::TopCenter);
}

void KorvToast::ShowCenter(std::string_view message, float duration) {
    QueueToast(message, duration, Engine::ToastPosition::MiddleCenter);
}

void KorvToast::Dismiss() {
    ThreadUtility::QueueOnMainThread([] { Engine::ToastDisplay::Instance().Dismiss(); });
}

} // namespace KorvFramework
