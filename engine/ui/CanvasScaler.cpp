/*
 * Turns a screen size into the canvas scale, either a constant or a blend of the width and height
 * ratios to a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/resources/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    // A zero or negative size has no usable logarithm, so it falls back to the constant scale as
    // well.
    if (_mode == ScaleMode::ConstantPixelSize || _referenceResolution.x <= 0 || _referenceResolution.y <= 0 ||
        screen.x <= 0 || screen.y <= 0) {
        return _constantScale;
    }
    const float match = std::clamp(_match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / _referenceResolution.x);
    const float logHeight = std::log2(screen.y / _referenceResolution.y);
    // Against 1080x1920, a 2160x1920 screen has logs 1 and 0; match 0.5 gives exp2(0.5), about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

template <>
struct EnumNames<ScaleMode> {
    // The numbers must follow the declaration order of ScaleMode.
    static constexpr std::array<std::pair<std::string_view, int>, 2> values{
        {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}}};
};

KC_COMPONENT_FIELDS(CanvasScaler) {
    type.Field("uiScaleMode", &CanvasScaler::SetMode)
        .Field("referenceResolution", &CanvasScaler::SetReferenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::SetConstantScaleFactor);
}

} // namespace Engine
