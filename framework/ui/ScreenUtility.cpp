/*
 * Measures the top and bottom insets of the screen in interface units. Both functions take their
 * scale from one helper, which looks up the canvas afresh on each call, and multiply an inset in
 * pixels by it; when the helper has no scale to give, they answer 0.
 */
#include "framework/ui/ScreenUtility.h"

#include "engine/core/Log.h"
#include "engine/platform/android/JavaRuntime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"
#include "framework/android/AndroidUtils.h"
#include "framework/extensions/SceneObjectExtension.h"

#include <optional>

namespace KorvFramework::ScreenUtility {

namespace {

// Interface units per screen pixel, or none (logged) when there is nothing to measure against.
std::optional<float> UnitsPerPixel(const char* caller) {
    const Engine::SceneObject* canvas = Extensions::SceneObjectExtension::FindActive("Canvas");
    const auto* scaler = canvas != nullptr ? canvas->GetComponent<Engine::CanvasScaler>() : nullptr;
    const Engine::Vector2 screen = Engine::UISystem::Instance().ScreenSize();
    // The screen width is the divisor below, so a size under one pixel is turned away here
    // together with a missing scaler.
    if (scaler == nullptr || scaler->ReferenceResolution().x <= 0 || screen.x < 1 || screen.y < 1) {
        Engine::Log::Warning("[ScreenUtility] {}: no \"Canvas\" with a canvas scaler or no screen size",
                             caller);
        return std::nullopt;
    }
    return scaler->ReferenceResolution().x / screen.x;
}

} // namespace

float GetSafeTop() {
    const std::optional<float> units = UnitsPerPixel("GetSafeTop");
    if (!units) {
        return 0;
    }
    const Engine::UISystem& ui = Engine::UISystem::Instance();
    const Engine::Rect safe = ui.SafeArea();
    // The safe area's y counts upward from the bottom, so the top inset is what remains above it:
    // on a screen 2400 pixels tall, an area at y = 60 with height 2240 leaves 100.
    const float pixels = Engine::Android::JavaRuntime::Current()
                             ? static_cast<float>(AndroidUtils::StatusBarHeight())
                             : ui.ScreenSize().y - (safe.y + safe.height);
    return pixels * *units;
}

float GetSafeBottom() {
    const std::optional<float> units = UnitsPerPixel("GetSafeBottom");
    if (!units) {
        return 0;
    }
    // The area's lower edge is already the inset in pixels, so it needs only the scale.
    return Engine::UISystem::Instance().SafeArea().y * *units;
}

} // namespace KorvFramework::ScreenUtility
