/*
 * Plays a model's moves through CharacterAnimController and checks what comes out: animator states
 * and flags, bone rotations, and the star effects that mark footsteps. A test builds a model
 * without clothes, adds any bones it wants to watch, and then attaches the animation components
 * with Animated. Calls on the controller change the animator, and frames stepped by the driver let
 * the clips move the bones and set off timed effects. The last test stands apart and checks an
 * aligner that copies its holder's rotation and scale into a particle system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "game/runway/CharacterAnimController.h"
#include "game/runway/CharacterAnimatorController.h"
#include "game/runway/PArticleAligner.h"
#include "game/runway/PlayAnimator.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Animator.h"
#include "tests/game/runway/RunwayModelFixture.h"

namespace {

using Core::Models::CharacterAnimatorController;
using Core::Models::CharacterAnimController;
using Core::Models::PlayAnimator;
using RunwayTesting::Model;

class CharacterAnimControllerTest : public RunwayTesting::RunwayModelTest {
protected:
    // A model as the template wires it: animator, PlayAnimator and the controller next to its Personality.
    CharacterAnimController* Animated(Model& m) {
        // The scope stays open until the function returns, so it spans all three components and
        // the setting of their data. The controller is added last, when the animator and
        // PlayAnimator are in place. Its own references to them are not set here; the kick test
        // asserts that it has them.
        Engine::World::BuildScope scope;
        m.root->AddComponent<Engine::Animator>()->runtimeAnimatorController =
            CharacterAnimatorController::Shared();
        m.root->AddComponent<PlayAnimator>()->animationNames = {
            "Armature_Before_Grading", "Armature_final_idle", "walkToOpponent", "kick_karsi_fly"};
        return m.root->AddComponent<CharacterAnimController>();
    }
    // The empty list gives a model with no outfit pieces, as these tests look only at movement.
    Model Bare(const std::string& name) {
        return BuildModel(std::vector<RunwayTesting::ConceptData>{}, name);
    }
};

// Both calls are made in the same frame, yet only the kicker changes state in it. The other model
// must still be waiting after that frame and 0.5 s more, and must be flying 0.15 s later, so its
// delay lies between about 0.5 and 0.67 s.
TEST_F(CharacterAnimControllerTest, TheOpponentsKickLandsAtOnceAndThePlayerFliesOffLater) {
    Model me = Bare("Me");
    Model ai = Bare("Ai");
    CharacterAnimController* mine = Animated(me);
    CharacterAnimController* theirs = Animated(ai);
    ASSERT_NE(mine->animator.Get(), nullptr);
    ASSERT_NE(mine->playAnimator.Get(), nullptr);

    theirs->PlayKickAnim(false);
    mine->PlayGetKickAnim();
    driver.Frame();
    EXPECT_TRUE(theirs->animator->IsInState("kickAsAi"));
    driver.Advance(0.5f);
    EXPECT_FALSE(mine->animator->IsInState("kick_karsi_fly"));
    driver.Advance(0.15f);
    EXPECT_TRUE(mine->animator->IsInState("kick_karsi_fly"));
    // The kicker is still in its kick when the other model takes off, so the two clips overlap.
    EXPECT_TRUE(theirs->animator->IsInState("kickAsAi"));
}

// No frame is run in this test: flags and states have to change within the calls themselves. The
// run flag is cleared by the idle and by the walk to the opponent, while final_idle, once set,
// outlasts both a run and that walk.
TEST_F(CharacterAnimControllerTest, EveryMoveStopsTheRunButTheFinalIdleStaysOn) {
    Model me = Bare("Me");
    CharacterAnimController* moves = Animated(me);
    Engine::Animator& animator = *moves->animator;

    moves->PlayRunAnim();
    EXPECT_TRUE(animator.GetBool("runDefault"));
    moves->PlayIdleAnim();
    EXPECT_FALSE(animator.GetBool("runDefault"));
    EXPECT_TRUE(animator.IsInState("Armature_Before_Grading"));

    moves->PlayFinalIdle();
    moves->PlayRunAnim();
    EXPECT_TRUE(animator.GetBool("runDefault"));
    EXPECT_TRUE(animator.GetBool("final_idle"));
    moves->PlayWalkToOpponentAnim();
    EXPECT_FALSE(animator.GetBool("runDefault"));
    EXPECT_TRUE(animator.GetBool("final_idle"));
    EXPECT_TRUE(animator.IsInState("walkToOpponent"));
}

// A bone the next clip leaves alone goes back to rest exactly, after the run has swung it.
TEST_F(CharacterAnimControllerTest, ABoneTheNextClipLeavesAloneReturnsToRest) {
    Model me = Bare("Me");
    // Only their names tie these plain objects to the clips, so a misspelt bone would simply stay
    // still.
    Engine::Transform& leg = Engine::GameObject::Create("UpperLeg.L", &me.root->transform())->transform();
    Engine::Transform& hips = Engine::GameObject::Create("Hips", &me.root->transform())->transform();
    CharacterAnimController* moves = Animated(me);
    moves->PlayRunAnim();
    driver.Advance(0.3f);
    // For a rotation, w is the cosine of half the angle, so a value below 0.9999 means a turn of
    // more than about 1.6 degrees.
    ASSERT_LT(std::abs(leg.localRotation.w), 0.9999f) << "the run swings the leg";
    moves->PlayIdleAnim();
    driver.Advance(0.3f);
    // Compared exactly, so a small remainder of the run's swing would fail here.
    EXPECT_EQ(leg.localRotation.w, 1.0f);
    EXPECT_EQ(glm::vec3(leg.localRotation.x, leg.localRotation.y, leg.localRotation.z), glm::vec3(0.0f));
    // The hips prove that the idle clip is at work, so the leg's return is not just the effect of
    // nothing being animated.
    EXPECT_LT(std::abs(hips.localRotation.w), 0.9999f) << "the lobby pose turns the hips";
}

// A pose holds some bones still from frame to frame and each keeps its rotation; one set from outside is set
// back, and new angles (the next clip's) turn the bone anew.
TEST_F(CharacterAnimControllerTest, AStillBoneKeepsItsRotationUntilItsAnglesChange) {
    Model me = Bare("Me");
    Engine::Transform& arm = Engine::GameObject::Create("UpperArm.L", &me.root->transform())->transform();
    CharacterAnimController* moves = Animated(me);
    moves->PlayIdleAnim();  // the lobby: a hand on the hip
    driver.Advance(0.5f);
    EXPECT_EQ(arm.localRotation, Engine::QuatFromGlmEuler({-15.0f, 0.0f, -35.0f}));
    // Stands for other code writing to the bone. The pose's angles have not changed since the last
    // frame, yet a single frame must put the rotation back.
    arm.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    driver.Frame();
    EXPECT_EQ(arm.localRotation, Engine::QuatFromGlmEuler({-15.0f, 0.0f, -35.0f}));
    moves->PlayFinalIdle();  // arms folded
    driver.Advance(1.0f);
    // Checked before the arm, so that a late change of state is not mistaken for a wrong rotation.
    ASSERT_TRUE(moves->animator->IsInState("Armature_final_idle"));
    EXPECT_EQ(arm.localRotation, Engine::QuatFromGlmEuler({-40.0f, 0.0f, -20.0f}));
}

// A landing shows as the star effect moving from the model's root to the foot and playing. A
// quarter of the 1.1 s cycle is 0.275 s, so the left stars are still on the root at 0.2 s and on
// the foot at 0.4 s. The right ones follow between 0.4 and 0.9 s.
TEST_F(CharacterAnimControllerTest, RunningLeavesAFootprintForEachFootInTurn) {
    Model me = Bare("Me");
    CharacterAnimController* moves = Animated(me);
    me.personality->EnableEffect(0);
    Engine::Transform& left = me.Child("LeftStars").transform();
    Engine::Transform& right = me.Child("RightStars").transform();

    moves->PlayRunAnim();
    driver.Advance(0.2f);  // the catwalk cycle is 1.1 s; the left foot lands a quarter in
    ASSERT_TRUE(moves->animator->IsInState("CatwalkFi"));
    EXPECT_EQ(left.parent(), &me.root->transform());
    driver.Advance(0.2f);
    EXPECT_EQ(left.parent(), me.personality->leftFootTransform.Get());
    EXPECT_TRUE(me.Particle("LeftStars").isPlaying());
    EXPECT_EQ(right.parent(), &me.root->transform());
    driver.Advance(0.5f);
    EXPECT_EQ(right.parent(), me.personality->rightFootTransform.Get());
    EXPECT_TRUE(me.Particle("RightStars").isPlaying());

    // Standing still leaves no footprints.
    moves->PlayIdleAnim();
    // Put back by hand, so that another left footstep would show as a change of parent. The wait
    // of 1.2 s is longer than a whole cycle, which leaves time for one.
    left.SetParent(&me.root->transform());
    driver.Advance(1.2f);
    EXPECT_EQ(left.parent(), &me.root->transform());
}

// The aligner sits on the holder and writes to a particle system on its child. The holder's angles
// arrive in degrees, one axis each, and the start size is the product of both scales: 2.0 x 1.5 =
// 3.0. Some checks read a range's min and others its max, so both ends have to be written.
TEST_F(CharacterAnimControllerTest, ParticleAlignerFollowsItsHoldersRotationAndScale) {
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->transform().SetEulerAngles({10.0f, 20.0f, 30.0f});
    holder->transform().localScale = glm::vec3(2.0f);
    Engine::GameObject* effect = Engine::GameObject::Create("Effect", &holder->transform());
    effect->transform().localScale = glm::vec3(1.5f);
    auto* system = effect->AddComponent<Engine::ParticleSystem>();
    auto* aligner = holder->AddComponent<Core::Models::PArticleAligner>();
    aligner->ps = system;

    driver.Frame();
    EXPECT_TRUE(system->main.startRotation3D);
    EXPECT_NEAR(system->main.startRotationX.min, 10.0f, 1e-3f);
    EXPECT_NEAR(system->main.startRotationY.max, 20.0f, 1e-3f);
    EXPECT_NEAR(system->main.startRotationZ.min, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(system->main.startSize.min, 3.0f);

    holder->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    holder->transform().localScale = glm::vec3(0.5f);
    driver.Frame();
    EXPECT_NEAR(system->main.startRotationY.min, 90.0f, 1e-3f);
    // The size is worked out afresh from the scales, 0.5 x 1.5 = 0.75. Scaling the earlier 3.0
    // again would give 1.5.
    EXPECT_FLOAT_EQ(system->main.startSize.max, 0.75f);
}

}  // namespace
