/*
 * Computes rectangle geometry on demand from anchors, pivot, offsets, scale and rotation. Setters
 * store a value and bump a generation counter shared by every rectangle; readers go through
 * Refresh, which recalculates size and world matrix when the cached generation is out of date.
 * Refresh asks the parent first, so a read deep in the tree brings its ancestors up to date on the
 * way. One change therefore invalidates the caches of unrelated rectangles too, but their cost is
 * paid only when they are read.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// Writes the field and bumps the generation only when the value differs, so setting the same value
// again keeps cached geometry valid.
template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) {
        return false;
    }
    field = value;
    RectTransform::MarkLayoutChanged();
    return true;
}

} // namespace

RectTransform* RectTransform::Parent() const {
    SceneObject* parent = _owner.Parent();
    return parent != nullptr ? &parent->GetRectTransform() : nullptr;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Assign(_anchorMin, v);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Assign(_anchorMax, v);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Assign(_anchorMin, min);
    Assign(_anchorMax, max);
}
void RectTransform::SetPivot(Vector2 v) {
    Assign(_pivot, v);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Assign(_anchoredPosition, v);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Assign(_sizeDelta, v);
}
void RectTransform::SetLocalScale(Vector2 v) {
    Assign(_localScale, v);
}
void RectTransform::SetLocalRotation(float degrees) {
    Assign(_localRotation, degrees);
}

// Moves the lower-left corner and keeps the upper-right one in place. On one axis with pivot 0.5,
// size delta 100 and position 0, the corners are -50 and 50. Setting the minimum to -30 gives an
// offset of 20, size delta 80 and position 10, so the corners become -30 and 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(_anchoredPosition + offset.Scale(Vector2::One() - _pivot));
}

// The mirror case: growth goes to the upper-right, and the position shifts by the pivot's share of
// it. From corners -50 and 50 with pivot 0.5, setting 70 gives size delta 120 and position 10,
// which leaves the minimum at -50.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(_anchoredPosition + offset.Scale(_pivot));
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = Parent();
    return parent != nullptr ? parent->Size() : Vector2{};
}

Vector2 RectTransform::AnchorReference(Vector2 parentSize) const {
    // The pivot's place inside the anchor box, measured from the parent's pivot.
    const RectTransform* parent = Parent();
    const Vector2 parentPivot = parent != nullptr ? parent->_pivot : Vector2{};
    // On one axis, a parent of size 200 with pivot 0.5 and anchors 0 and 1 gives a box from -100
    // to 100. A pivot of 0.25 here then lands at -50. Without a parent the size is zero and so is
    // the result.
    const Vector2 boxMin = parentSize.Scale(_anchorMin - parentPivot);
    const Vector2 boxMax = parentSize.Scale(_anchorMax - parentPivot);
    return boxMin + (boxMax - boxMin).Scale(_pivot);
}

Vector2 RectTransform::LocalPosition() const {
    return AnchorReference(ParentSize()) + _anchoredPosition;
}

// Inverts LocalPosition by removing the anchor part, so the stored value depends on the current
// anchors, pivot and parent size.
void RectTransform::SetLocalPosition(Vector2 p) {
    SetAnchoredPosition(p - AnchorReference(ParentSize()));
}

Vector2 RectTransform::Size() const {
    Refresh();
    return _cachedSize;
}

void RectTransform::SetSize(Vector2 size) {
    // The anchors already supply part of the size. With a parent 200 wide and anchors 0.25 and
    // 0.75 they give 100, so asking for 150 stores a delta of 50.
    SetSizeDelta(size - ParentSize().Scale(_anchorMax - _anchorMin));
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::LocalToWorld() const {
    Refresh();
    return _cachedWorld;
}

Rect RectTransform::WorldRect() const {
    return LocalToWorld().Bounds(LocalRect());
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
    // Brings the point into this rectangle's own space, so a rotated rectangle is tested by its
    // real shape and not by its larger world bounds.
    return LocalRect().Contains(LocalToWorld().Inverse().Apply(p));
}

void RectTransform::Refresh() const {
    // The counter starts at 1 and _cachedAt at 0, so the first read always computes.
    if (_cachedAt == _generation) {
        return;
    }
    const RectTransform* parent = Parent();
    // Size refreshes the parent first; this recursion ends at the root, which takes a parent size
    // of zero.
    const Vector2 parentSize = parent != nullptr ? parent->Size() : Vector2{};
    _cachedSize = parentSize.Scale(_anchorMax - _anchorMin) + _sizeDelta;
    const Affine2 local =
        Affine2::TRS(AnchorReference(parentSize) + _anchoredPosition, _localRotation, _localScale);
    // The local matrix applies first and the parent's second, so a parent's scale and rotation
    // carry over to its descendants.
    _cachedWorld = parent != nullptr ? parent->LocalToWorld() * local : local;
    _cachedAt = _generation;
}

std::size_t RectTransform::SiblingIndex() const {
    return _owner.SiblingIndex();
}
void RectTransform::SetSiblingIndex(std::size_t index) {
    _owner.SetSiblingIndex(index);
}
void RectTransform::SetAsLastSibling() {
    // The largest index is clamped to the end by SceneObject. A root object ignores the request.
    _owner.SetSiblingIndex(static_cast<std::size_t>(-1));
}
void RectTransform::SetAsFirstSibling() {
    _owner.SetSiblingIndex(0);
}

} // namespace Engine
