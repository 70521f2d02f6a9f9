/*
 * Drives a level's two models from the lobby along the runway to the podium verdict. Both models
 * hang under one root that Update moves while canMove is set; the lobby and podium walks tween the
 * models themselves, so the root must stand still then. ResetAllPlayers stops the lobby routine
 * and the speed tween, CreatePlayers swaps the models, and one of two timed start routines sets
 * canMove. MoveToPodium clears it and launches PodiumFlow, which fixes the result first and plays
 * the show afterwards. The routines check their references again after waits, because a part may
 * be absent by then.
 */
#include "game/runway/PlayerController.h"

#include <memory>
#include <vector>

#include "game/chapters/ConceptUi.h"
#include "game/choice/SelectSpeechUi.h"
#include "game/flow/CanvasManager.h"
#include "game/core/CustomAnimator.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/judging/JuriesController.h"
#include "game/judging/Podium.h"
#include "game/judging/PointDisplayer.h"
#include "game/judging/Speeches.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/CameraManager.h"
#include "game/runway/CharacterAnimController.h"
#include "game/runway/CollisionListener.h"
#include "game/runway/GlobalAnimatorTimeController.h"
#include "game/runway/Outfit.h"
#include "game/runway/Personality.h"
#include "game/runway/PlatformManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace Core::Managers {

using TavikSdk::Api::AbTesting::ClothingChangeType;
using TavikSdk::Api::AbTesting::InterstitialType;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

namespace {

constexpr glm::vec3 AiPoseCameraOffset{-1.0f, 0.0f, 1.0f};
constexpr glm::vec3 MyPoseCameraOffset{0.6f, 0.0f, 1.0f};
constexpr glm::vec3 BattleCameraOffset{0.0f, -0.5f, 0.0f};
// Unlike the offsets above, which go to the camera manager along with a mark, these two are local
// to the main camera, because the jury is parented to it.
constexpr glm::vec3 JuryOnCameraPosition{0.28f, -2.5f, 1.75f};
constexpr glm::vec3 JuryOnCameraAngles{8.0f, 0.0f, 0.0f};
constexpr float LookDuration = 5.0f;
constexpr float PointsTotalDuration = 1.8f;
constexpr float PointsHideAfter = 2.5f;
constexpr float InterstitialDelay = 0.8f;

// Gives null for an empty model reference as well as for a model without the component, so callers
// need one check only.
Models::Personality* PersonalityOf(const Engine::Ref<Models::Outfit>& model) {
    return model ? model->gameObject().GetComponentInChildren<Models::Personality>(true) : nullptr;
}

Models::Speeches* SpeechesOf(const Engine::Ref<Models::Outfit>& model) {
    return model ? model->gameObject().GetComponentInChildren<Models::Speeches>(true) : nullptr;
}

// These small helpers let the timed routines run on when a model lacks a part: the step is skipped
// and the timing stays the same.
void PlayIdle(const Engine::Ref<Models::CharacterAnimController>& anim) {
    if (anim) anim->PlayIdleAnim();
}
void PlayRun(const Engine::Ref<Models::CharacterAnimController>& anim) {
    if (anim) anim->PlayRunAnim();
}
void HideName(const Engine::Ref<Models::Personality>& personality) {
    if (personality) personality->HideName();
}
void ShowConcept() {
    if (GameManager* game = GameManager::Instance()) game->ShowConcept();
}

}  // namespace

void PlayerController::Start() {
    gameManager = GameManager::Instance();
    audioManager = Audio::AudioManager::Instance();
    hapticManager = HapticManager::Instance();
    cameraManager = CameraManager::Instance();
    if (cameraManager && player && myPlayerLobbyTransform) {
        const glm::vec3 root = player->position();
        // Takes x and y from the runway root and only z from the lobby marker: a root at (1, 0, 5)
        // and a marker at z -8 give (1, 0, -8).
        cameraManager->Initialize(*this, {root.x, root.y, myPlayerLobbyTransform->position().z});
    } else {
        Engine::Log::Error("PlayerController '{}': camera rig, runway root or lobby marker missing",
                           gameObject().name);
    }
    // Remembered before the root has walked; ResetAllPlayers returns the root to this point, so
    // Start has to run before the first reset.
    if (player) playerStartPos = player->position();
    globalAnimatorTimeController = GlobalAnimatorTimeController::Instance();
}

