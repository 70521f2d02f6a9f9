#include "game/runway/CameraManager.h"

#include <array>

#include "game/presentation/OvraExtensions.h"
#include "game/runway/Outfit.h"
#include "game/runway/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Core::Managers {

namespace {

constexpr float LobbyPanDuration = 30.0f;
constexpr glm::vec3 LobbyPanAngles{0.0f, -15.0f, 0.0f};
constexpr glm::vec3 LobbyPivotPosition{0.36f, 0.0f, 0.0f};
constexpr glm::vec3 LobbyParentPosition{-1.14f, 0.0f, 0.0f};
constexpr glm::vec3 LobbyParentAngles{0.0f, 10.0f, 0.0f};
constexpr glm::vec3 LookAtAiAngles{0.0f, -9.0f, 0.0f};
constexpr glm::vec3 LookAtMyAngles{0.0f, 0.0f, 0.0f};

// The room the camera keeps round each runway model while it flies between podium marks, measured from the
// line through her feet and the top of her head: the straight flight from behind the runway to the opponent's
// pose shot overtakes the two models as they walk onto the stage, and would brush past their heads.
constexpr float ModelRoom = 2.4f;
constexpr float HeadTop = 0.35f;  // hair above the head's joint

// The point of the segment from a to b nearest p.
glm::vec3 NearestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? glm::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

void Stop(Engine::Tween& tween) {
    tween.Kill(false);
    tween = {};
}

}  // namespace

