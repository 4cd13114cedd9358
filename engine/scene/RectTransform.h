#pragma once

#include "engine/core/Affine2.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

class SceneObject;

// The rectangle of a SceneObject, placed inside its parent's rectangle. Anchors are fractions of the
// parent's rectangle; the pivot is a fraction of this one; y grows upwards. Every SceneObject has one.
//   size            = (anchorMax - anchorMin) * parentSize + sizeDelta
//   local position  = the pivot's place relative to the parent's pivot
class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : _owner(owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    SceneObject& GetSceneObject() const { return _owner; }
    RectTransform* Parent() const;

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector2 LocalScale() const { return _localScale; }
    // Degrees, counter-clockwise, around the pivot.
    float LocalRotation() const { return _localRotation; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetLocalScale(Vector2 v);
    void SetLocalRotation(float degrees);

    // Lower-left and upper-right corners relative to the anchor corners.
    Vector2 OffsetMin() const { return _anchoredPosition - _sizeDelta.Scale(_pivot); }
    Vector2 OffsetMax() const { return _anchoredPosition + _sizeDelta.Scale(Vector2::One() - _pivot); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 p);

    Vector2 Size() const;
    // Sets sizeDelta so the rectangle has this size under the current anchors.
    void SetSize(Vector2 size);
    // This rectangle in its own space: the pivot is the origin.
    Rect LocalRect() const;
    // Own space to canvas units.
    Affine2 LocalToWorld() const;
    // The axis-aligned bounds in canvas units.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vector2 p) const;

    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Any change to any rectangle or to the tree bumps this; cached geometry is valid while it holds.
    static std::uint64_t Generation() { return _generation; }
    static void MarkLayoutChanged() { ++_generation; }

private:
    void Refresh() const;
    Vector2 ParentSize() const;
    Vector2 AnchorReference(Vector2 parentSize) const;

    SceneObject& _owner;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100, 100};
    Vector2 _localScale{1, 1};
    float _localRotation = 0;

    mutable std::uint64_t _cachedAt = 0;
    mutable Vector2 _cachedSize{};
    mutable Affine2 _cachedWorld{};

    static inline std::uint64_t _generation = 1;
};

} // namespace Engine