void PlayerController::Update() {
    if (!canMove || !player) return;
    // Both models are children of the root, so this one step carries them together. At a
    // multiplier of 0.5 they cover half the distance in the same time.
    player->localPosition += speed * Engine::Time::deltaTime() * speedMultiplier;
}

void PlayerController::ReportMissing(const std::string& what) {
    // insert reports true only for a text not seen before, so each distinct message is logged once
    // per controller. Two models without an animator give one warning, not two, and later levels
    // add none.
    if (reportedMissing.insert(what).second)
        Engine::Log::Warning("PlayerController '{}': {} missing; the runway plays on without it",
                             gameObject().name, what);
}

// ---- level build ----

void PlayerController::ResetAllPlayers(bool /*takeRevenge*/) {
    StopRoutine(lobbyExitCoroutine);
    lobbyExitCoroutine = {};
    // A stopped lobby walk cannot clear its own flag, and a slow-motion change left running would carry
    // into the new level.
    isLobbyWalk = false;
    // The tween writes speedMultiplier, so it has to be killed before the value is put back to 1;
    // otherwise its next update would overwrite the reset.
    tween.Kill(false);
    tween = {};
    speedMultiplier = 1.0f;
    if (cameraManager) cameraManager->Reset();
    if (player) player->SetPosition(playerStartPos);
    // The root now stays at its start until a start routine sets canMove again.
    canMove = false;
}

// Prefers the animator named by the animation controller and falls back to the one found in the
// model's hierarchy. Registering and unregistering both go through here, so they must resolve to
// the same animator for the same model.
Engine::Animator* PlayerController::AnimatorOf(const Models::Outfit& model) const {
    if (auto* anim = model.gameObject().GetComponentInChildren<Models::CharacterAnimController>(true);
        anim && anim->animator)
        return anim->animator.Get();
    return model.gameObject().GetComponentInChildren<Engine::Animator>(true);
}

void PlayerController::UnregisterAndDestroy(Engine::Ref<Models::Outfit>& model) {
    if (Models::Outfit* old = model.Get()) {
        // Has to come before Destroy: the animator is looked up through the model's components,
        // and the time controller should not keep an entry for a destroyed animator.
        if (globalAnimatorTimeController)
            globalAnimatorTimeController->ManipulateCustomAnimators(false, nullptr, AnimatorOf(*old));
        Engine::Destroy(&old->gameObject());
    }
    model.Reset();
}

// Connects a fresh model to this controller: its collision listener reports here, and its animator
// joins those whose speed the time controller changes. Anything missing is reported and the level
// goes on.
void PlayerController::TakeModelParts(Models::Outfit& model,
                                      Engine::Ref<Models::CharacterAnimController>& animController) {
    if (auto* listener = model.gameObject().GetComponentInChildren<Models::CollisionListener>(true))
        listener->playerController = this;
    else
        ReportMissing("the model's collision listener");
    animController = model.gameObject().GetComponentInChildren<Models::CharacterAnimController>(true);
    if (!animController) ReportMissing("the model's animation controller");
    if (Engine::Animator* animator = AnimatorOf(model); animator && globalAnimatorTimeController)
        globalAnimatorTimeController->ManipulateCustomAnimators(
            true, std::make_shared<CustomAnimator>(animator, TimeParameterName), nullptr);
    else
        ReportMissing("the model's animator");
}

