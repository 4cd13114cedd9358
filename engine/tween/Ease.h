#pragma once

namespace Engine {

// Easing curves: progress 0..1 in, eased progress out (Back and Elastic overshoot).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

class Easing {
public:
    Easing() = delete;
    static float Evaluate(Ease ease, float t);
};

} // namespace Engine
