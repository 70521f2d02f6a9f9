/*
 * Tweens, which move a value to an end over time through a getter and a setter, are checked here
 * frame by frame. Most tests build one with the fixture's Linear helper, chain settings onto the
 * returned handle, advance the driver and compare the value and callback counts with figures
 * worked out by hand. Others build a World on a SimulatedClock to choose the length of a frame.
 * The setters write to locals of the test, so a tween that has not ended by itself must be killed
 * before its variable goes out of scope while frames still run. Later tests cover targets that
 * die, callbacks that change tweens during a frame, and stale handles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"

namespace Engine {
namespace {

// Degrees between two rotations, whichever sign each quaternion carries.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The absolute value makes q and -q count as equal. Rounding can push the dot product of two
    // unit quaternions just above 1, where acos gives NaN, hence the cap.
    const float d = std::fmin(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot product is the cosine of half the angle, so 0.5 means 2 * 60 = 120 degrees.
    return glm::degrees(2.0f * std::acos(d));
}

// 1/60 s frames: Advance(0.5f) is 30 frames.
class TweenTest : public ::testing::Test {
protected:
    // A linear tween of v to end over duration seconds.
    static Tween Linear(float& v, float end, float duration = 1.0f) {
        // Both lambdas hold a reference to v, so v must stay alive and in place for as long as the
        // tween can run.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    // Counts the tweens the world still holds, which shows that ended ones are really removed and
    // not just inactive.
    size_t Count() { return driver.world().tweens().Count(); }

    GameDriver driver;
};

TEST_F(TweenTest, ReachesTheEndOnTimeAndCompletesOnce) {
    float v = 0.0f;
    int completes = 0;
    Tween t =
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).OnComplete([&] { ++completes; });
    EXPECT_EQ(Count(), 1u);
    driver.Advance(0.5f);
    // Half way, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, and 0.75 of 10 is 7.5.
    EXPECT_NEAR(v, 7.5f, 1e-3f);  // OutQuad unless told otherwise
    EXPECT_TRUE(t.IsActive());
    // This makes 59 of the 60 frames, so completion one frame early would be caught.
    driver.AdvanceFrames(29);
    EXPECT_EQ(completes, 0);
    driver.AdvanceFrames(1);
    // Compared exactly: the last write must be the end value itself, not an interpolation close to
    // it.
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Count(), 0u);
    // Moves the value away by hand, so that any write by the finished tween would show.
    v = 3.0f;
    driver.Advance(1.0f);
    EXPECT_EQ(v, 3.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EveryValueKindInterpolatesAndLandsOnItsEnd) {
    glm::vec3 p(0.0f);
    Color c = Color::Black();
    int n = 0;
    // Keeps every integer written, so the test can check afterwards that the count never stepped
    // backwards.
    std::vector<int> counted;
    Tweens::To([&] { return p; }, [&](const glm::vec3& x) { p = x; }, glm::vec3(2, 4, -6), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return n; },
               [&](int x) {
                   n = x;
                   counted.push_back(x);
               },
               100, 1.0f)
        .SetEase(Ease::Linear);
    driver.Advance(0.25f);
    EXPECT_NEAR(p.x, 0.5f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.5f, 1e-4f);
    EXPECT_NEAR(c.r, 0.25f, 1e-4f);
    EXPECT_NEAR(c.g, 0.125f, 1e-4f);
    // Alpha runs from black's 1 down to 0, so a quarter of the way is 0.75.
    EXPECT_NEAR(c.a, 0.75f, 1e-4f);
    EXPECT_EQ(n, 25);
    driver.Advance(0.75f);
    EXPECT_EQ(p, glm::vec3(2, 4, -6));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
    EXPECT_EQ(n, 100);
    for (size_t i = 1; i < counted.size(); ++i) EXPECT_LE(counted[i - 1], counted[i]);
}

TEST_F(TweenTest, SetEasePicksTheCurveAndItsOvershoot) {
    struct Case {
        Ease ease;
        float overshoot;
        float atHalf;
    };
    // At half time InQuad gives 0.5^2 = 0.25. OutBack with overshoot 2 gives 1 + 3 * (-0.5)^3 + 2
    // * (-0.5)^2 = 1.125, past the end. InBack with overshoot 0 is a plain cube, 0.125. Each is
    // then multiplied by 10.
    const Case cases[] = {
        {Ease::InQuad, DefaultEaseOvershoot, 2.5f},
        {Ease::OutBack, 2.0f, 11.25f},
        {Ease::InBack, 0.0f, 1.25f},
    };
    for (const auto& k : cases) {
        float v = 0.0f;
        // The later SetEase replaces the linear curve that the helper has already set.
        Tween t = Linear(v, 10.0f).SetEase(k.ease, k.overshoot);
        driver.Advance(0.5f);
        EXPECT_NEAR(v, k.atHalf, 1e-3f) << static_cast<int>(k.ease);
        // Half of the tween is still to run and v dies with this pass, so it must be killed before
        // the next case advances.
        t.Kill();
    }
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsAndSkipsOnComplete) {
    float v = 0.0f;
    int completes = 0;
    Tween t = Linear(v, 10.0f).OnComplete([&] { ++completes; });
    driver.Advance(0.5f);
    t.Kill();
    // Read after the kill, so the check near 5 also proves that Kill did not move the value to
    // either end.
    const float stopped = v;
    EXPECT_NEAR(stopped, 5.0f, 1e-3f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Count(), 0u);
    driver.Advance(1.0f);
    EXPECT_EQ(v, stopped);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, KillCompleteLandsWhereTheLastLoopEndsAndFiresOnCompleteOnce) {
    // The tween is killed once the after time has passed; expected is where the value must then
    // land.
    struct Case {
        int loops;
        LoopType type;
        float after;
        float expected;
    };
    const Case cases[] = {
        {1, LoopType::Restart, 0.25f, 10.0f},
        {3, LoopType::Restart, 0.25f, 10.0f},
        {2, LoopType::Yoyo, 0.25f, 0.0f},
        {3, LoopType::Yoyo, 1.25f, 10.0f},
        {3, LoopType::Incremental, 0.25f, 30.0f},
        // Looping for ever: the end of the loop in progress.
        {-1, LoopType::Restart, 2.25f, 10.0f},
        {-1, LoopType::Yoyo, 1.25f, 0.0f},
        {-1, LoopType::Incremental, 1.25f, 20.0f},
    };
    // With finite loops the landing point belongs to the last loop: two yoyo loops end back at 0,
    // and three incremental ones at 3 * 10 = 30. With endless loops it is the current one: at 1.25
    // s the second loop is running, so yoyo lands on 0 and incremental on 20.
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "loops " << k.loops << " type " << static_cast<int>(k.type));
        float v = 0.0f;
        int completes = 0;
        Tween t = Linear(v, 10.0f).SetLoops(k.loops, k.type).OnComplete([&] { ++completes; });
        driver.Advance(k.after);
        t.Kill(true);
        EXPECT_NEAR(v, k.expected, 1e-4f);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
        // The handle no longer names a live tween, so completing it again must neither fire the
        // callback nor write the value.
        t.Kill(true);
        driver.Advance(0.5f);
        EXPECT_EQ(completes, 1);
        EXPECT_NEAR(v, k.expected, 1e-4f);
    }
}

TEST_F(TweenTest, KillCompleteDuringTheDelayStartsThenCompletes) {
    float v = 2.0f;
    std::string events;
    // OnComplete records the value it sees, which proves that the end was written before the
    // callback ran.
    Tween t = Linear(v, 10.0f).SetDelay(1.0f).OnStart([&] { events += "start "; }).OnComplete([&] {
        events += "complete " + std::to_string(static_cast<int>(v));
    });
    driver.Advance(0.5f);
    EXPECT_EQ(events, "");
    // Only half of the delay has passed, so OnStart has not fired yet; completing has to fire it
    // first, then jump to 10.
    t.Kill(true);
    EXPECT_EQ(events, "start complete 10");
}

TEST_F(TweenTest, LoopsRepeatReverseOrAccumulate) {
    struct Case {
        LoopType type;
        int loops;
        Ease ease;
        float after;
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, Ease::Linear, 1.5f, 5.0f},
        {LoopType::Restart, 3, Ease::Linear, 2.75f, 7.5f},
        {LoopType::Restart, 3, Ease::InQuad, 1.5f, 2.5f},
        {LoopType::Yoyo, 2, Ease::Linear, 1.0f, 10.0f},
        {LoopType::Yoyo, 2, Ease::Linear, 1.75f, 2.5f},
        {LoopType::Yoyo, 3, Ease::Linear, 2.25f, 2.5f},
        {LoopType::Yoyo, 2, Ease::InQuad, 1.25f, 5.625f},  // the way back mirrors the way there
        {LoopType::Incremental, 3, Ease::Linear, 1.5f, 15.0f},
        {LoopType::Incremental, 3, Ease::Linear, 2.5f, 25.0f},
    };
    // Whole loops are taken off first, then the curve applies to the rest: Restart at 2.75 s is
    // 0.75 into the third loop, 7.5. Yoyo with InQuad at 1.25 s is 0.25 into the way back, so the
    // curve is read at 0.75, and 0.75^2 * 10 = 5.625. Incremental at 2.5 s adds two full loops: 20
    // + 5 = 25.
    for (const auto& k : cases) {
        float v = 0.0f;
        // The loops are set before the ease, and the curve must still apply to every loop.
        Tween t = Linear(v, 10.0f).SetLoops(k.loops, k.type).SetEase(k.ease);
        driver.Advance(k.after);
        EXPECT_NEAR(v, k.expected, 1e-3f) << "type " << static_cast<int>(k.type) << " after " << k.after;
        t.Kill();
    }
}

TEST_F(TweenTest, FiniteLoopsCompleteOnTheLastFrameWithTheLastLoopsEnd) {
    struct Case {
        LoopType type;
        int loops;
        float expected;
    };
    const Case cases[] = {{LoopType::Restart, 3, 10.0f},
                          {LoopType::Yoyo, 2, 0.0f},
                          {LoopType::Yoyo, 3, 10.0f},
                          {LoopType::Incremental, 3, 30.0f}};
    for (const auto& k : cases) {
        float v = 0.0f;
        int completes = 0;
        // No handle is needed: the tween ends by itself before v goes out of scope.
        Linear(v, 10.0f).SetLoops(k.loops, k.type).OnComplete([&] { ++completes; });
        // One loop is 60 frames, so three loops stop here at frame 179 and must complete on frame
        // 180, not at the end of an earlier loop.
        driver.AdvanceFrames(60 * k.loops - 1);
        EXPECT_EQ(completes, 0) << "type " << static_cast<int>(k.type);
        driver.AdvanceFrames(1);
        EXPECT_EQ(completes, 1) << "type " << static_cast<int>(k.type);
        EXPECT_EQ(v, k.expected) << "type " << static_cast<int>(k.type);
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
        float v = 0.0f, low = 0.0f, high = 0.0f;
        int completes = 0;
        Tween t = Linear(v, 10.0f, 0.25f)
                      .SetLoops(-1, type)
                      .OnUpdate([&] {
                          // The extremes are gathered on each update, so a stray value in the
                          // middle of the run is caught and not just one at the end.
                          low = std::fmin(low, v);
                          high = std::fmax(high, v);
                      })
                      .OnComplete([&] { ++completes; });
        // Twenty seconds are 80 loops of 0.25 s, so the incremental tween climbs to 80 * 10 = 800
        // while the others stay between 0 and 10.
        driver.Advance(20.0f);
        EXPECT_EQ(completes, 0);
        EXPECT_TRUE(t.IsActive());
        // Duration counts the loops unless it is given false, so endless loops make it infinite
        // while a single loop stays 0.25 s.
        EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
        EXPECT_EQ(t.Duration(false), 0.25f);
        EXPECT_GE(low, 0.0f);
        if (type == LoopType::Incremental)
            EXPECT_NEAR(high, 800.0f, 1e-2f);
        else
            EXPECT_LE(high, 10.0f);
        t.Kill();
    }
}

TEST_F(TweenTest, OnStartFiresOnceWhenTheDelayEnds) {
    float v = 0.0f;
    int starts = 0, writes = 0;
    Tween t = Tweens::To([&] { return v; },
                         [&](float x) {
                             v = x;
                             // Counts calls of the setter, which must not be called at all during
                             // the delay, not even to write the start value.
                             ++writes;
                         },
                         10.0f, 1.0f)
                  .SetDelay(0.5f)
                  .OnStart([&] { ++starts; });
    // One frame short of the 30 that make up the delay. A tween that is waiting is active but not
    // playing.
    driver.AdvanceFrames(29);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    driver.AdvanceFrames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(t.IsPlaying());
    driver.Advance(2.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float v = 0.0f, w = 0.0f;
    Linear(v, 10.0f).SetDelay(0.5f);
    Linear(w, 10.0f).SetDelay(0.5f).OnStart([&] { w = 2.0f; });  // OnStart may set where it starts from
    driver.Advance(0.25f);
    // Changed during the delay, so the tween runs from 5 to 10 and is at 7.5 half way. For w the
    // start is 2, set by OnStart, which gives 6; this needs the getter to be called after OnStart.
    v = 5.0f;
    driver.Advance(0.75f);  // half way
    EXPECT_NEAR(v, 7.5f, 1e-3f);
    EXPECT_NEAR(w, 6.0f, 1e-3f);
}

TEST(TweenTimeTest, TimeLeftOverInAFrameCarriesIntoTheNextLoopOrOutOfTheDelay) {
    // Every frame is 0.3 s long, more than two loops of the fast tweens, so one frame has to cross
    // several loop ends.
    World world(std::make_unique<SimulatedClock>(0.3));
    auto linear = [](float& v, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, duration)
            .SetEase(Ease::Linear);
    };
    float delayed = 0.0f, restart = 0.0f, yoyo = 0.0f, incremental = 0.0f;
    linear(delayed, 1.0f).SetDelay(0.5f).SetLoops(3);
    Tween fast = linear(restart, 0.125f).SetLoops(10);
    linear(yoyo, 0.125f).SetLoops(-1, LoopType::Yoyo);
    linear(incremental, 0.125f).SetLoops(-1, LoopType::Incremental);
    // Each step is 0.3 s, 2.4 loops of the fast tweens.
    const std::vector<float> expectDelayed = {0, 1, 4, 7, 0, 3, 6, 9, 2, 5, 8, 10};
    // After the 0.5 s delay, frame 2 is at 0.6 s and so 0.1 s into the tween, giving 1. Frame 5 is
    // at 1.5 s, where the second loop starts and the value is 0 again. Frame 12 is at 3.6 s, past
    // the three loops, so the value rests at 10.
    for (size_t frame = 0; frame < expectDelayed.size(); ++frame) {
        world.Frame();
        EXPECT_NEAR(delayed, expectDelayed[frame], 1e-3f) << "frame " << frame + 1;
        if (frame == 0) {
            EXPECT_NEAR(restart, 4.0f, 1e-3f);
            EXPECT_NEAR(fast.Elapsed(), 0.3f, 1e-4f);
            // Two loops take 0.25 s of the 0.3 s, which leaves 0.05 s in the third; 0.05 / 0.125 =
            // 0.4 gives the 4 below, and 20 + 4 = 24 for the incremental one.
            EXPECT_NEAR(fast.Elapsed(false), 0.05f, 1e-4f);
            EXPECT_NEAR(yoyo, 4.0f, 1e-3f);  // third leg, forwards
            EXPECT_NEAR(incremental, 24.0f, 1e-3f);
        }
        if (frame == 2) {
            EXPECT_NEAR(yoyo, 8.0f, 1e-3f);  // 7.2 legs: the eighth, backwards
        }
    }
    EXPECT_EQ(restart, 10.0f);  // ten loops were done by 1.25 s
    EXPECT_FALSE(fast.IsActive());
}

// 0.01 s is a little under 0.01 as a float, so a hundred frame steps sum to just under one second.
TEST(TweenTimeTest, EndsOnTheFrameItsTimeIsUpWhenFrameStepsRoundDown) {
    World world(std::make_unique<SimulatedClock>(0.01));
    float v = 0.0f;
    int starts = 0, completes = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
        .SetDelay(0.5f)
        .OnStart([&] { ++starts; })
        .OnComplete([&] { ++completes; });
    // The delay takes 50 frames and the tween 100 more. Checking each frame catches both an early
    // end and one that slips to frame 151 because of the rounding.
    for (int frame = 1; frame <= 150; ++frame) {
        world.Frame();
        EXPECT_EQ(starts, frame >= 50 ? 1 : 0) << "frame " << frame;
        EXPECT_EQ(completes, frame >= 150 ? 1 : 0) << "frame " << frame;
    }
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
    struct Case {
        float timeScale;
        bool unscaled;
        float delay;
        float expected;
    };
    const Case cases[] = {
        {0.0f, false, 0.0f, 0.0f},  {0.0f, true, 0.0f, 5.0f},  {0.1f, false, 0.0f, 0.5f},
        {0.1f, true, 0.0f, 5.0f},   {0.0f, true, 0.25f, 2.5f}, {0.0f, false, 0.25f, 0.0f},
        {1.0f, false, 0.25f, 2.5f},
    };
    // After 0.5 s at scale 0.1 a scaled tween has run 0.05 s and stands at 0.5. The delay follows
    // the same clock as the tween: at scale 0 the unscaled one leaves its 0.25 s delay and reaches
    // 2.5, while the scaled one never starts.
    for (const auto& k : cases) {
        // The scale is global and stays in force between cases, so each case sets its own, 1
        // included.
        Time::SetTimeScale(k.timeScale);
        float v = 0.0f;
        Tween t = Linear(v, 10.0f).SetUpdate(k.unscaled).SetDelay(k.delay);
        driver.Advance(0.5f);
        EXPECT_NEAR(v, k.expected, 1e-3f) << "scale " << k.timeScale << " unscaled " << k.unscaled;
        t.Kill();
    }
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    GameObject* card = GameObject::Create("Card");
    float v = 0.0f, w = 0.0f;
    int updates = 0, completes = 0, starts = 0;
    // The getter and setter touch only v, so nothing but the bound target can stop this tween when
    // the card goes.
    Tween custom = Tweens::To(
                       card, [&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                       .OnUpdate([&] { ++updates; })
                       .OnComplete([&] { ++completes; });
    Tween move = Tweens::LocalMoveX(card->transform(), 5.0f, 1.0f).OnComplete([&] { ++completes; });
    Tween later = Linear(w, 10.0f).SetTarget(card).SetDelay(2.0f).OnStart([&] { ++starts; });
    driver.Advance(0.25f);
    EXPECT_EQ(Count(), 3u);
    Destroy(card);
    driver.Frame();
    // Taken after the frame that follows Destroy, so the checks below concern only later frames.
    const int seen = updates;
    const float frozen = v;
    // Long enough to pass both the one second durations and the two second delay, so a surviving
    // tween would have completed or started.
    driver.Advance(2.0f);
    EXPECT_EQ(updates, seen);
    EXPECT_EQ(v, frozen);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(Count(), 0u);
    EXPECT_FALSE(custom.IsActive() || move.IsActive() || later.IsActive());
}

TEST_F(TweenTest, CompletingATweenWhoseTargetIsGoneFiresNothing) {
    GameObject* card = GameObject::Create("Card");
    float v = 0.0f;
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tweens::To(
        card, [&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
        .OnComplete(count);
    // This one is still in its delay and the other two are running, so both states are met when
    // the target is gone.
    Tweens::LocalMoveX(card->transform(), 5.0f, 1.0f).SetDelay(1.0f).OnStart(count).OnComplete(count);
    Tweens::LocalMoveY(card->transform(), 5.0f, 1.0f).OnComplete(count);
    driver.Frame();
    // Destroys the card between frames, so the three tweens are still held when KillAll counts
    // them. Asked to complete them, it must drop them without calling back.
    DestroyImmediate(card);
    EXPECT_EQ(Tweens::KillAll(true), 3);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatObject) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    float va = 0.0f, vb = 0.0f, loose = 0.0f;
    int completes = 0;
    Tweens::To(
        a, [&] { return va; }, [&](float x) { va = x; }, 10.0f, 1.0f);
    Tween onTransform = Tweens::LocalMoveX(a->transform(), 5.0f, 1.0f).OnComplete([&] { ++completes; });
    Tween onB = Tweens::To(
        b, [&] { return vb; }, [&](float x) { vb = x; }, 10.0f, 1.0f);
    Tween unbound = Linear(loose, 10.0f);
    driver.Advance(0.25f);
    // A null target matches nothing, not even the tween below that was never given a target.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    EXPECT_EQ(Tweens::Kill(a), 1);  // the transform's tween has the transform as its target
    EXPECT_TRUE(onTransform.IsActive());
    // Completing by target still writes the end value and fires the callback, and the count
    // returned is of the tweens ended.
    EXPECT_EQ(Tweens::Kill(&a->transform(), true), 1);
    EXPECT_EQ(a->transform().localPosition.x, 5.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(onB.IsActive());
    EXPECT_TRUE(unbound.IsActive());
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(TweenTest, KillingFromInsideCallbacks) {
    float self = 0.0f, selfComplete = 0.0f, victim = 0.0f, all = 0.0f;
    int selfUpdates = 0, selfCompletes = 0, victimUpdates = 0, completeCompletes = 0;
    Tween selfKill = Linear(self, 10.0f);
    selfKill.OnUpdate([&] {
        // The value is written before OnUpdate runs, so the tenth step stays: 10 of 60 frames of
        // the way to 10, about 1.667.
        if (++selfUpdates == 10) selfKill.Kill();
    });
    selfKill.OnComplete([&] { ++selfCompletes; });
    Tween jump = Linear(selfComplete, 10.0f);
    // Completes itself from its own update in the first frame. The end value and a single
    // OnComplete must follow, although the frame is still working on this tween.
    jump.OnUpdate([&] { jump.Kill(true); }).OnComplete([&] { ++completeCompletes; });
    // Made first, so it runs before `later` in the frame and stops it before its turn.
    Tween killer = Linear(all, 10.0f);
    Tween later = Linear(victim, 10.0f).OnUpdate([&] { ++victimUpdates; });
    driver.Advance(0.5f);
    EXPECT_EQ(selfUpdates, 10);
    EXPECT_EQ(selfCompletes, 0);
    EXPECT_NEAR(self, 10.0f * 10.0f / 60.0f, 1e-3f);
    EXPECT_EQ(selfComplete, 10.0f);
    EXPECT_EQ(completeCompletes, 1);
    // The two self-ending tweens are gone; killer and later remain.
    EXPECT_EQ(Count(), 2u);

    killer.OnUpdate([&] { later.Kill(); });
    const int before = victimUpdates;
    driver.Frame();
    EXPECT_EQ(victimUpdates, before);
    EXPECT_FALSE(later.IsActive());

    // This also kills the tween whose callback is running, so the frame must cope with the whole
    // list being emptied under it.
    killer.OnUpdate([] { Tweens::KillAll(); });
    driver.Frame();
    EXPECT_EQ(Count(), 0u);
}

TEST_F(TweenTest, OnUpdateMayReplaceItself) {
    float v = 0.0f;
    int first = 0, second = 0;
    Tween t = Linear(v, 10.0f);
    t.OnUpdate([&] {
        ++first;
        // Replaces the very function that is executing. The new one takes over from the next
        // frame, which gives one call and then four over five frames.
        t.OnUpdate([&] { ++second; });
    });
    driver.AdvanceFrames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 4);
}

TEST_F(TweenTest, CreatingTweensFromInsideCallbacks) {
    float v = 0.0f;
    // Sized once and never grown, because the tweens keep references to its elements.
    std::vector<float> many(200, 0.0f);
    int chainedCompletes = 0;
    bool spawned = false;
    // The chained tween reads its start when it begins, so it runs from the 10 just reached back
    // to 0.
    Tween first =
        Linear(v, 10.0f).OnComplete([&] { Linear(v, 0.0f).OnComplete([&] { ++chainedCompletes; }); });
    // Enough new tweens in one callback to make the side list grow while callbacks run.
    Linear(many[0], 1.0f, 0.1f).OnUpdate([&] {
        // Without this guard every update would create another batch.
        if (spawned) return;
        spawned = true;
        for (size_t i = 1; i < many.size(); ++i) Linear(many[i], 1.0f, 0.1f);
    });
    // Half a second is ample for the 0.1 s tweens, including those made during the first frame,
    // but leaves the one second tween unfinished.
    driver.Advance(0.5f);
    for (float m : many) EXPECT_EQ(m, 1.0f);
    first.Kill(true);  // the chained tween is made outside the frame this time
    // The chained tween already exists here but no frame has run since, so v still shows the end
    // of the first one.
    EXPECT_EQ(v, 10.0f);
    driver.Advance(1.0f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(chainedCompletes, 1);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackStopsOnlyItsTween) {
    Log::ClearCaptured();
    float bad = 0.0f, good = 0.0f;
    // Throws on its first update. Being stopped there, it logs once over the 60 frames instead of
    // once a frame, and its neighbour still finishes.
    Tween broken = Linear(bad, 10.0f).OnUpdate([] { throw std::runtime_error("no label"); });
    Linear(good, 10.0f);
    driver.Advance(1.0f);
    EXPECT_TRUE(Log::Contains("no label"));
    EXPECT_EQ(Log::Count("no label"), 1);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(good, 10.0f);
}

TEST_F(TweenTest, RotationsTurnTheShortestWay) {
    GameObject* spinner = GameObject::Create("Spinner");
    Transform& t = spinner->transform();
    // From 350 to 10 degrees the short way is 20 degrees through 0, and the long way is 340
    // through 180.
    t.SetLocalEulerAngles({0, 350, 0});
    glm::quat q = EulerToQuat({0, 350, 0});
    float widest = 0.0f, widestQ = 0.0f;
    Tweens::LocalRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        // Measures the distance from no rotation: at most 10 degrees on the short way, close to
        // 180 on the long one.
        widest = std::fmax(widest, AngleBetween(t.localRotation, glm::quat(1, 0, 0, 0)));
    });
    // Here the end quaternion already lies on the near side; above it lies on the far one.
    Tweens::To([&] { return q; }, [&](const glm::quat& x) { q = x; }, -EulerToQuat({0, 10, 0}), 1.0f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { widestQ = std::fmax(widestQ, AngleBetween(q, glm::quat(1, 0, 0, 0))); });
    driver.Advance(0.5f);
    // Half way along the short path the rotation is 0 degrees.
    EXPECT_LT(AngleBetween(t.localRotation, glm::quat(1, 0, 0, 0)), 0.1f);
    EXPECT_LT(AngleBetween(q, glm::quat(1, 0, 0, 0)), 0.1f);
    driver.Advance(0.5f);
    EXPECT_NEAR(t.localEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_LT(AngleBetween(q, EulerToQuat({0, 10, 0})), 1e-2f);
    EXPECT_LT(widest, 10.01f);
    EXPECT_LT(widestQ, 10.01f);
}

TEST_F(TweenTest, TransformShortcutsWriteTheirFields) {
    GameObject* parent = GameObject::Create("Parent");
    // The parent is moved, scaled and turned so that world and local values of the child differ; a
    // shortcut writing the wrong space would miss its target.
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = glm::vec3(2.0f);
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("Child", &parent->transform());
    GameObject* other = GameObject::Create("Other");
    Transform& c = child->transform();
    Transform& o = other->transform();
    o.localPosition = {1, 2, 3};

    Tweens::Move(c, {0, 4, 0}, 1.0f);
    Tweens::Rotate(c, {0, 180, 0}, 1.0f);
    Tweens::Scale(c, 3.0f, 1.0f);
    Tweens::LocalMoveY(o, 7.0f, 1.0f);
    Tweens::LocalRotate(o, {90, 0, 0}, 1.0f);
    driver.Advance(1.0f);
    const glm::vec3 world = c.position();
    EXPECT_NEAR(world.x, 0.0f, 1e-4f);
    EXPECT_NEAR(world.y, 4.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    EXPECT_LT(AngleBetween(c.rotation(), EulerToQuat({0, 180, 0})), 1e-2f);
    // Scale works on the local value: it is exactly 3, although the parent doubles it in the
    // world.
    EXPECT_EQ(c.localScale, glm::vec3(3.0f));
    EXPECT_EQ(o.localPosition, glm::vec3(1, 7, 3));
    EXPECT_LT(AngleBetween(o.localRotation, EulerToQuat({90, 0, 0})), 1e-2f);

    // Two tweens share one position here. Both ends are reached, and y keeps its 7, only if each
    // writes its own axis and leaves the others as they are.
    Tweens::LocalMoveX(o, -1.0f, 0.5f);
    Tweens::LocalMoveZ(o, -1.0f, 0.5f);
    Tweens::LocalMove(c, {1, 1, 1}, 0.5f);
    Tweens::Scale(o, glm::vec3(1, 2, 3), 0.5f);
    driver.Advance(0.5f);
    EXPECT_EQ(o.localPosition, glm::vec3(-1, 7, -1));
    EXPECT_EQ(c.localPosition, glm::vec3(1, 1, 1));
    EXPECT_EQ(o.localScale, glm::vec3(1, 2, 3));
}

TEST_F(TweenTest, ElapsedDurationPauseAndPlay) {
    float v = 0.0f;
    Tween t = Linear(v, 10.0f).SetLoops(3).SetDelay(0.5f);
    // Three loops of one second: the 0.5 s delay is not part of the duration.
    EXPECT_EQ(t.Duration(), 3.0f);
    EXPECT_EQ(t.Duration(false), 1.0f);
    driver.Advance(0.5f);
    // Elapsed time starts at the end of the delay, so it is still 0 here.
    EXPECT_NEAR(t.Elapsed(), 0.0f, 1e-4f);
    driver.Advance(1.5f);
    EXPECT_NEAR(t.Elapsed(), 1.5f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(false), 0.5f, 1e-4f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // Elapsed time and value must both stand still while paused, yet the tween stays active and
    // can be resumed.
    const float held = v;
    driver.Advance(1.0f);
    EXPECT_EQ(v, held);
    EXPECT_NEAR(t.Elapsed(), 1.5f, 1e-4f);
    t.Play();
    // The remaining 1.5 s of the three finish the tween, so the paused second was not counted.
    driver.Advance(1.5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(v, 10.0f);
}

TEST_F(TweenTest, HandlesKeepNamingTheirOwnTweenAsTheArrayIsCompacted) {
    std::vector<float> values(12, 0.0f);
    std::vector<Tween> handles;
    // Each tween gets an end of its own, so a handle that reached the wrong one would show in the
    // values. Over these few frames of a 5 s run every value stays well below 1, which marks it as
    // not completed.
    for (size_t i = 0; i < values.size(); ++i)
        handles.push_back(Linear(values[i], static_cast<float>(i + 1), 5.0f));
    // Frees four places, as many as the number of fresh tweens made below.
    for (size_t i = 0; i < values.size(); i += 3) handles[i].Kill();
    driver.Frame();
    // New tweens reuse the freed slots; the stale handles must not reach them.
    std::vector<float> fresh(4, 0.0f);
    std::vector<Tween> freshHandles;
    for (size_t i = 0; i < fresh.size(); ++i) freshHandles.push_back(Linear(fresh[i], 100.0f + i, 5.0f));
    // Were a stale handle to match by place alone, this would throw a fresh tween to its end of
    // 100 or more.
    for (size_t i = 0; i < values.size(); i += 3) handles[i].Kill(true);
    driver.Frame();
    for (size_t i = 0; i < values.size(); i += 3) EXPECT_LT(values[i], 1.0f) << i;
    // These handles are still valid, although their tweens may have moved within the array; each
    // must complete its own value.
    for (size_t i = 1; i < values.size(); i += 3) handles[i].Kill(true);
    driver.Frame();
    for (size_t i = 0; i < values.size(); ++i) {
        if (i % 3 == 1)
            EXPECT_EQ(values[i], static_cast<float>(i + 1)) << i;
        else
            EXPECT_LT(values[i], 1.0f) << i;
    }
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_TRUE(freshHandles[i].IsActive());
        // Lands on this tween's own end value, which proves the handle names the right one among
        // four.
        freshHandles[i].Kill(true);
        EXPECT_EQ(fresh[i], 100.0f + i);
    }
    EXPECT_EQ(Count(), 4u);  // i % 3 == 2
}

TEST(TweenHandleTest, EmptyHandleAndNoWorldAreSafe) {
    Tween none;
    // Each setter returns a handle even when empty, so a chain runs through without effect.
    none.SetEase(Ease::InBack).SetDelay(1).SetLoops(2).SetUpdate(true).SetTarget(nullptr).Pause().Play();
    none.OnStart([] {}).OnUpdate([] {}).OnComplete([] {});
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Elapsed(), 0.0f);
    EXPECT_EQ(none.Duration(), 0.0f);

    float v = 0.0f;
    // No World exists in this test, so there is nothing to run the tween and the handle comes back
    // inactive.
    EXPECT_FALSE(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).IsActive());
    EXPECT_EQ(Tweens::KillAll(), 0);
}

TEST(TweenHandleTest, HandleFromAnEarlierWorldDoesNotReachIntoTheNextOne) {
    float v = 0.0f, w = 0.0f;
    Tween old;
    {
        // The block ends this world while its tween is unfinished, but the handle outlives it.
        World first(std::make_unique<SimulatedClock>());
        old = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    }
    old.Kill(true);
    EXPECT_EQ(v, 0.0f);
    World second(std::make_unique<SimulatedClock>());
    // This is the first tween of its world, just as old was in the earlier one, so a handle that
    // knew only a position would mistake one for the other.
    Tween fresh = Tweens::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1.0f);
    EXPECT_FALSE(old.IsActive());
    old.Kill(true);
    EXPECT_TRUE(fresh.IsActive());
    // Still at its start, so completing the old handle did not jump the new tween to its end.
    EXPECT_EQ(w, 0.0f);
}

}  // namespace
}  // namespace Engine