void PlayerController::CreatePlayers(const Models::OutfitTemplate& outfit,
                                     const Models::OutfitTemplate& aiOutfit, bool takeRevenge) {
    // Old models and the references into them go first, so the early return below leaves the
    // controller with empty references and none that point into the former level.
    UnregisterAndDestroy(myCharacter);
    UnregisterAndDestroy(aiCharacter);
    myCharacterAnimController.Reset();
    aiCharacterAnimController.Reset();
    myPersonality.Reset();
    aiPersonality.Reset();
    if (!player || !characterTemplate) {
        Engine::Log::Error("PlayerController '{}': runway root or model templates missing",
                           gameObject().name);
        return;
    }

    Engine::GameObject* mine = Engine::Instantiate(characterTemplate(outfit, false), player.Get());
    glm::vec3 lobby = myPlayerLobbyTransform ? myPlayerLobbyTransform->position() : player->position();
    // A revenge round shifts the starting point along z only; it also skips the lobby camera ease
    // at the end of this method.
    if (takeRevenge) lobby += glm::vec3(0.0f, 0.0f, RevengeStartOffset);
    mine->transform().SetPosition(lobby);
    myCharacter = mine->GetComponent<Models::Outfit>();
    // Adding the component when the template lacks it guarantees that myCharacter can be
    // dereferenced on the next line. The opponent gets the same treatment below.
    if (!myCharacter) myCharacter = mine->AddComponent<Models::Outfit>();
    TakeModelParts(*myCharacter, myCharacterAnimController);

    Engine::GameObject* ai = Engine::Instantiate(characterTemplate(aiOutfit, true), player.Get());
    ai->transform().SetPosition(aiCharInsTR ? aiCharInsTR->position() : player->position());
    aiCharacter = ai->GetComponent<Models::Outfit>();
    if (!aiCharacter) aiCharacter = ai->AddComponent<Models::Outfit>();
    TakeModelParts(*aiCharacter, aiCharacterAnimController);
    // Only the player's model may touch the runway's trigger zones.
    for (Engine::CapsuleCollider* capsule : ai->GetComponentsInChildren<Engine::CapsuleCollider>(true))
        Engine::Destroy(capsule);

    // Looked up only after both models exist. The player's name is set at once, while the opponent
    // begins as a silhouette that the start routines remove.
    myPersonality = PersonalityOf(myCharacter);
    aiPersonality = PersonalityOf(aiCharacter);
    if (myPersonality) myPersonality->SetName();
    if (aiPersonality) aiPersonality->ShowSilhouette();
    if (!myPersonality || !aiPersonality) ReportMissing("a model's personality");

    if (!takeRevenge && cameraManager) cameraManager->StartLobbyCameraEase();
}

// ---- level start ----

void PlayerController::StartPlayingFromStart() {
    // Stopping the earlier run first keeps two lobby walks from moving the same model and setting
    // canMove at different times.
    StopRoutine(lobbyExitCoroutine);
    lobbyExitCoroutine = StartRoutine(LobbyExit());
}

// With a lobby walk of W seconds, the opponent's name appears at W, its silhouette goes at W +
// 2.1, the runway walk starts at W + 3.5 and both names hide at W + 4.5. The handle is kept so
// that ResetAllPlayers can break this off at a wait.
Engine::Routine PlayerController::LobbyExit() {
    if (myPersonality) myPersonality->ShowName();
    if (cameraManager) cameraManager->CompleteLobbyCameraEase(LobbyWalkDuration);
    isLobbyWalk = true;
    PlayRun(myCharacterAnimController);
    // Moves only the player's model to its place on the runway. The target position is read once,
    // here, so the root must not move until the tween is done.
    if (myCharacter && myCharInsTR)
        Engine::Tweens::Move(myCharacter->transform(), myCharInsTR->position(), LobbyWalkDuration)
            .SetEase(Engine::Ease::Linear);
    co_await Engine::WaitForSeconds(LobbyWalkDuration);

    isLobbyWalk = false;
    PlayIdle(myCharacterAnimController);
    PlayIdle(aiCharacterAnimController);
    if (Models::Personality* ai = aiPersonality.Get()) {
        ai->ShowName();
        // The name selection runs as a routine of its own on the personality and is not awaited,
        // so the 2.1 seconds below start together with it.
        ai->StartRoutine(ai->SelectNameOverTime());
    }
    co_await Engine::WaitForSeconds(2.1f);

    if (aiPersonality) aiPersonality->RemoveSilhouette(false);
    co_await Engine::WaitForSeconds(1.4f);

    canMove = true;
    PlayRun(myCharacterAnimController);
    PlayRun(aiCharacterAnimController);
    ShowConcept();
    co_await Engine::WaitForSeconds(1.0f);

    HideName(aiPersonality);
    HideName(myPersonality);
}

void PlayerController::StartPlayingFromTheFront() {
    StartRoutine(PlayFromTheFront());
}

