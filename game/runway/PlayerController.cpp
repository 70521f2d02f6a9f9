#include "game/runway/PlayerController.h"

#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/judging/JuriesController.h"
#include "game/judging/Podium.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/Outfit.h"
#include "game/runway/Personality.h"
#include "game/runway/PlatformManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace Core::Managers {

using TavikSdk::Api::AbTesting::InterstitialType;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

void PlayerController::Start() {
    if (player) playerStartPos = player->position();
}

namespace {
bool onPodium = false;  // interim placeholder state
Engine::RoutineHandle podiumCoroutine;

bool ReachedPodium(const Models::Outfit* mine) {
    Models::Podium* podium = PlatformManager::Instance() ? PlatformManager::Instance()->GetPodium() : nullptr;
    if (!podium || !mine) return false;
    return mine->transform().position().z >= podium->transform().position().z;
}
}  // namespace

void PlayerController::Update() {
    if (!canMove || !player) return;
    player->localPosition += speed * Engine::Time::deltaTime() * speedMultiplier;
    if (ReachedPodium(myCharacter.Get())) MoveToPodium();
}

Models::Personality* PlayerController::GetMyPersonality() const {
    return myPersonality.Get();
}

glm::vec3 PlayerController::GetMyPlayerPosition() const {
    return myCharacter ? myCharacter->transform().position() : glm::vec3(0.0f);
}

void PlayerController::StartWalkingFromTheFront() {
    StartRoutine(WalkFromFrontOfTheLobby());
}
void PlayerController::TimeSlowDown(float) {}
void PlayerController::OpenCombinUI() {}
void PlayerController::TimeSpeedUp(const Engine::SpritePtr&, float, bool) {}
void PlayerController::SelectRandomCombinForAI(const Engine::SpritePtr&) {}
void PlayerController::StartPodiumFlow(Models::Podium&) {}
void PlayerController::KickAndFinishLevel(Models::Podium*, bool) {}
Engine::Routine PlayerController::PlayFromTheFront() {
    co_return;
}

Models::Outfit* PlayerController::GetLastCreatedMyPlayerOutfit() const {
    return myCharacter.Get();
}

glm::vec3 PlayerController::GetPlayerPosition() const {
    return player ? player->position() : glm::vec3(0.0f);
}

int PlayerController::GetMyLastPoint() const {
    Models::Podium* podium = PlatformManager::Instance() ? PlatformManager::Instance()->GetPodium() : nullptr;
    return podium && podium->juriesController ? podium->juriesController->GetMyLastPoint() : 0;
}

void PlayerController::ResetAllPlayers(bool /*takeRevenge*/) {
    StopRoutine(lobbyExitCoroutine);
    // A placeholder podium still running would finish the new level; the real sequence ends before a load.
    StopRoutine(podiumCoroutine);
    speedMultiplier = 1.0f;
    if (player) player->SetPosition(playerStartPos);
    canMove = false;
    isLobbyWalk = false;
    onPodium = false;
}

void PlayerController::CreatePlayers(const Models::OutfitTemplate& outfit,
                                     const Models::OutfitTemplate& aiOutfit, bool takeRevenge) {
    if (myCharacter) Engine::Destroy(&myCharacter->gameObject());
    if (aiCharacter) Engine::Destroy(&aiCharacter->gameObject());
    myCharacter.Reset();
    aiCharacter.Reset();
    if (!player || !characterTemplate) {
        Engine::Log::Error("PlayerController '{}': runway root or model templates missing",
                           gameObject().name);
        return;
    }

    Engine::GameObject* mine = Engine::Instantiate(characterTemplate(outfit, false), player.Get());
    glm::vec3 lobby = myPlayerLobbyTransform ? myPlayerLobbyTransform->position() : player->position();
    if (takeRevenge) lobby += glm::vec3(0.0f, 0.0f, RevengeStartOffset);
    mine->transform().SetPosition(lobby);
    myCharacter = mine->GetComponent<Models::Outfit>();
    if (!myCharacter) myCharacter = mine->AddComponent<Models::Outfit>();

    Engine::GameObject* ai = Engine::Instantiate(characterTemplate(aiOutfit, true), player.Get());
    ai->transform().SetPosition(aiCharInsTR ? aiCharInsTR->position() : player->position());
    aiCharacter = ai->GetComponent<Models::Outfit>();
    if (!aiCharacter) aiCharacter = ai->AddComponent<Models::Outfit>();
}

