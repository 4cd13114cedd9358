/*
 * Builds ready-made tweens for transforms, colours and alpha. The property functions pass a getter
 * and a setter to Make, which adds the interpolation, ties the tween to the target's lifetime and
 * hands it to the manager. Their lambdas hold raw pointers and rely on the tween checking that the
 * target is alive before it runs them.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/WeakPtr.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace Engine {

namespace {

float Lerp(float a, float b, float t) {
    // Does not clamp t, so overshooting curves work: from 0 to 10, t = 1.1 gives 11.
    return a + (b - a) * t;
}

float Lerp(float a, float b, float t, bool snap) {
    // Rounds the result, not the inputs: 0 to 5 at t = 0.5 is 2.5, which std::round turns into 3.
    return snap ? std::round(Lerp(a, b, t)) : Lerp(a, b, t);
}

Vector2 Lerp(Vector2 a, Vector2 b, float t, bool snap) {
    // Each axis rounds on its own, so a snapped diagonal move may step in x and y on different
    // frames.
    return {Lerp(a.x, b.x, t, snap), Lerp(a.y, b.y, t, snap)};
}

// The unnamed flag only gives this overload the signature Make calls; colours are never snapped.
Color Lerp(Color a, Color b, float t, bool) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Captures the start value when the tween begins; set receives the value for each frame.
template <class V, class Get, class Set>
std::shared_ptr<Tween> Make(const Object& target, V to, float duration, Get get, Set set) {
    // Shared by both lambdas: the begin step writes the start value and the apply step reads it
    // each frame. Captured by value, each lambda would have its own copy and the apply step would
    // never see the start.
    auto from = std::make_shared<V>();
    auto tween = std::make_shared<Tween>(
        [from, get] { *from = get(); },
        [from, to, set](float t, bool snap) { set(Lerp(*from, to, t, snap)); }, duration);
    tween->SetTarget(target);
    return TweenManager::Instance().Add(std::move(tween));
}

} // namespace

std::shared_ptr<Tween> Tweens::Move(SceneObject& target, Vector2 to, float duration) {
    // The transform is a member of the object, so the object's lifetime, which the tween watches,
    // covers this pointer too.
    RectTransform* rect = &target.GetRectTransform();
    return Make(
        target, to, duration, [rect] { return rect->LocalPosition(); },
        [rect](Vector2 v) { rect->SetLocalPosition(v); });
}

std::shared_ptr<Tween> Tweens::AnchorPos(SceneObject& target, Vector2 to, float duration) {
    RectTransform* rect = &target.GetRectTransform();
    return Make(
        target, to, duration, [rect] { return rect->AnchoredPosition(); },
        [rect](Vector2 v) { rect->SetAnchoredPosition(v); });
}

std::shared_ptr<Tween> Tweens::AnchorPosX(SceneObject& target, float to, float duration) {
    RectTransform* rect = &target.GetRectTransform();
    return Make(
        target, to, duration, [rect] { return rect->AnchoredPosition().x; },
        [rect](float x) {
            // Reads y again on each frame, so changes made to y by other code during the tween are
            // kept.
            rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        });
}

std::shared_ptr<Tween> Tweens::Scale(SceneObject& target, Vector2 to, float duration) {
    RectTransform* rect = &target.GetRectTransform();
    return Make(
        target, to, duration, [rect] { return rect->LocalScale(); },
        [rect](Vector2 v) { rect->SetLocalScale(v); });
}

std::shared_ptr<Tween> Tweens::Rotate(SceneObject& target, float degrees, float duration) {
    RectTransform* rect = &target.GetRectTransform();
    // Interpolates the plain number and does not look for the shorter way round: a start of 350
    // and a target of 10 pass through 180.
    return Make(
        target, degrees, duration, [rect] { return rect->LocalRotation(); },
        [rect](float v) { rect->SetLocalRotation(v); });
}

std::shared_ptr<Tween> Tweens::ColorTo(Graphic& target, Color to, float duration) {
    Graphic* g = &target;
    return Make(
        target, to, duration, [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); });
}

std::shared_ptr<Tween> Tweens::Fade(Graphic& target, float alpha, float duration) {
    Graphic* g = &target;
    // Only alpha is animated. The setter starts from the current colour each frame, so a change to
    // the other channels meanwhile is not overwritten with old values.
    return Make(
        target, alpha, duration, [g] { return g->GetColor().a; },
        [g](float a) { g->SetColor(g->GetColor().WithAlpha(a)); });
}

std::shared_ptr<Tween> Tweens::Fade(CanvasGroup& target, float alpha, float duration) {
    CanvasGroup* group = &target;
    return Make(
        target, alpha, duration, [group] { return group->Alpha(); },
        [group](float a) { group->SetAlpha(a); });
}

std::shared_ptr<Tween> Tweens::Value(float from, float to, float duration,
                                     std::function<void(float)> setter) {
    // There is no begin step, as the start value is given, and no target to watch: whatever the
    // setter refers to must outlive the tween, or the tween must be killed first.
    auto tween = std::make_shared<Tween>(
        nullptr,
        [from, to, setter = std::move(setter)](float t, bool snap) { setter(Lerp(from, to, t, snap)); },
        duration);
    return TweenManager::Instance().Add(std::move(tween));
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    // An empty sequence has length 0 and would finish at the manager's next update, so add the
    // steps before then.
    TweenManager::Instance().Add(sequence);
    return sequence;
}

} // namespace Engine