// Start without the lobby walk: the camera ease is cut to 0.1 seconds, then the opponent appears
// under the name of the previous bot. It ends with the speech panel open and canMove untouched;
// the walk itself is in WalkFromFrontOfTheLobby.
Engine::Routine PlayerController::PlayFromTheFront() {
    if (cameraManager) cameraManager->CompleteLobbyCameraEase(0.1f);
    co_await Engine::WaitForSeconds(0.1f);

    if (cameraManager) cameraManager->FollowPlayerDuringGameplay();
    PlayIdle(myCharacterAnimController);
    PlayIdle(aiCharacterAnimController);
    if (Models::Personality* ai = aiPersonality.Get()) {
        ai->ObtainNameOfPreviousBot();
        ai->RemoveSilhouette(true);
    }
    co_await Engine::WaitForSeconds(3.0f);

    // The exchange: the opponent taunts, the player's pick on the panel starts the walk.
    CanvasManager* canvases = CanvasManager::Instance();
    Ui::SelectSpeechUi* panel = canvases ? canvases->speechSelectionUi.Get() : nullptr;
    Models::Speeches* mine = SpeechesOf(myCharacter);
    // Both are needed: the panel to pick on and the speeches to fill it with. If either is absent,
    // the walk is started directly and the opponent's taunt is left out.
    if (!panel || !mine) {
        // Without a way to answer, the round would stand in front of the lobby for ever.
        ReportMissing(panel ? "the player's speeches" : "the speech panel");
        StartWalkingFromTheFront();
        co_return;
    }
    panel->Initialize(mine->GetSpeechesToShow());
    if (Models::Speeches* ai = SpeechesOf(aiCharacter)) ai->ShowAiSpeech();
}

void PlayerController::StartWalkingFromTheFront() {
    StartRoutine(WalkFromFrontOfTheLobby());
}

// Leaves the speeches up for 2 seconds before the walk starts, then hides the names 1 second
// later, as the lobby start does.
Engine::Routine PlayerController::WalkFromFrontOfTheLobby() {
    co_await Engine::WaitForSeconds(2.0f);
    if (Models::Speeches* mine = SpeechesOf(myCharacter)) mine->HideMySpeech();
    if (Models::Speeches* ai = SpeechesOf(aiCharacter)) ai->HideAiSpeech();
    canMove = true;
    PlayRun(myCharacterAnimController);
    PlayRun(aiCharacterAnimController);
    ShowConcept();
    co_await Engine::WaitForSeconds(1.0f);
    HideName(aiPersonality);
    HideName(myPersonality);
}

// ---- runway ----

void PlayerController::TweenSpeedMultiplier(float to, float duration) {
    // Two tweens writing speedMultiplier would fight each other, so the running one is dropped
    // where it stands. The new one starts from the current value: interrupted at 0.6 on the way
    // down, a speed-up runs from 0.6 to 1.
    tween.Kill(false);
    tween = Engine::Tweens::To(
        this, [this] { return speedMultiplier; }, [this](float value) { speedMultiplier = value; }, to,
        duration);
}

// Animators and walking speed get the same target and duration, so steps and ground covered slow
// down together. TimeSpeedUp undoes both.
void PlayerController::TimeSlowDown(float duration) {
    if (globalAnimatorTimeController)
        globalAnimatorTimeController->ChangeTimeAllAnimators(SlowMotionFactor, duration);
    TweenSpeedMultiplier(SlowMotionFactor, duration);
}

void PlayerController::OpenCombinUI() {
    HideName(aiPersonality);
    HideName(myPersonality);
    if (myCharacter) myCharacter->OpenNextCombinForUI();
}

// Closes a clothing choice: brings the speed back where it was lowered, lets the opponent pick,
// and then records the goodness of both outfits. The opponent's pick must come before its record,
// or the list would receive the outfit from before this choice.
void PlayerController::TimeSpeedUp(const Engine::SpritePtr& selectedSprite, float duration,
                                   bool selectedAtLeastOne) {
    // The platform-pull variant never slowed down.
    if (TavikRemoteParameters::GetClothingChangeType() == ClothingChangeType::VariantA) {
        if (globalAnimatorTimeController)
            globalAnimatorTimeController->ChangeTimeAllAnimators(1.0f, duration);
        TweenSpeedMultiplier(1.0f, duration);
    }
    if (aiCharacter) aiCharacter->SelectRandomCombination(selectedSprite);
    if (aiCharacter) aiCharacter->AddCurrentClothingGoodnessToList();
    if (myCharacter) myCharacter->AddCurrentClothingGoodnessToList();
    // A wrong pick gets its own reaction instead of the sparkles; the praise below stays for good ones.
    if (selectedAtLeastOne && myCharacter) myCharacter->PlayChoiceReaction();
    if (myCharacter) myCharacter->PlaySound();
}

