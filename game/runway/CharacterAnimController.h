#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Core::Models {

class Personality;
class PlayAnimator;

// A runway model's moves on top of its animator's state machine.
class CharacterAnimController : public Engine::Component {
public:
    static constexpr const char* beforeGradingName = "Armature_Before_Grading";
    static constexpr const char* finalIdleName = "Armature_final_idle";
    static constexpr const char* idleAnimName = "Armature__Standing_idle";
    static constexpr const char* runAnimName = "CatwalkFi";
    static constexpr const char* kickAnimName = "kick";
    static constexpr const char* walkToOpponentAnimName = "walkToOpponent";
    static constexpr const char* get_kickAnimName = "kick_karsi_fly";
    static constexpr const char* kickAsPlayerAnimName = "kickAsPlayer";
    static constexpr const char* kickAsAiAnimName = "kickAsAi";
    static constexpr const char* runParaName = "runDefault";
    static constexpr const char* finalIdleParaName = "final_idle";
    static constexpr const char* finalPoseParaName = "final_pose";
    static constexpr const char* kickParaName = "kick";
    static constexpr const char* getKickParaName = "get_kick";

    Engine::Ref<PlayAnimator> playAnimator;
    Engine::Ref<Engine::Animator> animator;

    void Awake() override;
    // Calls the model's footstep hooks as the walk and run cycles pass each foot's landing.
    void LateUpdate() override;

    void PlayIdleAnim();
    void PlayRunAnim();
    void PlayFinalIdle();
    void PlayFinalIdleAnimation();
    void PlayFinalPoseAnim(bool isMyChar);
    void PlayKickAnim(bool myPlayerWon);
    void PlayGetKickAnim();
    void PlayCryAnim();
    void PlayWalkToOpponentAnim();
    void ResetAllBools();

private:
    Engine::Routine WaitAndGetKicked();

    Engine::Ref<Personality> personality;
    std::string stepStateName;  // the walk or run state being followed; empty while in neither
    float lastStepTime = 0.0f;
};

}  // namespace Core::Models
