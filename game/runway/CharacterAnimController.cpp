#include "game/runway/CharacterAnimController.h"

namespace Core::Models {

void CharacterAnimController::Awake() {}
void CharacterAnimController::PlayIdleAnim() {}
void CharacterAnimController::PlayRunAnim() {}
void CharacterAnimController::PlayFinalIdle() {}
void CharacterAnimController::PlayFinalIdleAnimation() {}
void CharacterAnimController::PlayFinalPoseAnim(bool) {}
void CharacterAnimController::PlayKickAnim(bool) {}
void CharacterAnimController::PlayGetKickAnim() {}
void CharacterAnimController::PlayCryAnim() {}
void CharacterAnimController::PlayWalkToOpponentAnim() {}
void CharacterAnimController::ResetAllBools() {}
Engine::Routine CharacterAnimController::WaitAndGetKicked() {
    co_return;
}

}  // namespace Core::Models
