#pragma once

#include "platform/render/AnimatorController.h"

namespace Core::Managers {

// The judges' state machine. The clips turn three pivots found by name under the judge: "HeadPivot",
// "CardShoulder" (the arm holding the score card; at rest the arm points up) and "FreeShoulder". The judge
// faces -z, towards the camera that watches the jury.
struct JudgeAnimatorController {
    static constexpr const char* IdleState = "Idle";  // card down behind the desk; the default state
    static constexpr const char* GivePointState = "GivePoint";
    static constexpr const char* PointShownState = "PointShown";  // card held up after GivePoint
    static constexpr const char* HidePointState = "HidePoint";
    static constexpr const char* PointState = "Humanoid_Point";  // points at the viewer, then idles

    static constexpr const char* HeadPivot = "HeadPivot";
    static constexpr const char* CardShoulder = "CardShoulder";
    static constexpr const char* FreeShoulder = "FreeShoulder";

    // The card arm leans this far over the head about the judge's z axis, always; it swings about the x axis
    // only, up over the head and back behind the desk, so a card never sweeps across a neighbour's (degrees).
    static constexpr float CardLeanAngle = 25.0f;
    static constexpr float CardUpAngle = 0.0f;
    static constexpr float CardDownAngle = 180.0f;
    static constexpr float GivePointLength = 0.45f;
    static constexpr float HidePointLength = 0.35f;

    // One controller drives every judge; each animator keeps its own state.
    static Engine::AnimatorControllerPtr Shared();
};

}  // namespace Core::Managers
