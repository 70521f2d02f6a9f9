/*
 * Drives an Animator through a small locomotion controller and checks its current state, its
 * normalized time and the pose it asked for. The clips move nothing: their sample functions append
 * to a shared record that the tests read back. Parameters set by a test lead to transitions when
 * time next advances, either through driver frames or, where exact steps matter, by calling
 * Advance on the animator itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/AnimationSystem.h"
#include "platform/render/Animator.h"

namespace Engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// What the clips were last asked to pose, per state.
struct Samples {
    std::vector<std::pair<std::string, float>> calls;
    // Searches from the newest call, so repeated samples of a state give the latest. -1 means the
    // state was never sampled; it can't be mistaken for a pose, as the times expected here start
    // at 0.
    float Last(const std::string& state) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->first == state) return it->second;
        return -1.0f;
    }
};

AnimationClipPtr Clip(const std::string& name, float length, bool loop, std::shared_ptr<Samples> samples) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    // The function holds its own share of the record, so the record lives as long as a clip that
    // writes to it. The time it gets is normalized: the middle of Jump arrives as 0.5, not as 0.25
    // seconds.
    clip->sample = [name, samples](GameObject&, float t) { samples->calls.emplace_back(name, t); };
    return clip;
}

// Idle <-> Walk on a bool, Walk <-> Run on a float, any state -> Jump on a trigger, Jump -> Idle at its end.
struct Locomotion {
    GameDriver driver;
    std::shared_ptr<Samples> samples = std::make_shared<Samples>();
    AnimatorControllerPtr controller = std::make_shared<AnimatorController>();
    Animator* animator = nullptr;

    Locomotion() {
        InstallAnimationSystem(driver.world());
        auto& c = *controller;
        c.AddParameter("walking", Type::Bool);
        c.AddParameter("speed", Type::Float);
        c.AddParameter("jump", Type::Trigger);
        // A default of 1 lets Walk run at its own rate in tests that leave the parameter alone.
        c.AddParameter("time", Type::Float).defaultFloat = 1.0f;
        c.AddState("Idle", Clip("Idle", 1.0f, true, samples));
        c.AddState("Walk", Clip("Walk", 1.0f, true, samples)).speedParameter = "time";
        c.AddState("Run", Clip("Run", 0.5f, true, samples));
        c.AddState("Jump", Clip("Jump", 0.5f, false, samples));
        c.AddTransition("Idle", "Walk").AddCondition(Mode::If, 0, "walking");
        c.AddTransition("Walk", "Idle").AddCondition(Mode::IfNot, 0, "walking");
        c.AddTransition("Walk", "Run").AddCondition(Mode::Greater, 0.5f, "speed");
        c.AddTransition("Run", "Walk").AddCondition(Mode::Less, 0.5f, "speed");
        c.AddAnyStateTransition("Jump").AddCondition(Mode::If, 0, "jump");
        // No condition here: Jump leaves once it has played through, 0.5 seconds after it starts
        // at normal speed.
        c.AddTransition("Jump", "Idle").ExitTime(1.0f);
        animator = GameObject::Create("Model")->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
    }
};

TEST(AnimatorTest, BoolAndFloatConditionsMoveBetweenStates) {
    Locomotion f;
    EXPECT_EQ(f.animator->GetCurrentStateName(), "Idle");  // the first state is the default
    struct Step {
        const char* set;
        float value;
        const char* expected;
    };
    // Greater and Less are strict: exactly 0.5 moves neither way.
    const Step steps[] = {{"walking", 1, "Walk"}, {"speed", 0.5f, "Walk"}, {"speed", 0.51f, "Run"},
                          {"speed", 0.5f, "Run"}, {"speed", 0.2f, "Walk"}, {"walking", 0, "Idle"}};
    // The steps build on one another. Walking stays on through the speed changes, so a speed of
    // 0.2 brings Run back to Walk and not on to Idle; from there the last step reaches Idle.
    for (const Step& s : steps) {
        if (std::string(s.set) == "walking")
            f.animator->SetBool(s.set, s.value != 0);
        else
            f.animator->SetFloat(s.set, s.value);
        f.driver.AdvanceFrames(2);
        EXPECT_EQ(f.animator->GetCurrentStateName(), s.expected) << "after " << s.set << " = " << s.value;
    }
}

TEST(AnimatorTest, TriggerIsUsedOnceAndWaitsUntilSomethingUsesIt) {
    Locomotion f;
    f.animator->SetTrigger("jump");
    f.driver.Frame();
    EXPECT_TRUE(f.animator->IsInState("Jump"));
    EXPECT_FALSE(f.animator->GetBool("jump")) << "taking the transition uses the trigger up";

    // Any-state transitions don't restart their own state, and the trigger set meanwhile stays set.
    f.animator->SetTrigger("jump");
    f.driver.AdvanceFrames(5);
    EXPECT_TRUE(f.animator->IsInState("Jump"));
    EXPECT_TRUE(f.animator->GetBool("jump"));

    // Jump ends into Idle, where the waiting trigger fires exactly one more jump.
    f.driver.Advance(0.5f);
    // Two jumps are involved. The half second finishes the first, Idle takes over, and the trigger
    // left waiting starts the second within the same call, which spends it.
    EXPECT_TRUE(f.animator->IsInState("Jump"));
    EXPECT_FALSE(f.animator->GetBool("jump"));
    // 0.6 seconds outlasts the 0.5-second clip, and with no trigger left Idle holds.
    f.driver.Advance(0.6f);
    EXPECT_TRUE(f.animator->IsInState("Idle"));

    f.animator->SetTrigger("jump");
    f.animator->ResetTrigger("jump");
    f.driver.AdvanceFrames(3);
    EXPECT_TRUE(f.animator->IsInState("Idle")) << "a reset trigger fires nothing";
}

TEST(AnimatorTest, SpeedsScaleNormalizedTime) {
    struct Case {
        float animatorSpeed, timeParameter, seconds, expected;
    };
    // Walk is one second long; its speed is animator.speed x the "time" parameter.
    const Case cases[] = {{1, 1, 0.25f, 0.25f},
                          {1, 2, 0.25f, 0.5f},
                          {2, 0.5f, 0.3f, 0.3f},
                          {1, 0, 0.5f, 0.0f},
                          {0.5f, 3, 1.0f, 1.5f}};
    for (const Case& c : cases) {
        Locomotion f;
        f.animator->speed = c.animatorSpeed;
        f.animator->SetFloat("time", c.timeParameter);
        f.animator->SetBool("walking", true);  // or Walk would hand over to Idle at once
        f.animator->Play("Walk");
        f.animator->Advance(0.016f);  // entering samples the start and does not move time
        f.animator->Advance(c.seconds);
        // Speed 0.5 and parameter 3 give 1.5 over one second: the normalized time keeps counting
        // past 1, while the pose is its fraction, 0.5.
        EXPECT_NEAR(f.animator->normalizedTime(), c.expected, 1e-5f)
            << "speed " << c.animatorSpeed << " x time " << c.timeParameter;
        EXPECT_NEAR(f.samples->Last("Walk"), c.expected - std::floor(c.expected), 1e-5f)
            << "loops wrap the pose";
        EXPECT_NEAR(f.animator->GetCurrentAnimatorStateInfo().speed, c.animatorSpeed * c.timeParameter,
                    1e-6f);
    }
}

TEST(AnimatorTest, PlayStartsAStateAtTheGivenTime) {
    Locomotion f;
    f.animator->Play("Jump", 0, 0.5f);
    EXPECT_TRUE(f.animator->IsInState("Jump"));
    EXPECT_FLOAT_EQ(f.animator->normalizedTime(), 0.5f);
    f.animator->Advance(0.1f);
    EXPECT_FLOAT_EQ(f.samples->Last("Jump"), 0.5f) << "the first pose is the requested time exactly";
    f.animator->Advance(0.1f);
    EXPECT_NEAR(f.samples->Last("Jump"), 0.7f, 1e-5f);  // 0.1 s of a 0.5 s clip
    f.animator->Advance(0.1f);
    // The time stands at about 0.9 now, still short of the exit time of 1; the next 0.1 seconds
    // adds 0.2 and takes it to 1.1.
    EXPECT_TRUE(f.animator->IsInState("Jump"));
    f.animator->Advance(0.1f);
    EXPECT_TRUE(f.animator->IsInState("Idle")) << "past its exit time Jump hands over to Idle";

    // Emptied first, so that the message found below has to come from this Play.
    Log::ClearCaptured();
    f.animator->Play("Fly");
    EXPECT_TRUE(f.animator->IsInState("Idle"));
    EXPECT_TRUE(Log::Contains("'Fly' could not be found"));
}

TEST(AnimatorTest, ControllerIsSharedButStateAndParametersAreNot) {
    Locomotion f;
    auto* second = GameObject::Create("Second")->AddComponent<Animator>();
    second->runtimeAnimatorController = f.controller;
    f.animator->SetBool("walking", true);
    f.driver.AdvanceFrames(2);
    EXPECT_TRUE(f.animator->IsInState("Walk"));
    EXPECT_TRUE(second->IsInState("Idle"));
    EXPECT_FALSE(second->GetBool("walking"));
}

TEST(AnimatorTest, FollowsScaledOrUnscaledTimeInTheFrame) {
    for (AnimatorUpdateMode mode : {AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime}) {
        Locomotion f;
        f.animator->updateMode = mode;
        // The time scale is not part of the rig, so it goes back to 1 before the next one is
        // built. With the scale at 0, the half second moves Idle, a one-second clip, by 0.5 in
        // unscaled mode and by nothing in normal mode.
        Time::SetTimeScale(0.0f);
        f.driver.Advance(0.5f);
        Time::SetTimeScale(1.0f);
        const float expected = mode == AnimatorUpdateMode::Normal ? 0.0f : 0.5f;
        EXPECT_NEAR(f.animator->normalizedTime(), expected, 0.02f);
    }
}

TEST(AnimatorTest, DisabledAnimatorHoldsStill) {
    Locomotion f;
    f.driver.AdvanceFrames(10);
    const float before = f.animator->normalizedTime();
    f.animator->SetEnabled(false);
    f.driver.AdvanceFrames(10);
    EXPECT_FLOAT_EQ(f.animator->normalizedTime(), before);
    // This rig has one animator, so an empty list shows that All leaves out disabled ones.
    EXPECT_TRUE(Animator::All().empty());
}

}  // namespace
}  // namespace Engine
