/*
 * Tests slow motion that works by tweening a float parameter on registered animators, not by
 * changing the game clock. Register wraps an animator in a record and hands it to the global
 * controller; ChangeTimeAllAnimators then starts one tween per usable record towards a target
 * speed. The tests let time pass and read the parameter back, or measure how fast the animation
 * state really moves, and check that animators outside the list keep their speed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/CustomAnimator.h"
#include "game/runway/CharacterAnimatorController.h"
#include "game/runway/GlobalAnimatorTimeController.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "tests/game/GameTesting.h"

namespace {

using Core::Managers::GlobalAnimatorTimeController;
using Core::Models::CharacterAnimatorController;

class AnimatorTimeTest : public GameTesting::GameTest {
protected:
    // The shared character controller supplies the "time" parameter and the walking states that
    // these tests rely on.
    Engine::Animator* Model(const std::string& name) {
        auto* animator = Engine::GameObject::Create(name)->AddComponent<Engine::Animator>();
        animator->runtimeAnimatorController = CharacterAnimatorController::Shared();
        return animator;
    }
    // Returns the record because registration goes by record, not by model. Removal works the
    // other way round: it leaves the record null and names the animator in the last argument.
    std::shared_ptr<CustomAnimator> Register(Engine::Animator* animator,
                                             const std::string& parameter = "time") {
        auto custom = std::make_shared<CustomAnimator>(animator, parameter);
        controller().ManipulateCustomAnimators(true, custom, nullptr);
        return custom;
    }
    GlobalAnimatorTimeController& controller() { return *GlobalAnimatorTimeController::Instance(); }

    // How far the current state moves in `seconds`, in normalised time.
    float Progress(Engine::Animator& animator, float seconds) {
        // Measuring lets the whole scene run on, so two calls in a row cover two successive
        // stretches of time. The difference has a meaning only if the animator stays in the same
        // state.
        const float before = animator.normalizedTime();
        driver.Advance(seconds);
        return animator.normalizedTime() - before;
    }
};

TEST_F(AnimatorTimeTest, SlowDownMovesEveryRegisteredModelToTheTargetWithTheDefaultEase) {
    Engine::Animator* player = Model("Player");
    Engine::Animator* opponent = Model("Opponent");
    Register(player);
    Register(opponent);

    controller().ChangeTimeAllAnimators(0.1f, 2.0f);
    EXPECT_FLOAT_EQ(controller().duration, 2.0f);
    driver.Advance(1.0f);
    // OutQuad at 0.5 is 0.75, so the expected value is 1 - 0.9 x 0.75 = 0.325, well below the 0.55
    // of a linear change.
    const float halfway = 1.0f + (0.1f - 1.0f) * Engine::Evaluate(Engine::Ease::OutQuad, 0.5f);
    EXPECT_NEAR(player->GetFloat("time"), halfway, 0.02f);
    EXPECT_NEAR(opponent->GetFloat("time"), halfway, 0.02f);

    driver.Advance(1.1f);
    EXPECT_FLOAT_EQ(player->GetFloat("time"), 0.1f);
    EXPECT_FLOAT_EQ(opponent->GetFloat("time"), 0.1f);
    // Finished tweens stay in the list, one for each registered model.
    EXPECT_EQ(controller().tweens.size(), 2u);
}

TEST_F(AnimatorTimeTest, ASpeedUpStopsTheSlowDownWhereItIsAndRisesFromThere) {
    Engine::Animator* player = Model("Player");
    Register(player);
    controller().ChangeTimeAllAnimators(0.1f, 2.0f);
    driver.Advance(0.5f);
    // A quarter of the way in, the eased value is about 0.61, so the speed-up has to begin there
    // and not at 0.1 or 1.
    const float reached = player->GetFloat("time");
    ASSERT_GT(reached, 0.1f);
    ASSERT_LT(reached, 1.0f);

    controller().ChangeTimeAllAnimators(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(controller().duration, 1.0f);
    float previous = reached;
    // These 30 frames are half of the one-second speed-up. If the old tween were still writing the
    // parameter, the value would drop in some frame.
    for (int frame = 0; frame < 30; ++frame) {
        driver.Frame();
        EXPECT_GE(player->GetFloat("time"), previous) << "the slow-down would still pull it down";
        previous = player->GetFloat("time");
    }
    EXPECT_LT(previous, 1.0f) << "halfway up after half the speed-up";
    driver.Advance(0.55f);
    EXPECT_FLOAT_EQ(player->GetFloat("time"), 1.0f);
    // By now the slow-down's own two seconds are long over, so a tween that had survived would
    // have pulled the value down to 0.1.
    driver.Advance(2.0f);
    EXPECT_FLOAT_EQ(player->GetFloat("time"), 1.0f);
    EXPECT_EQ(controller().tweens.size(), 1u) << "stopped tweens are not kept";
}

TEST_F(AnimatorTimeTest, GoneModelsAndUnnamedParametersAreSkipped) {
    Engine::Animator* gone = Model("Gone");
    Engine::Animator* unnamed = Model("Unnamed");
    Engine::Animator* kept = Model("Kept");
    Engine::Animator* leavesMidway = Model("LeavesMidway");
    Register(gone);
    Register(unnamed, "");
    Register(kept);
    Register(leavesMidway);
    // Destroyed while its record is still registered, so the controller has to notice that the
    // animator is gone.
    Engine::DestroyImmediate(&gone->gameObject());
    Engine::Log::ClearCaptured();

    controller().ChangeTimeAllAnimators(0.1f, 1.0f);
    // Four records give two tweens: the destroyed model and the one without a parameter name get
    // none.
    EXPECT_EQ(controller().tweens.size(), 2u);
    driver.Advance(0.5f);
    // This model disappears while its tween is running. The remaining 0.6 s carry the tween past
    // its end at 1.0 s without its target.
    Engine::DestroyImmediate(&leavesMidway->gameObject());
    driver.Advance(0.6f);

    EXPECT_FLOAT_EQ(kept->GetFloat("time"), 0.1f);
    EXPECT_FLOAT_EQ(unnamed->GetFloat("time"), 1.0f);
    EXPECT_FALSE(Engine::Log::Contains("does not exist"));
}

TEST_F(AnimatorTimeTest, RegistrationsCountByRecordAndLeaveOnePerCall) {
    Engine::Animator* player = Model("Player");
    Engine::Animator* opponent = Model("Opponent");
    auto& list = controller().animators;

    auto first = Register(player);
    controller().ManipulateCustomAnimators(true, first, nullptr);
    EXPECT_EQ(list.size(), 1u) << "the same record is registered once";
    auto second = Register(player);
    Register(opponent);
    EXPECT_EQ(list.size(), 3u) << "a new record for the same model is another registration";

    // With neither record nor animator given, removal must do nothing and not, say, take the first
    // entry.
    controller().ManipulateCustomAnimators(false, nullptr, nullptr);
    EXPECT_EQ(list.size(), 3u) << "nothing to remove without an animator";
    controller().ManipulateCustomAnimators(false, nullptr, Model("Stranger"));
    EXPECT_EQ(list.size(), 3u);

    // The list is first, second, opponent. One call removes a single match, so a model registered
    // twice has to be removed twice before it is free of the slow motion.
    controller().ManipulateCustomAnimators(false, nullptr, player);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], second) << "the first registration of the model goes first";
    controller().ManipulateCustomAnimators(false, nullptr, player);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->animator.Get(), opponent);

    // An unregistered model no longer follows the slow motion.
    controller().ChangeTimeAllAnimators(0.1f, 0.5f);
    driver.Advance(0.6f);
    EXPECT_FLOAT_EQ(player->GetFloat("time"), 1.0f);
    EXPECT_FLOAT_EQ(opponent->GetFloat("time"), 0.1f);
}

TEST_F(AnimatorTimeTest, AnimationSpeedFollowsTheSlowMotion) {
    Engine::Animator* runner = Model("Runner");
    Engine::Animator* bystander = Model("Bystander");
    for (Engine::Animator* a : {runner, bystander}) a->SetBool("runDefault", true);
    Register(runner);
    // The transition into the walking state needs a frame to happen, and the measurements below
    // require that state.
    driver.Frame();
    ASSERT_TRUE(runner->IsInState("CatwalkFi"));

    const float normal = Progress(*runner, 1.0f);
    EXPECT_NEAR(normal, Progress(*bystander, 1.0f), 0.02f);
    // Guards the comparison above, which two animators standing still would also pass.
    EXPECT_GT(normal, 0.5f);

    controller().ChangeTimeAllAnimators(0.1f, 2.0f);
    // Waits until the two-second ramp is over, so that Progress measures the steady speed of 0.1
    // and not part of the change.
    driver.Advance(2.1f);
    EXPECT_NEAR(Progress(*runner, 1.0f), 0.1f * normal, 0.01f);
    // The bystander runs the same animation but was never registered, so it keeps its full speed.
    EXPECT_NEAR(Progress(*bystander, 1.0f), normal, 0.02f);

    controller().ChangeTimeAllAnimators(1.0f, 1.0f);
    driver.Advance(1.1f);
    EXPECT_NEAR(Progress(*runner, 1.0f), normal, 0.02f);
    // The change of speed must not have pushed the runner out of its walking state.
    EXPECT_TRUE(runner->IsInState("CatwalkFi"));
}

}  // namespace