// Only picks; no goodness is recorded here, unlike in TimeSpeedUp.
void PlayerController::SelectRandomCombinForAI(const Engine::SpritePtr& selectedSprite) {
    if (aiCharacter) aiCharacter->SelectRandomCombination(selectedSprite);
}

// ---- podium ----

void PlayerController::MoveToPodium() {
    if (CanvasManager* canvases = CanvasManager::Instance(); canvases && canvases->conceptUi)
        canvases->conceptUi->FadeOut(true);
    // The root has to stop before the podium marks are read: the tweens aim at fixed positions,
    // and a moving root would carry the models along as well. With no podium the method returns
    // with the root stopped and the show not started.
    canMove = false;
    Models::Podium* podium =
        PlatformManager::Instance() ? PlatformManager::Instance()->lastPodium.Get() : nullptr;
    if (!podium) {
        Engine::Log::Error("PlayerController '{}': no podium at the end of the runway", gameObject().name);
        return;
    }
    if (myCharacter && podium->myPlayerTPodTR)
        Engine::Tweens::Move(myCharacter->transform(), podium->myPlayerTPodTR->position(),
                             PodiumWalkDuration);
    if (myCharacterAnimController) myCharacterAnimController->PlayFinalIdle();
    if (aiCharacter && podium->aiPlayerTPodTR)
        Engine::Tweens::Move(aiCharacter->transform(), podium->aiPlayerTPodTR->position(),
                             PodiumWalkDuration);
    if (aiCharacterAnimController) aiCharacterAnimController->PlayFinalIdle();
    if (!podium->myPlayerTPodTR || !podium->aiPlayerTPodTR) ReportMissing("the podium's standing marks");
    // Not awaited: the show begins together with the walk to the marks. A missing mark leaves that
    // model where it stands, and the show still runs.
    StartPodiumFlow(*podium);
}

void PlayerController::StartPodiumFlow(Models::Podium& podium) {
    StartRoutine(PodiumFlow(&podium));
}

