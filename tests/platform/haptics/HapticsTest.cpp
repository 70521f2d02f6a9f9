/*
 * Checks the two things Haptics exposes about its calls: the list of recorded events and the
 * single pulse on show, whose strength depends on time. GameDriver supplies a simulated clock that
 * moves 1/60 s per frame, so a test plays something, advances some frames and compares with
 * computed figures. Haptics is static and keeps its state between tests, which is why the fixture
 * resets it.
 */
#include "platform/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/app/GameDriver.h"

namespace Engine {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::SetEnabled(true);
        // Stop() is itself recorded as an event, so the list is cleared after it; the other way
        // round, a test would start with one entry.
        Haptics::Stop();
        Haptics::ClearRecorded();
    }
    // The switch outlives the fixture, so a test that ends while it is off mustn't leave it off
    // for others.
    void TearDown() override { Haptics::SetEnabled(true); }
    GameDriver driver_;  // pulses fade on its simulated clock
};

TEST_F(HapticsTest, RecordsEveryCallWithItsParametersAndTime) {
    driver_.AdvanceFrames(6);
    Haptics::Play(HapticKind::Success);
    driver_.AdvanceFrames(3);
    Haptics::PlayContinuous(1.5f, 0.3f, 0.5f);
    Haptics::Stop();

    const auto events = Haptics::Recorded();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].call, HapticEvent::Call::Play);
    EXPECT_EQ(events[0].kind, HapticKind::Success);
    // 6 frames / 60 = 0.1 s. The three further frames put the next event at 9 / 60 = 0.15 s.
    EXPECT_NEAR(events[0].time, 0.1, 1e-9);
    EXPECT_EQ(events[1].call, HapticEvent::Call::Continuous);
    EXPECT_FLOAT_EQ(events[1].intensity, 1.0f);  // held to 0..1
    EXPECT_FLOAT_EQ(events[1].sharpness, 0.3f);
    EXPECT_FLOAT_EQ(events[1].duration, 0.5f);
    EXPECT_NEAR(events[1].time, 0.15, 1e-9);
    EXPECT_EQ(events[2].call, HapticEvent::Call::Stop);

    // Switched off: nothing is played, recorded or shown.
    Haptics::ClearRecorded();
    Haptics::SetEnabled(false);
    Haptics::Play(HapticKind::HeavyImpact);
    Haptics::PlayContinuous(1, 1, 1);
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_FALSE(Haptics::CurrentPulse().active);
    Haptics::SetEnabled(true);
    Haptics::Play(HapticKind::HeavyImpact);
    // One event, not three: calls made while switched off are dropped, not held back for later.
    EXPECT_EQ(Haptics::Recorded().size(), 1u);
}

TEST_F(HapticsTest, PulseFadesOutOverItsTime) {
    Haptics::Play(HapticKind::HeavyImpact);
    HapticPulse first = Haptics::CurrentPulse();
    ASSERT_TRUE(first.active);
    EXPECT_FLOAT_EQ(first.strength, 1.0f);
    float last = first.strength;
    for (int frame = 1; frame < 9; ++frame) {  // 9 frames of 1/60 s make the 0.15 s
        driver_.AdvanceFrames(1);
        HapticPulse p = Haptics::CurrentPulse();
        ASSERT_TRUE(p.active) << frame;
        EXPECT_LT(p.strength, last) << frame;
        // The fade is a straight line: after frame 3 the strength is 1 - 3/9, about 0.667.
        EXPECT_NEAR(p.strength, 1.0f - static_cast<float>(frame) / 9.0f, 1e-3f) << frame;
        last = p.strength;
    }
    // The ninth frame completes the 0.15 s; the pulse must end there, with its strength at exactly
    // 0.
    driver_.AdvanceFrames(1);
    EXPECT_FALSE(Haptics::CurrentPulse().active);
    EXPECT_EQ(Haptics::CurrentPulse().strength, 0.0f);

    // A new call replaces the pulse on show; Stop ends it.
    Haptics::Play(HapticKind::LightImpact);
    // A heavy impact starts at 1.0, so a lower value shows that the light one starts from its own
    // peak.
    EXPECT_LT(Haptics::CurrentPulse().strength, 1.0f);
    Haptics::Stop();
    EXPECT_FALSE(Haptics::CurrentPulse().active);
}

TEST_F(HapticsTest, EveryKindShowsItsOwnPulse) {
    const HapticKind kinds[] = {HapticKind::Selection,   HapticKind::Success,     HapticKind::Warning,
                                HapticKind::Failure,     HapticKind::LightImpact, HapticKind::MediumImpact,
                                HapticKind::HeavyImpact, HapticKind::RigidImpact, HapticKind::SoftImpact};
    std::set<std::string> names;
    for (HapticKind k : kinds) {
        names.insert(HapticKindName(k));
        Haptics::Play(k);
        HapticPulse p = Haptics::CurrentPulse();
        EXPECT_TRUE(p.active) << HapticKindName(k);
        EXPECT_GT(p.strength, 0.0f) << HapticKindName(k);
        EXPECT_LE(p.strength, 1.0f) << HapticKindName(k);
    }
    // The set drops duplicates, so the sizes match only if no two kinds share a name.
    EXPECT_EQ(names.size(), std::size(kinds));
    // Returns the whole pulse, from which callers take the strength or the colour. No frame passes
    // after Play(), so the starting values are compared, before any fading.
    auto strength = [](HapticKind k) {
        Haptics::Play(k);
        return Haptics::CurrentPulse();
    };
    EXPECT_LT(strength(HapticKind::LightImpact).strength, strength(HapticKind::MediumImpact).strength);
    EXPECT_LT(strength(HapticKind::MediumImpact).strength, strength(HapticKind::HeavyImpact).strength);
    const Color success = strength(HapticKind::Success).colour,
                failure = strength(HapticKind::Failure).colour;
    // Compares channels rather than exact colours: success leans to green, failure to red.
    EXPECT_GT(success.g, success.r);
    EXPECT_GT(failure.r, failure.g);
}

// A continuous pulse doesn't fade: after 15 frames, 0.25 s of its 0.5 s, it is still at 0.6, and
// at frame 30 it ends at once.
TEST_F(HapticsTest, ContinuousHoldsForItsDuration) {
    Haptics::PlayContinuous(0.6f, 0.5f, 0.5f);
    driver_.AdvanceFrames(15);
    EXPECT_TRUE(Haptics::CurrentPulse().active);
    EXPECT_FLOAT_EQ(Haptics::CurrentPulse().strength, 0.6f);
    driver_.AdvanceFrames(15);
    EXPECT_FALSE(Haptics::CurrentPulse().active);

    // Two seconds would last 120 frames, so after a single frame it can only be Stop() that ends
    // the pulse.
    Haptics::PlayContinuous(0.6f, 0.5f, 2.0f);
    driver_.AdvanceFrames(1);
    Haptics::Stop();
    EXPECT_FALSE(Haptics::CurrentPulse().active);
    // Nothing to feel, nothing to show.
    Haptics::PlayContinuous(0.0f, 0.5f, 1.0f);
    EXPECT_FALSE(Haptics::CurrentPulse().active);
    // A negative duration is treated like zero intensity and shows no pulse.
    Haptics::PlayContinuous(0.5f, 0.5f, -1.0f);
    EXPECT_FALSE(Haptics::CurrentPulse().active);
}

}  // namespace
}  // namespace Engine
