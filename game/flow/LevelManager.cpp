/*
 * Keeps a copy of the level record last loaded and has the player controller and the platform
 * manager build the runway from it. Loading only prepares the scene; play begins when StartLevel
 * passes the stored id to GameManager. Apart from that, a good choice starts a delayed routine
 * that plays one sound and picture from a shuffled list. Start must have run first, because the
 * level start and the praise go through the managers it fetches.
 */
#include "game/flow/LevelManager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/judging/OutfitFeedbackUi.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTrace.h"
#include "game/presentation/OvraExtensions.h"
#include "game/runway/Outfit.h"
#include "game/runway/PlatformManager.h"
#include "game/runway/PlayerController.h"
#include "sdk/core/TavikRemoteParameters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Core::Managers {

void LevelManager::Awake() {
    // A second copy removes its whole game object and leaves the first one registered.
    if (LevelManager* existing = instance_.Get(); existing && existing != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void LevelManager::Start() {
    gameManager = GameManager::Instance();
    canvasManager = CanvasManager::Instance();
    audioManager = Audio::AudioManager::Instance();
    // Shuffled once here, so the counter can walk the list in order and play every set before one
    // repeats.
    feedbackSets = OVRA::Utils::OvraExtensions::ShuffleList(feedbackSets);
}

void LevelManager::OnDisable() {
    // Drops a praise that is still waiting out its delay.
    ResetChoiceFeedbackCoroutine();
}

void LevelManager::LoadNewLevel(const Models::LevelObject& newLevel, bool takeRevenge) {
    // RestartLevel passes the stored level itself, so from here on the code reads the member and
    // not the parameter.
    level = newLevel;
    if (!playerController) {
        Engine::Log::Error("LevelManager '{}': no runway controller to build the level on",
                           gameObject().name);
        return;
    }
    // The models must come before the platform, which is built from the clothing types read off
    // the player's new model.
    playerController->CreatePlayers(level->myOutfit, level->aiOutfit, takeRevenge);
    Models::Outfit* mine = playerController->myCharacter.Get();
    PlatformManager* platforms = PlatformManager::Instance();
    if (platforms && mine) platforms->CreateNewPlatform(level->myOutfit, mine->GetCurrentClothingTypes());

    if (Utility::GameTrace::Enabled()) {
        nlohmann::json clothingTypes = nlohmann::json::array();
        // Without a player model the event carries an empty list.
        if (mine)
            for (ClothingType type : mine->GetCurrentClothingTypes())
                clothingTypes.push_back(std::string(ToString(type)));
        Utility::GameTrace::Write({{"event", "level_loaded"},
                                   {"levelId", level->id},
                                   {"asset", level->asset},
                                   {"concept", std::string(ToString(DataManager::GetCurrentConceptType()))},
                                   {"revenge", takeRevenge},
                                   {"gift", platforms && platforms->isShowingGiftOnCurrentLevel},
                                   {"clothingTypes", clothingTypes},
                                   {"clothingChange", TavikSdk::Api::AbTesting::TavikRemoteParameters::
                                                              GetClothingChangeType() ==
                                                          TavikSdk::Api::AbTesting::ClothingChangeType::VariantB
                                                      ? "B"
                                                      : "A"}});
    }
}

void LevelManager::StartLevel() {
    // Before the first load there is no level id to report.
    if (!level || !gameManager) return;
    gameManager->LevelStarted(level->id, false);
}

void LevelManager::RestartLevel() {
    if (level) LoadNewLevel(*level, false);
}

int LevelManager::GetCombinCount() const {
    // The level's outfit names its model template; the model made from it has the same pieces.
    const Models::Outfit* outfit = GetLastCreatedOutfit();
    return outfit ? outfit->GetCombinationCount() : Models::Outfit::CombinationCount;
}

Models::Outfit* LevelManager::GetLastCreatedOutfit() const {
    return playerController ? playerController->myCharacter.Get() : nullptr;
}

void LevelManager::OnGoodChoiceFeedback() {
    // Two good choices within the 0.35 s delay give one praise, timed from the second choice.
    ResetChoiceFeedbackCoroutine();
    choiceFeedbackCoroutine = StartRoutine(HandleChoiceFeedback());
}

void LevelManager::ResetChoiceFeedbackCoroutine() {
    StopRoutine(choiceFeedbackCoroutine);
    choiceFeedbackCoroutine = {};
}

Engine::Routine LevelManager::HandleChoiceFeedback() {
    co_await Engine::WaitForSeconds(ChoiceFeedbackDelay);
    if (feedbackSets.empty()) {
        Engine::Log::Error("LevelManager '{}': no feedback sets to play", gameObject().name);
        co_return;
    }
    // With 3 sets, counts 0 to 4 pick sets 0, 1, 2, 0, 1. The empty check above also keeps this
    // remainder from dividing by zero.
    const FeedbackSpriteSoundSet& set =
        feedbackSets[static_cast<size_t>(playedFeedbackCount) % feedbackSets.size()];
    if (audioManager) audioManager->PlayNextFeedbackSound(set.feedbackClip);
    if (canvasManager && canvasManager->outfitFeedbackUi)
        canvasManager->outfitFeedbackUi->Animate(set.feedbackSprite);
    // Raised only after the delay has passed, so a cancelled praise does not use up its set.
    ++playedFeedbackCount;
}

}  // namespace Core::Managers