void PlayerController::StartPlayingFromStart() {
    StopRoutine(lobbyExitCoroutine);
    lobbyExitCoroutine = StartRoutine(LobbyExit());
}

void PlayerController::StartPlayingFromTheFront() {
    StartRoutine(WalkFromFrontOfTheLobby());
}

Engine::Routine PlayerController::LobbyExit() {
    isLobbyWalk = true;
    if (myCharacter && myCharInsTR)
        Engine::Tweens::Move(myCharacter->transform(), myCharInsTR->position(), LobbyWalkDuration)
            .SetEase(Engine::Ease::Linear);
    co_await Engine::WaitForSeconds(LobbyWalkDuration);
    isLobbyWalk = false;
    // The opponent's name draw and reveal will sit here.
    co_await Engine::WaitForSeconds(1.0f);
    canMove = true;
    if (GameManager* gameManager = GameManager::Instance()) gameManager->ShowConcept();
}

Engine::Routine PlayerController::WalkFromFrontOfTheLobby() {
    // Stands in for the revenge speech exchange.
    co_await Engine::WaitForSeconds(2.0f);
    canMove = true;
    if (GameManager* gameManager = GameManager::Instance()) gameManager->ShowConcept();
}

void PlayerController::MoveToPodium() {
    if (onPodium) return;
    onPodium = true;
    canMove = false;
    // The concept title card leaves the screen as the models step onto the podium.
    if (CanvasManager* canvases = CanvasManager::Instance(); canvases && canvases->conceptUi)
        canvases->conceptUi->FadeOut(true);
    Models::Podium* podium = PlatformManager::Instance() ? PlatformManager::Instance()->GetPodium() : nullptr;
    JuriesController* jury = podium ? podium->juriesController.Get() : nullptr;
    if (jury) jury->SetPointsOfPlayers();
    const bool won = jury && jury->DidMyPlayerWin();
    LevelManager* levelManager = LevelManager::Instance();
    if (GameManager* gameManager = GameManager::Instance(); gameManager && levelManager)
        gameManager->LevelCompletedOnPodiumArrival(levelManager->GetLevelId(), won);
    podiumCoroutine = StartRoutine(PodiumFlow(podium));
}

Engine::Routine PlayerController::PodiumFlow(Engine::Ref<Models::Podium> podiumRef) {
    const bool won = podiumRef && podiumRef->juriesController && podiumRef->juriesController->DidMyPlayerWin();
    co_await Engine::WaitForSeconds(1.5f);
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance())
        audio->PlaySound(won ? Audio::AudioManager::LevelCompleteCheerKey
                             : Audio::AudioManager::LevelFailBooKey);
    if (won)
        if (HapticManager* haptics = HapticManager::Instance()) haptics->OnConfetti();
    GameManager* gameManager = GameManager::Instance();
    if (gameManager && TavikRemoteParameters::GetInterstitialType() == InterstitialType::VariantB) {
        Engine::Ref<GameManager> manager = gameManager;
        gameManager->ShowInterstitialIfNecessary(
            [manager] {
                if (manager) manager->PlayMusicAfterAd();
            },
            {}, 0.8f);
    }
    co_await Engine::WaitForSeconds(2.5f);
    if (GameManager* manager = GameManager::Instance()) manager->LevelCompletedAfterScores(won);
}

}  // namespace Core::Managers
