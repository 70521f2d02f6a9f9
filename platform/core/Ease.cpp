/*
 * Maps tween progress to eased progress. Evaluate settles both ends itself, so the formulas only
 * see t strictly between 0 and 1. Out curves are their In curve turned around, 1 - In(1 - t), and
 * InOut curves squeeze the In shape into the first half and the Out shape into the second, meeting
 * at 0.5. Bounce and Elastic share helpers for this; the others are written out.
 */
#include "platform/core/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float ElasticPeriod = 0.3f;
constexpr float InOutElasticPeriod =
    0.45f;  // 0.3 * 1.5: the classic curve stretches the wobble over both halves

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float period) {
    // A quarter-period shift puts the sine at -1 when t is 1, so the curve ends on exactly 1 while
    // the power of two shrinks the wobble towards the start.
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - s) * (2.0f * Pi) / period);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (!(t > 0.0f)) return 0.0f;
    // NaN has already returned 0, because the test above is a negated comparison.
    if (t >= 1.0f) return 1.0f;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            // The factor makes the halves meet: 4 * 0.5^3 = 0.5. It doubles with each higher
            // power, to 8 and 16 below.
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 16.0f * u * u * u * u * u;
        }
        case Ease::InExpo:
            // Close to t = 0 this is about 2^-10, not 0; the early return supplies the exact
            // start.
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
            // Runs from -1 to 0 over the second half, so the root goes from 0 to 1 and the result
            // from 0.5 to 1.
            const float u = 2.0f * t - 2.0f;
            return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
        }
        case Ease::InElastic:
            return InElastic(t, ElasticPeriod);
        case Ease::OutElastic:
            return 1.0f - InElastic(1.0f - t, ElasticPeriod);
        case Ease::InOutElastic:
            return t < 0.5f ? InElastic(2.0f * t, InOutElasticPeriod) / 2.0f
                            : 1.0f - InElastic(2.0f - 2.0f * t, InOutElasticPeriod) / 2.0f;
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 for the default overshoot; that is
            // the pull backwards.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to keep the pull
            // visible: 1.70158 becomes about 2.595.
            const float s2 = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((s2 + 1.0f) * u - s2) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s2 + 1.0f) * u + s2) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only for a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace Engine
