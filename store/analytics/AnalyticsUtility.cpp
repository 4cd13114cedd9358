/*
 * Sends analytics events through a guard that stops standard exceptions here, and builds the
 * screen-view event on top of the same guarded call.
 */
#include "store/analytics/AnalyticsUtility.h"

#include "engine/core/Log.h"
#include "store/analytics/JsFirebaseManager.h"

#include <exception>

namespace KestroCat::Analytics {

void AnalyticsUtility::LogEvent(std::string_view name, const EventParameters& parameters) {
    try {
        JsFirebaseManager::LogEvent(name, parameters, false);
    } catch (const std::exception& error) {
        if (EnableLog) {
            Engine::Log::Error("Track Event name: {} Failed, {}", name, error.what());
        }
    }
}

void AnalyticsUtility::LogScreenView(std::string_view screenName, std::optional<EventParameters> parameters) {
    EventParameters values = parameters ? std::move(*parameters) : EventParameters{};
    // Set comes after the caller's values, so a "screen_name" or "screen_class" already among them
    // is overwritten in its place.
    values.Set("screen_name", std::string(screenName));
    values.Set("screen_class", std::string(screenName));
    LogEvent("screen_view", values);
}

} // namespace KestroCat::Analytics
