/*
 * Checks Evaluate, which turns an ease and a progress t into an eased value, first at worked
 * points and then through properties that whole groups of curves share. The property tests reach
 * curves by number through EaseAt or by In, Out, InOut rows, so they rest on the order of the Ease
 * enumerators. Comparisons allow small rounding differences, except for clamped progress, where
 * the result must be exact. The back, elastic and bounce curves have tests of their own because
 * they leave the range or turn back inside it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Ease.h"

namespace Engine {
namespace {

// The loops count from 0 to EaseCount - 1, so the enumerators must run from 0 without gaps for
// each number to name a real ease.
Ease EaseAt(int i) {
    return static_cast<Ease>(i);
}

struct KnownPoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, KnownPoints) {
    // The values come from the closed formulas. InExpo at 0.5 is 2^(5 - 10) = 0.03125. OutBounce
    // at 1 / 2.75 is 7.5625 / 7.5625 = 1, the end of its first arc. InOutBounce at 0.25 is half of
    // InBounce at 0.5, so 0.234375 / 2 = 0.1171875.
    const KnownPoint points[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::Linear, 0.2f, 0.2f},
        {Ease::InSine, 0.5f, 0.292893f},     {Ease::OutSine, 0.5f, 0.707107f},
        {Ease::InOutSine, 0.25f, 0.146447f}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InCirc, 0.5f, 0.133975f},
        {Ease::OutCirc, 0.5f, 0.866025f},    {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneWithoutAJump) {
    for (int i = 0; i < EaseCount; ++i) {
        const Ease e = EaseAt(i);
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5f) << "ease " << i;
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5f) << "ease " << i;
        // The curve itself must approach the ends, not only the exact end points.
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 3e-3f) << "ease " << i;
        // The circular curves are steepest at an end and set the tolerance: InCirc is 1 - sqrt(1 -
        // t * t), which one millionth before the end is still about 0.0014 short of 1. A bound of
        // 1e-5 would fail here.
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-6f), 1.0f, 3e-3f) << "ease " << i;
    }
}

TEST(EaseTest, ProgressOutsideZeroToOneIsClamped) {
    for (int i = 0; i < EaseCount; ++i) {
        // Exact equality, since progress outside the range must give the end value itself and not
        // a point on the curve carried on past its end.
        EXPECT_EQ(Evaluate(EaseAt(i), -0.5f), 0.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(EaseAt(i), 1.5f), 1.0f) << "ease " << i;
    }
}

// In, Out and InOut of one family must be mirror images: In(t) = 1 - Out(1 - t), and InOut is point
// symmetric about the middle. A sign slip in any one formula breaks these.
TEST(EaseTest, FamiliesMirrorEachOther) {
    // Each row must be in the order In, Out, InOut, because the checks below pick the curves by
    // index.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families)
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // For example, InBack at 0.5 is -0.0876975 and OutBack at 0.5 is 1.0876975, which add
            // up to 1.
            EXPECT_NEAR(Evaluate(f[0], t), 1.0f - Evaluate(f[1], 1.0f - t), 1e-5f)
                << "ease " << static_cast<int>(f[0]) << " at " << t;
            // For example, InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
            EXPECT_NEAR(Evaluate(f[2], t), 1.0f - Evaluate(f[2], 1.0f - t), 1e-5f)
                << "ease " << static_cast<int>(f[2]) << " at " << t;
        }
}

TEST(EaseTest, PolynomialSineExpoAndCircCurvesRiseSteadilyInsideZeroToOne) {
    // Relies on InOutCirc being the last steady curve in the enum. An elastic, back or bounce ease
    // placed before it would fail, as those curves fall as well as rise.
    for (int i = 0; i <= static_cast<int>(Ease::InOutCirc); ++i) {
        float previous = 0.0f;
        for (float t = 0.01f; t <= 1.0f; t += 0.01f) {
            const float v = Evaluate(EaseAt(i), t);
            // Since previous starts at 0, the first step also proves that the curve does not begin
            // by dipping below zero.
            EXPECT_GE(v, previous - 1e-6f) << "ease " << i << " at " << t;
            EXPECT_LE(v, 1.0f + 1e-6f) << "ease " << i << " at " << t;
            previous = v;
        }
    }
}

TEST(EaseTest, BackCurvesLeaveTheRangeByTheOvershoot) {
    float peak = 0.0f, peakStrong = 0.0f, dip = 0.0f;
    for (float t = 0.01f; t < 1.0f; t += 0.01f) {
        peak = std::fmax(peak, Evaluate(Ease::OutBack, t));
        peakStrong = std::fmax(peakStrong, Evaluate(Ease::OutBack, t, 3.0f));
        dip = std::fmin(dip, Evaluate(Ease::InBack, t));
    }
    // With the default overshoot the peak is about 1.10, and with 3 it is 1.25, reached at t =
    // 0.5. The bounds leave room for the sampling step missing the exact top.
    EXPECT_GT(peak, 1.05f);
    EXPECT_GT(peakStrong, peak + 0.05f);
    EXPECT_LT(dip, -0.05f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.1f), 0.0f);  // pulls back first
    // A stronger overshoot may change the path but not the end value.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 1.0f, 3.0f), 1.0f, 1e-6f);
    // No overshoot leaves a plain cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InOutBack, 0.25f, 0.0f), Evaluate(Ease::InOutCubic, 0.25f), 1e-6f);
}

TEST(EaseTest, BounceTouchesOneAtEachBounceAndNeverPassesIt) {
    // These are the ends of the first two arcs and of the whole curve. The second arc gives 7.5625
    // * (0.5 / 2.75)^2 + 0.75 = 1 at 2 / 2.75.
    for (float t : {1.0f / 2.75f, 2.0f / 2.75f - 1e-6f, 1.0f})
        EXPECT_NEAR(Evaluate(Ease::OutBounce, t), 1.0f, 1e-4f) << t;
    for (float t = 0.0f; t <= 1.0f; t += 0.005f) {
        EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.0f + 1e-6f) << t;
        EXPECT_GE(Evaluate(Ease::InOutBounce, t), -1e-6f) << t;
    }
}

TEST(EaseTest, OutElasticPassesTheEndThenSwingsBackBelowIt) {
    // The low search starts at 0.2, after the first peak. Started at 0, it would find the climb
    // from zero and pass without any swing back. Near t = 0.3 the curve is 1 - 2^-3 = 0.875, under
    // the 0.9 bound.
    float high = 0.0f, lowAfterPeak = 1.0f;
    for (float t = 0.01f; t < 1.0f; t += 0.01f) high = std::fmax(high, Evaluate(Ease::OutElastic, t));
    for (float t = 0.2f; t < 1.0f; t += 0.01f)
        lowAfterPeak = std::fmin(lowAfterPeak, Evaluate(Ease::OutElastic, t));
    EXPECT_GT(high, 1.3f);
    EXPECT_LT(lowAfterPeak, 0.9f);
}

}  // namespace
}  // namespace Engine
