#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/RectTransform.h"

#include <optional>

namespace KorvFramework::Extensions {

enum class AnchorPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

enum class PivotPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// Places rectangles by their insets from the parent's edges, whatever their anchors. Insets are
// in the parent's units; a positive inset lies inside the parent.
class RectTransformExtension {
public:
    RectTransformExtension() = delete;

    // Moves the element so its edge lies `inset` from the parent's edge, keeping its width
    // (left, right) or height (top, bottom).
    static void SetLeft(Engine::RectTransform& element, float inset);
    static void SetRight(Engine::RectTransform& element, float inset);
    static void SetTop(Engine::RectTransform& element, float inset);
    static void SetBottom(Engine::RectTransform& element, float inset);
    // All four edges at these insets; the size follows.
    static void SetLTRB(Engine::RectTransform& element, float left, float top, float right, float bottom);
    static void SetPaddingAll(Engine::RectTransform& element, float padding) {
        SetLTRB(element, padding, padding, padding, padding);
    }

    // Anchored position := (offsetX, offsetY), then the preset's anchors. BottomStretch changes
    // only the anchored position.
    static void SetAnchor(Engine::RectTransform& element, AnchorPresets preset, float offsetX = 0,
                          float offsetY = 0);
    static void SetPivot(Engine::RectTransform& element, PivotPresets preset);
    // Lower-left offset := (left, top), upper-right offset := (right, bottom), as the presets'
    // callers pass them.
    static void setOffset(Engine::RectTransform& element, float left, float top, float right, float bottom);

    // The element's bounds in screen pixels (y down: x, y is the top-left corner) through the
    // canvas it is drawn on; corners truncated to whole pixels when cutDecimals is set. None when
    // the element is on no canvas.
    static std::optional<Engine::Rect> RectTransformToScreenSpace(const Engine::RectTransform& element,
                                                                  bool cutDecimals = false);
};

} // namespace KorvFramework::Extensions
