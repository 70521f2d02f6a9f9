#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Core::Models {
class Outfit;
}  // namespace Core::Models

namespace Core::Managers {

class GameManager;

// Moves everything on the runway. Until the runway work lands this is a placeholder run with the real
// entry points: the models walk out of the lobby, the runway root carries them to the podium, the jury's
// verdict is recorded on arrival and the level-end screen opens a few seconds later. No clothing choices,
// slow motion, speeches or podium camera yet.
class PlayerController : public Engine::Component {
public:
    static constexpr float LobbyWalkDuration = 1.25f;
    static constexpr float RevengeStartOffset = 7.0f;  // a revenge round starts in front of the lobby
    static constexpr float PodiumResultDelay = 1.5f;   // arrival to cheer or boo
    static constexpr float PodiumEndDelay = 2.5f;      // cheer or boo to the level-end screen

    // Scene data.
    Engine::Ref<Engine::Transform> player;  // the runway root; the models are its children
    Engine::Ref<Engine::Transform> myCharInsTR;
    Engine::Ref<Engine::Transform> aiCharInsTR;
    Engine::Ref<Engine::Transform> myPlayerLobbyTransform;
    glm::vec3 speed{0.0f, 0.0f, 4.5f};
    Engine::Template myCharacterTemplate;
    Engine::Template aiCharacterTemplate;

    float speedMultiplier = 1.0f;
    Engine::Ref<Models::Outfit> myCharacter;
    Engine::Ref<Models::Outfit> aiCharacter;
    glm::vec3 playerStartPos{0.0f};

    bool IsLobbyWalk() const { return isLobbyWalk; }
    bool CanMove() const { return canMove; }
    void SetCanMove(bool value) { canMove = value; }

    void Start() override;
    void Update() override;

    void CreatePlayers(const std::string& outfit, const std::string& aiOutfit, bool takeRevenge);
    void ResetAllPlayers(bool takeRevenge);
    void StartPlayingFromStart();
    void StartPlayingFromTheFront();
    // The models have reached the podium: the verdict is fixed and recorded, the sequence runs on its own.
    void MoveToPodium();

    Models::Outfit* GetLastCreatedMyPlayerOutfit() const;
    glm::vec3 GetPlayerPosition() const;
    int GetMyLastPoint() const;

private:
    Engine::Routine LobbyExit();
    Engine::Routine WalkFromFrontOfTheLobby();
    Engine::Routine PodiumFlow(bool won);
    bool ReachedPodium() const;

    Engine::RoutineHandle lobbyExitCoroutine;
    Engine::RoutineHandle podiumCoroutine;
    bool isLobbyWalk = false;
    bool canMove = false;
    bool onPodium = false;
};

}  // namespace Core::Managers