// Counted from the call, the steps fall at 0, 2.0, 2.5, 6.0, 7.2, 7.7, 11.2, 12.0, 12.6, 12.85,
// 13.1 and 13.85 seconds, so changing one wait shifts all later steps. The podium is held as a
// reference object by value, which lets each step test it again after a wait.
Engine::Routine PlayerController::PodiumFlow(Engine::Ref<Models::Podium> podium) {
    constexpr Engine::Ease CameraEase = Engine::Ease::OutSine;
    // The first argument is a pointer to a member, so a step names the podium field it wants, such
    // as battleCamTR, and the field is read only when the step runs. An absent mark skips the
    // camera move but not the wait after it.
    auto cameraTo = [this, podium](Engine::Ref<Engine::Transform> Models::Podium::*mark, glm::vec3 offset,
                                   float duration, bool resetParents) {
        Engine::Transform* target = podium ? ((*podium).*mark).Get() : nullptr;
        if (cameraManager && target)
            cameraManager->HandleLevelEndTween(*target, offset, duration, resetParents, CameraEase,
                                               CameraEase);
        else if (!target)
            ReportMissing("a podium camera mark");
    };
    // Asked again in each step instead of being stored, since a raw pointer kept over a wait could
    // outlive the jury.
    auto jury = [podium]() -> JuriesController* { return podium ? podium->juriesController.Get() : nullptr; };

    // 0: the verdict is fixed and recorded before anything is shown.
    cameraTo(&Models::Podium::aiCharPoseCamTR, AiPoseCameraOffset, 2.0f, false);
    // Stays false without a jury, so such a round counts as lost in the record and in the show.
    bool won = false;
    if (JuriesController* juries = jury()) {
        // The points must be set before DidMyPlayerWin is asked. The answer is kept in won for the
        // whole show, so the record, animations, sounds and closing call agree.
        juries->SetPointsOfPlayers();
        if (podium->juryHideTR) juries->transform().SetPosition(podium->juryHideTR->position());
        won = juries->DidMyPlayerWin();
    } else {
        ReportMissing("the podium's jury");
    }
    // Runs before the first wait, so the result is already handed over if the show is broken off.
    // Without a level manager the level id is -1.
    if (gameManager)
        gameManager->LevelCompletedOnPodiumArrival(
            LevelManager::Instance() ? LevelManager::Instance()->GetLevelId() : -1, won);
    co_await Engine::WaitForSeconds(2.0f);

    // 1: the jury rides with the camera while it scores the opponent.
    if (cameraManager && aiCharacter)
        cameraManager->LookAtAiCharacter(aiCharacter->transform().position(), LookDuration);
    if (JuriesController* juries = jury()) {
        if (cameraManager && cameraManager->mainCamera) {
            Engine::Transform& juryTransform = juries->transform();
            // Parent first, then place: the position and angles below are local values and mean an
            // offset from the camera only once the jury is its child.
            juryTransform.SetParent(&cameraManager->mainCamera->transform());
            juryTransform.localPosition = JuryOnCameraPosition;
            juryTransform.SetLocalEulerAngles(JuryOnCameraAngles);
        }
        if (aiCharacter) juries->GivePointToAiPlayer(*aiCharacter, PointsTotalDuration, PointsHideAfter);
    }
    co_await Engine::WaitForSeconds(0.5f);

    // 2
    if (aiCharacterAnimController) aiCharacterAnimController->PlayFinalPoseAnim(false);
    co_await Engine::WaitForSeconds(3.5f);

    // 3
    cameraTo(&Models::Podium::myCharPoseCamTR, MyPoseCameraOffset, 1.2f, false);
    co_await Engine::WaitForSeconds(1.2f);

    // 4
    if (cameraManager && myCharacter)
        cameraManager->LookAtMyCharacter(myCharacter->transform().position(), LookDuration);
    if (JuriesController* juries = jury(); juries && myCharacter)
        juries->GivePointToMyPlayer(*myCharacter, PointsTotalDuration, PointsHideAfter);
    co_await Engine::WaitForSeconds(0.5f);

    // 5
    if (myCharacterAnimController) myCharacterAnimController->PlayFinalPoseAnim(true);
    co_await Engine::WaitForSeconds(3.5f);

    // 6
    cameraTo(&Models::Podium::battleCamTR, BattleCameraOffset, 1.2f, true);
    co_await Engine::WaitForSeconds(0.8f);

    // 7: the two face each other; the winner walks over, the loser cries and loses its counter.
    const Engine::Ref<Models::Outfit> winner = won ? myCharacter : aiCharacter;
    const Engine::Ref<Models::CharacterAnimController> winnerAnim =
        won ? myCharacterAnimController : aiCharacterAnimController;
    const Engine::Ref<Models::CharacterAnimController> loserAnim =
        won ? aiCharacterAnimController : myCharacterAnimController;
    if (JuriesController* juries = jury()) juries->HideAllEmojis();
    if (myCharacter) Engine::Tweens::LocalRotate(myCharacter->transform(), {0.0f, -75.0f, 0.0f}, 0.5f);
    if (aiCharacter) Engine::Tweens::LocalRotate(aiCharacter->transform(), {0.0f, 75.0f, 0.0f}, 0.5f);
    // Only the winner slides to x 0 of the root; the loser keeps its place and just turns.
    if (winner) Engine::Tweens::LocalMoveX(winner->transform(), 0.0f, 0.5f).SetEase(Engine::Ease::Linear);
    if (winnerAnim) winnerAnim->PlayWalkToOpponentAnim();
    if (loserAnim) loserAnim->PlayCryAnim();
    if (JuriesController* juries = jury(); juries && juries->pointDisplayer) {
        PointDisplayer& points = *juries->pointDisplayer;
        // Picks the loser's side, the opposite of won: a win shrinks the opponent's points, a loss
        // the player's.
        if (Engine::Transform* loserPoints = won ? points.aiPointParent.Get() : points.myPointParent.Get())
            Engine::Tweens::Scale(*loserPoints, 0.0f, 0.2f);
    }
    co_await Engine::WaitForSeconds(0.6f);

    // 8 / 9: the kick.
    const Engine::Ref<Models::Outfit> loser = won ? aiCharacter : myCharacter;
    // Turns the winner straight again. The 75 degree turn takes 0.5 seconds and the wait was 0.6,
    // so the two rotations do not overlap.
    if (winner) Engine::Tweens::LocalRotate(winner->transform(), glm::vec3(0.0f), 0.4f);
    // Raw pointers are enough here because they are last used before the next wait; do not carry
    // them past it.
    Models::Personality* winnerPersonality = PersonalityOf(winner);
    Models::Personality* loserPersonality = PersonalityOf(loser);
    if (winnerPersonality) winnerPersonality->DisableEffect(0);
    if (loserPersonality) {
        loserPersonality->DisableEffect(0);
        if (loserPersonality->sparkleParticle) loserPersonality->sparkleParticle->SetActive(false);
        if (loserPersonality->heartTrailParticle) loserPersonality->heartTrailParticle->SetActive(false);
    }
    // Starts the animations and returns at once; the 0.25 seconds below place the cheer or boo
    // after the start of the kick.
    KickAndFinishLevel(podium.Get(), won);
    co_await Engine::WaitForSeconds(0.25f);

    // 10
    if (audioManager)
        audioManager->PlaySound(
            won ? Audio::AudioManager::LevelCompleteCheerKey : Audio::AudioManager::LevelFailBooKey, -1.0f,
            false, 0.0f);
    co_await Engine::WaitForSeconds(0.25f);

    // 11
    if (won) {
        if (podium) podium->ActivateConfetties(true);
        if (hapticManager) hapticManager->OnConfetti();
    }
    if (gameManager && TavikRemoteParameters::GetInterstitialType() == InterstitialType::VariantB) {
        // The callback gets its own reference and tests it, because it may run after this step,
        // when the manager could be gone.
        const Engine::Ref<GameManager> game = gameManager;
        gameManager->ShowInterstitialIfNecessary(
            [game] {
                if (game) game->PlayMusicAfterAd();
            },
            {}, InterstitialDelay);
    }
    co_await Engine::WaitForSeconds(0.75f);

    // 12
    if (gameManager) gameManager->LevelCompletedAfterScores(won);
}

