#pragma once

namespace Engine {

// Easing curves in the Penner set. Each maps progress 0..1 to eased progress, 0 at 0 and 1 at 1;
// Elastic and Back leave 0..1 on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;
inline constexpr float DefaultEaseOvershoot = 1.70158f;

// Eased progress at t (clamped to 0..1). overshoot shapes the Back curves only: 0 gives a cubic,
// larger values pull further past the ends.
float Evaluate(Ease ease, float t, float overshoot = DefaultEaseOvershoot);

}  // namespace Engine