void CameraManager::Awake() {
    if (CameraManager* existing = instance_.Get(); existing && existing != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    cameraRoot = &transform();
    mainCamera = Engine::Camera::main();
}

void CameraManager::OnDisable() {
    ResetLobbyTweens();
    ResetLevelEndTweens();
}

void CameraManager::Initialize(PlayerController& controller, glm::vec3 lobbyPosition) {
    playerController = &controller;
    // The rig's camera may have woken after this component.
    if (!mainCamera) mainCamera = Engine::Camera::main();
    rootCameraStartPosition = lobbyPosition;
    if (Engine::Camera* camera = mainCamera.Get()) {
        camera->transform().localPosition = cameraOffset;
        camStartQua = camera->transform().rotation();
    } else {
        Engine::Log::Error("CameraManager '{}': no main camera in the scene", gameObject().name);
    }
}

void CameraManager::Reset() {
    // The podium sequence parents the jury to the camera; it goes with the level.
    if (Engine::Camera* camera = mainCamera.Get())
        OVRA::Utils::OvraExtensions::DestroyAllChildren(camera->transform());
    ResetLobbyTweens();
    ResetLevelEndTweens();
    if (cameraParent) {
        cameraParent->localPosition = glm::vec3(0.0f);
        cameraParent->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    if (cameraPivot) {
        cameraPivot->localPosition = glm::vec3(0.0f);
        cameraPivot->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    if (cameraRoot) cameraRoot->SetPosition(rootCameraStartPosition);
    if (Engine::Camera* camera = mainCamera.Get()) {
        camera->transform().localPosition = cameraOffset;
        camera->transform().SetRotation(camStartQua);
    }
    // The lobby pose: off to one side, turned towards the lobby door.
    if (cameraPivot) cameraPivot->localPosition = LobbyPivotPosition;
    if (cameraParent) {
        cameraParent->localPosition = LobbyParentPosition;
        cameraParent->SetLocalEulerAngles(LobbyParentAngles);
    }
}

void CameraManager::StartLobbyCameraEase() {
    if (!cameraParent) return;
    cameraParentRotationTween.Kill(false);
    cameraParentRotationTween = Engine::Tweens::LocalRotate(*cameraParent, LobbyPanAngles, LobbyPanDuration)
                                    .SetEase(Engine::Ease::OutSine);
}

void CameraManager::CompleteLobbyCameraEase(float duration) {
    ResetLobbyTweens();
    if (cameraPivot) {
        cameraPivotPositionTween =
            Engine::Tweens::LocalMove(*cameraPivot, glm::vec3(0.0f), duration).SetEase(Engine::Ease::InSine);
        cameraPivotRotationTween = Engine::Tweens::LocalRotate(*cameraPivot, glm::vec3(0.0f), duration)
                                       .SetEase(Engine::Ease::InSine);
    }
    if (cameraParent) {
        cameraParentPositionTween =
            Engine::Tweens::LocalMoveX(*cameraParent, 0.0f, duration).SetEase(Engine::Ease::InSine);
        cameraParentRotationTween = Engine::Tweens::LocalRotate(*cameraParent, glm::vec3(0.0f), duration)
                                        .SetEase(Engine::Ease::InSine);
    }
}

void CameraManager::LateUpdate() {
    if (!playerController) return;
    if (FollowMyPlayerTarget())
        FollowMyPlayerDuringLobbyExit();
    else if (FollowGameplayTarget())
        FollowPlayerDuringGameplay();
    // The move writes the camera's place on its line every frame, so a step aside here never adds up.
    if (levelEndPositionTween.IsActive()) KeepClearOfModels();
}

void CameraManager::KeepClearOfModels() {
    Engine::Camera* camera = mainCamera.Get();
    const PlayerController* runway = playerController.Get();
    if (!camera || !runway) return;
    Engine::Transform& eye = camera->transform();
    glm::vec3 position = eye.position();
    // Each shown model as a segment from its feet to the top of its head, taken once for all the rounds.
    struct Figure {
        glm::vec3 feet, top;
    };
    std::array<Figure, 2> figures;
    size_t count = 0;
    for (const Engine::Ref<Models::Outfit>& model : {runway->myCharacter, runway->aiCharacter}) {
        const Models::Outfit* figure = model.Get();
        if (!figure || !figure->gameObject().activeInHierarchy()) continue;
        const glm::vec3 feet = figure->transform().position();
        const glm::vec3 head = figure->headTransform ? figure->headTransform->position() : feet;
        figures[count++] = {feet, head + Engine::Vec3Up * HeadTop};
    }
    // Side by side, a step out of one model's room can lead into the other's: a few rounds settle both.
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < count; ++i) {
            const glm::vec3 nearest = NearestOnSegment(figures[i].feet, figures[i].top, position);
            const glm::vec3 away = position - nearest;
            const float distance = glm::length(away);
            if (distance >= ModelRoom) continue;
            position = nearest + (distance > 1e-4f ? away / distance : -eye.forward()) * ModelRoom;
        }
    eye.SetPosition(position);
}

void CameraManager::FollowMyPlayerDuringLobbyExit() {
    if (!cameraRoot || !playerController) return;
    const glm::vec3 root = playerController->GetPlayerPosition();
    cameraRoot->SetPosition({root.x, root.y, playerController->GetMyPlayerPosition().z});
}

void CameraManager::FollowPlayerDuringGameplay() {
    if (!cameraRoot || !playerController) return;
    cameraRoot->SetPosition(PlayerFollowTargetPosition());
}

void CameraManager::LookAtAiCharacter(glm::vec3 targetPosition, float duration) {
    if (!cameraParent || !cameraPivot) return;
    // Only the turning centre moves to the model; the camera stays where it is.
    const glm::vec3 pivot = cameraPivot->position();
    cameraParent->SetPosition(targetPosition);
    cameraPivot->SetPosition(pivot);
    Stop(aiPlayerLookTween);
    Stop(myPlayerLookTween);
    aiPlayerLookTween =
        Engine::Tweens::LocalRotate(*cameraParent, LookAtAiAngles, duration).SetEase(Engine::Ease::Linear);
}

void CameraManager::LookAtMyCharacter(glm::vec3 targetPosition, float duration) {
    if (!cameraParent || !cameraPivot) return;
    const glm::vec3 pivot = cameraPivot->position();
    cameraParent->SetPosition(targetPosition);
    cameraPivot->SetPosition(pivot);
    Stop(aiPlayerLookTween);
    Stop(myPlayerLookTween);
    myPlayerLookTween =
        Engine::Tweens::LocalRotate(*cameraParent, LookAtMyAngles, duration).SetEase(Engine::Ease::Linear);
}

void CameraManager::HandleLevelEndTween(Engine::Transform& target, glm::vec3 xOffset, float duration,
                                        bool resetParents, Engine::Ease moveEase, Engine::Ease rotateEase) {
    Engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    Stop(levelEndPositionTween);
    Stop(levelEndRotationTween);
    glm::vec3 destination = target.position() + xOffset;
    if (resetParents) {
        destination.x = 0.0f;
        // Started before the camera's own tweens so the camera's world pose is written last each frame and
        // lands exactly on the mark while the rig settles under it.
        for (Engine::Tween* t : {&parentPosTween, &parentRotTween, &pivotPosTween, &pivotRotTween}) Stop(*t);
        if (cameraParent) {
            parentPosTween = Engine::Tweens::LocalMove(*cameraParent, glm::vec3(0.0f), duration);
            parentRotTween = Engine::Tweens::LocalRotate(*cameraParent, glm::vec3(0.0f), duration);
        }
        if (cameraPivot) {
            pivotPosTween = Engine::Tweens::LocalMove(*cameraPivot, glm::vec3(0.0f), duration);
            pivotRotTween = Engine::Tweens::LocalRotate(*cameraPivot, glm::vec3(0.0f), duration);
        }
    }
    levelEndPositionTween =
        Engine::Tweens::Move(camera->transform(), destination, duration).SetEase(moveEase);
    levelEndRotationTween =
        Engine::Tweens::Rotate(camera->transform(), target.eulerAngles(), duration).SetEase(rotateEase);
}

void CameraManager::ResetLobbyTweens() {
    for (Engine::Tween* t : {&cameraPivotPositionTween, &cameraPivotRotationTween, &cameraParentPositionTween,
                             &cameraParentRotationTween})
        Stop(*t);
}

void CameraManager::ResetLevelEndTweens() {
    for (Engine::Tween* t :
         {&aiPlayerLookTween, &myPlayerLookTween, &levelEndPositionTween, &levelEndRotationTween})
        Stop(*t);
    // The rig resets of a level-end move would otherwise pull a freshly reset lobby pose back to zero.
    for (Engine::Tween* t : {&parentPosTween, &parentRotTween, &pivotPosTween, &pivotRotTween}) Stop(*t);
}

bool CameraManager::FollowMyPlayerTarget() const {
    return playerController && playerController->IsLobbyWalk();
}

bool CameraManager::FollowGameplayTarget() const {
    return playerController && playerController->CanMove();
}

glm::vec3 CameraManager::PlayerFollowTargetPosition() const {
    return playerController ? playerController->GetPlayerPosition() : glm::vec3(0.0f);
}

}  // namespace Core::Managers