// Swaps the roles by the flag: with false, the opponent's animator kicks and is passed false,
// while the player's takes the kick.
void PlayerController::KickAndFinishLevel(Models::Podium* /*podium*/, bool myPlayerWon) {
    const Engine::Ref<Models::CharacterAnimController> kicker =
        myPlayerWon ? myCharacterAnimController : aiCharacterAnimController;
    const Engine::Ref<Models::CharacterAnimController> kicked =
        myPlayerWon ? aiCharacterAnimController : myCharacterAnimController;
    if (kicker) kicker->PlayKickAnim(myPlayerWon);
    if (kicked) kicked->PlayGetKickAnim();
}

// ---- queries ----

Models::Personality* PlayerController::GetMyPersonality() const {
    return myPersonality.Get();
}

Models::Outfit* PlayerController::GetLastCreatedMyPlayerOutfit() const {
    return myCharacter.Get();
}

// Position of the shared root, not of a model. During the lobby and podium walks the player's
// model is tweened on its own, so GetMyPlayerPosition can change while this stays the same.
glm::vec3 PlayerController::GetPlayerPosition() const {
    return player ? player->position() : glm::vec3(0.0f);
}

glm::vec3 PlayerController::GetMyPlayerPosition() const {
    // Falls back to the origin without a model, which a caller cannot tell from a model standing
    // there.
    return myCharacter ? myCharacter->transform().position() : glm::vec3(0.0f);
}

int PlayerController::GetMyLastPoint() const {
    Models::Podium* podium =
        PlatformManager::Instance() ? PlatformManager::Instance()->lastPodium.Get() : nullptr;
    // Reads the jury of the platform manager's latest podium, so a newly built podium changes the
    // source. Zero stands both for no podium or jury and for a real score of zero.
    return podium && podium->juriesController ? podium->juriesController->GetMyLastPoint() : 0;
}

}  // namespace Core::Managers
