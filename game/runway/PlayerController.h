#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <set>
#include <string>

#include "game/data/OutfitTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace Core::Models {
class CharacterAnimController;
class Outfit;
class Personality;
class Podium;
}  // namespace Core::Models

namespace Core::Audio {
class AudioManager;
}  // namespace Core::Audio

namespace Core::Managers {

class CameraManager;
class GameManager;
class GlobalAnimatorTimeController;
class HapticManager;

// Moves everything on the runway: builds both models per level, the lobby walk with the opponent's name
// draw, the run with its slow motion, the clothing choices and the podium sequence.
class PlayerController : public Engine::Component {
public:
    static constexpr float LobbyWalkDuration = 1.25f;
    static constexpr float RevengeStartOffset = 7.0f;  // a revenge round starts in front of the lobby
    static constexpr float SlowMotionFactor = 0.1f;
    static constexpr float PodiumWalkDuration = 2.0f;
    // From the first podium step to the hand-over to the level-end screen.
    static constexpr float PodiumSequenceDuration = 13.85f;
    static constexpr const char* TimeParameterName = "time";

    // Scene data.
    Engine::Ref<Engine::Transform> player;  // the runway root; the models are its children
    Engine::Ref<Engine::Transform> myCharInsTR;
    Engine::Ref<Engine::Transform> aiCharInsTR;
    Engine::Ref<Engine::Transform> myPlayerLobbyTransform;
    glm::vec3 speed{0.0f, 0.0f, 4.5f};
    // Makes the model template for a level's outfit (ai: the opponent's look).
    std::function<Engine::Template(const Models::OutfitTemplate& outfit, bool ai)> characterTemplate;

    float speedMultiplier = 1.0f;
    Engine::Ref<Models::Outfit> myCharacter;
    Engine::Ref<Models::CharacterAnimController> myCharacterAnimController;
    Engine::Ref<Models::Outfit> aiCharacter;
    Engine::Ref<Models::CharacterAnimController> aiCharacterAnimController;
    Engine::Ref<GlobalAnimatorTimeController> globalAnimatorTimeController;
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<Audio::AudioManager> audioManager;
    Engine::Ref<HapticManager> hapticManager;
    Engine::Ref<CameraManager> cameraManager;
    glm::vec3 playerStartPos{0.0f};
    Engine::Ref<Models::Personality> myPersonality;
    Engine::Ref<Models::Personality> aiPersonality;
    Engine::Ref<Models::Personality> shopCharPersonality;
    Engine::RoutineHandle lobbyExitCoroutine;
    Engine::Tween tween;

    bool IsLobbyWalk() const { return isLobbyWalk; }
    bool CanMove() const { return canMove; }
    void SetCanMove(bool value) { canMove = value; }

    void Start() override;
    void Update() override;

    void CreatePlayers(const Models::OutfitTemplate& outfit, const Models::OutfitTemplate& aiOutfit,
                       bool takeRevenge);
    void ResetAllPlayers(bool takeRevenge);
    void StartPlayingFromStart();
    void StartPlayingFromTheFront();
    void StartWalkingFromTheFront();
    Engine::Routine WalkFromFrontOfTheLobby();
    void TimeSlowDown(float duration);
    void OpenCombinUI();
    void TimeSpeedUp(const Engine::SpritePtr& selectedSprite, float duration, bool selectedAtLeastOne);
    void SelectRandomCombinForAI(const Engine::SpritePtr& selectedSprite);
    void MoveToPodium();
    void StartPodiumFlow(Models::Podium& podium);
    void KickAndFinishLevel(Models::Podium* podium, bool myPlayerWon);

    Models::Personality* GetMyPersonality() const;
    Models::Outfit* GetLastCreatedMyPlayerOutfit() const;
    glm::vec3 GetPlayerPosition() const;
    glm::vec3 GetMyPlayerPosition() const;
    int GetMyLastPoint() const;

private:
    Engine::Routine LobbyExit();
    Engine::Routine PlayFromTheFront();
    Engine::Routine PodiumFlow(Engine::Ref<Models::Podium> podium);

    // The new model's references and its animator registration; missing parts are logged once.
    void TakeModelParts(Models::Outfit& model, Engine::Ref<Models::CharacterAnimController>& animController);
    void UnregisterAndDestroy(Engine::Ref<Models::Outfit>& model);
    Engine::Animator* AnimatorOf(const Models::Outfit& model) const;
    void TweenSpeedMultiplier(float to, float duration);
    void ReportMissing(const std::string& what);

    bool isLobbyWalk = false;
    bool canMove = false;
    std::set<std::string> reportedMissing;
};

}  // namespace Core::Managers
