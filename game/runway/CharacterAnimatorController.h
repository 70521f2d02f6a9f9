#pragma once

#include "platform/render/AnimatorController.h"

namespace Core::Models {

// The runway models' state machine: the names the character code plays and sets, every state's speed
// scaled by the "time" parameter that the animator time controller tweens for slow motion.
//
// The clips pose these bones, looked up by name anywhere under the animated object; a model without one
// of them simply keeps that part still:
//   Hips, Spine, Chest, Head, UpperArm.L, LowerArm.L, UpperArm.R, LowerArm.R,
//   UpperLeg.L, LowerLeg.L, UpperLeg.R, LowerLeg.R
// Only local rotations are written, so the runway controller stays in charge of where a model is.
struct CharacterAnimatorController {
    // States.
    static constexpr const char* BeforeGradingState = "Armature_Before_Grading";  // the default state
    static constexpr const char* StandingIdleState = "Armature__Standing_idle";
    static constexpr const char* RunState = "CatwalkFi";
    static constexpr const char* FinalIdleState = "Armature_final_idle";
    static constexpr const char* GradingState = "Grading";
    static constexpr const char* GradingMirroredState = "GradingMirrored";
    static constexpr const char* WalkToOpponentState = "walkToOpponent";
    static constexpr const char* KickAsPlayerState = "kickAsPlayer";
    static constexpr const char* KickAsAiState = "kickAsAi";
    static constexpr const char* GetKickedState = "kick_karsi_fly";
    static constexpr const char* CryState = "Cry";

    // Parameters.
    static constexpr const char* RunParameter = "runDefault";
    static constexpr const char* FinalIdleParameter = "final_idle";
    static constexpr const char* GradingTrigger = "Grading";
    static constexpr const char* GradingMirroredTrigger = "GradingMirrored";
    static constexpr const char* KickAsPlayerTrigger = "kickAsPlayer";
    static constexpr const char* KickAsAiTrigger = "kickAsAi";
    static constexpr const char* CryTrigger = "Cry";
    static constexpr const char* TimeParameter = "time";

    // One controller drives every model; each animator keeps its own state and parameter values.
    static Engine::AnimatorControllerPtr Shared();
    // A separate copy, for a model whose controller is changed at run time.
    static Engine::AnimatorControllerPtr Create();
};

}  // namespace Core::Models
