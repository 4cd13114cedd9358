#pragma once

#include "engine/core/Vector2.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How big one canvas unit is on screen. ScaleWithScreenSize blends, in log space, the width ratio
// (match 0) and the height ratio (match 1) between the screen and the reference resolution.
class CanvasScaler : public Component {
    KC_COMPONENT(CanvasScaler)

public:
    ScaleMode Mode() const { return _mode; }
    void SetMode(ScaleMode mode) { _mode = mode; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 v) { _referenceResolution = v; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = match; }
    float ConstantScaleFactor() const { return _constantScale; }
    void SetConstantScaleFactor(float s) { _constantScale = s; }

    float ScaleFactorFor(Vector2 screenPixels) const;

private:
    ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080, 1920};
    float _match = 0;
    float _constantScale = 1;
};

} // namespace Engine
