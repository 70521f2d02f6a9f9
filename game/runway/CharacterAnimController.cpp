/*
 * Starts a runway model's animations and fires star particles in time with its steps. The Play
 * methods first clear the run flag, then set an animator parameter or go through PlayAnimator.
 * LateUpdate works apart from them: it watches which state is current and compares its progress
 * between frames to find where a foot landed.
 */
#include "game/runway/CharacterAnimController.h"

#include <cmath>

#include "game/runway/Personality.h"
#include "game/runway/PlayAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"

namespace Core::Models {

namespace {

constexpr float GetKickedDelay = 0.6f;
// Where in a walk or run cycle each foot lands (the catwalk clip swings the left leg forward first).
constexpr float LeftFootStep = 0.25f;
constexpr float RightFootStep = 0.75f;

// Counts whole cycles past the phase, so it works in every loop of the clip. For phase 0.25, going
// from 1.2 to 1.3 takes the floor from 0 to 1 and gives true. A frame that spans several cycles
// still reports one step.
bool Crossed(float from, float to, float phase) {
    return std::floor(to - phase) > std::floor(from - phase);
}

}  // namespace

void CharacterAnimController::Awake() {
    playAnimator = GetComponent<PlayAnimator>();
    animator = GetComponent<Engine::Animator>();
}

void CharacterAnimController::PlayIdleAnim() {
    ResetAllBools();
    if (playAnimator) playAnimator->PlayAnimation(beforeGradingName);
}

void CharacterAnimController::PlayRunAnim() {
    ResetAllBools();
    if (animator) animator->SetBool(runParaName, true);
}

void CharacterAnimController::PlayFinalIdle() {
    ResetAllBools();
    if (animator) animator->SetBool(finalIdleParaName, true);
}

void CharacterAnimController::PlayFinalIdleAnimation() {
    ResetAllBools();
    if (playAnimator) playAnimator->PlayAnimation(finalIdleName);
}

void CharacterAnimController::PlayFinalPoseAnim(bool isMyChar) {
    ResetAllBools();
    if (animator) animator->SetTrigger(isMyChar ? "Grading" : "GradingMirrored");
}

void CharacterAnimController::PlayKickAnim(bool myPlayerWon) {
    ResetAllBools();
    if (playAnimator) playAnimator->SetTrigger(myPlayerWon ? kickAsPlayerAnimName : kickAsAiAnimName);
}

void CharacterAnimController::PlayGetKickAnim() {
    ResetAllBools();
    // The run flag drops now, but the kicked clip starts only after the delay of 0.6 seconds.
    StartRoutine(WaitAndGetKicked());
}

void CharacterAnimController::PlayCryAnim() {
    ResetAllBools();
    if (playAnimator) playAnimator->SetTrigger("Cry");
}

void CharacterAnimController::PlayWalkToOpponentAnim() {
    ResetAllBools();
    if (playAnimator) playAnimator->PlayAnimation(walkToOpponentAnimName);
}

void CharacterAnimController::ResetAllBools() {
    if (animator) animator->SetBool(runParaName, false);
}

Engine::Routine CharacterAnimController::WaitAndGetKicked() {
    co_await Engine::WaitForSeconds(GetKickedDelay);
    if (playAnimator) playAnimator->PlayAnimation(get_kickAnimName);
}

void CharacterAnimController::LateUpdate() {
    // The clips carry no events, so the footsteps follow the walk and run states' progress instead.
    const Engine::Animator* a = animator.Get();
    if (!a) return;
    const Engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo();
    if (!state.IsName(runAnimName) && !state.IsName(walkToOpponentAnimName)) {
        // Forgetting the name makes the next walk or run count as newly entered, so its progress
        // isn't compared with a stale time.
        stepStateName.clear();
        return;
    }
    const float from = lastStepTime;
    // Stored before the early returns below, so the next frame measures from this one even when no
    // step is fired.
    lastStepTime = state.normalizedTime;
    // Progress in one state says nothing about another, so the first frame of a state only records
    // its name and time.
    if (state.name != stepStateName) {
        stepStateName = state.name;
        return;
    }
    if (lastStepTime <= from) return;  // restarted or standing still
    const bool left = Crossed(from, lastStepTime, LeftFootStep);
    const bool right = Crossed(from, lastStepTime, RightFootStep);
    if (!left && !right) return;
    // Looked up at the first footfall and then kept; while none is found, later footfalls try
    // again.
    if (!personality) personality = gameObject().GetComponentInParent<Personality>();
    if (!personality) return;
    if (left) personality->ShineLeftStarWalkParticle();
    if (right) personality->ShineRightStarWalkParticle();
}

}  // namespace Core::Models
