#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace Engine {

class CanvasGroup;
class Graphic;
class SceneObject;

// Makes tweens that start from the target's value when they begin and play from the next frame.
class Tweens {
public:
    Tweens() = delete;

    // The local position (the pivot relative to the parent's pivot).
    static std::shared_ptr<Tween> Move(SceneObject& target, Vector2 to, float duration);
    static std::shared_ptr<Tween> AnchorPos(SceneObject& target, Vector2 to, float duration);
    static std::shared_ptr<Tween> AnchorPosX(SceneObject& target, float to, float duration);
    static std::shared_ptr<Tween> Scale(SceneObject& target, Vector2 to, float duration);
    static std::shared_ptr<Tween> Rotate(SceneObject& target, float degrees, float duration);
    static std::shared_ptr<Tween> ColorTo(Graphic& target, Color to, float duration);
    static std::shared_ptr<Tween> Fade(Graphic& target, float alpha, float duration);
    static std::shared_ptr<Tween> Fade(CanvasGroup& target, float alpha, float duration);
    static std::shared_ptr<Tween> Value(float from, float to, float duration,
                                        std::function<void(float)> setter);
    static std::shared_ptr<Sequence> NewSequence();
};

} // namespace Engine
