#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ease.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Core::Managers {

class PlayerController;

// Drives the game camera through its rig (root → parent → pivot → camera): the lobby pan, the follow modes
// of the lobby walk and the run, and the podium shots.
class CameraManager : public Engine::Component {
public:
    static CameraManager* Instance() { return instance_.Get(); }

    Engine::Ref<Engine::Transform> cameraRoot;
    Engine::Ref<Engine::Transform> cameraParent;
    Engine::Ref<Engine::Transform> cameraPivot;
    Engine::Ref<Engine::Camera> mainCamera;
    glm::vec3 rootCameraStartPosition{0.0f};
    glm::quat camStartQua{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<PlayerController> playerController;
    glm::vec3 cameraOffset{0.0f};
    Engine::Tween cameraPivotPositionTween, cameraPivotRotationTween, cameraParentPositionTween,
        cameraParentRotationTween;
    Engine::Tween aiPlayerLookTween, myPlayerLookTween, levelEndPositionTween, levelEndRotationTween;
    Engine::Tween parentPosTween, parentRotTween, pivotPosTween, pivotRotTween;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    void Initialize(PlayerController& controller, glm::vec3 lobbyPosition);
    void Reset();
    void StartLobbyCameraEase();
    void CompleteLobbyCameraEase(float duration);
    void FollowMyPlayerDuringLobbyExit();
    void FollowPlayerDuringGameplay();
    void LookAtAiCharacter(glm::vec3 targetPosition, float duration);
    void LookAtMyCharacter(glm::vec3 targetPosition, float duration);
    void HandleLevelEndTween(Engine::Transform& target, glm::vec3 xOffset, float duration, bool resetParents,
                             Engine::Ease moveEase, Engine::Ease rotateEase);
    void ResetLobbyTweens();
    void ResetLevelEndTweens();

    bool FollowMyPlayerTarget() const;
    bool FollowGameplayTarget() const;
    glm::vec3 PlayerFollowTargetPosition() const;

private:
    // Steps the camera aside, out of the room kept round the runway models, while a level-end move flies it.
    void KeepClearOfModels();

    static inline Engine::Ref<CameraManager> instance_;
};

}  // namespace Core::Managers
