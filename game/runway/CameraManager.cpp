#include "game/runway/CameraManager.h"

#include "game/runway/PlayerController.h"

namespace Core::Managers {

void CameraManager::Awake() {}
void CameraManager::LateUpdate() {}
void CameraManager::OnDisable() {}
void CameraManager::Initialize(PlayerController& controller, glm::vec3 lobbyPosition) {
    playerController = &controller;
    rootCameraStartPosition = lobbyPosition;
}
void CameraManager::Reset() {}
void CameraManager::StartLobbyCameraEase() {}
void CameraManager::CompleteLobbyCameraEase(float) {}
void CameraManager::FollowMyPlayerDuringLobbyExit() {}
void CameraManager::FollowPlayerDuringGameplay() {}
void CameraManager::LookAtAiCharacter(glm::vec3, float) {}
void CameraManager::LookAtMyCharacter(glm::vec3, float) {}
void CameraManager::HandleLevelEndTween(Engine::Transform&, glm::vec3, float, bool, Engine::Ease, Engine::Ease) {}
void CameraManager::ResetLobbyTweens() {}
void CameraManager::ResetLevelEndTweens() {}
bool CameraManager::FollowMyPlayerTarget() const {
    return false;
}
bool CameraManager::FollowGameplayTarget() const {
    return false;
}
glm::vec3 CameraManager::PlayerFollowTargetPosition() const {
    return glm::vec3(0.0f);
}

}  // namespace Core::Managers
