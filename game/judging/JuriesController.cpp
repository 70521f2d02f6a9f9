#include "game/judging/JuriesController.h"

#include <numeric>

#include "game/data/DataManager.h"
#include "game/flow/LevelManager.h"
#include "game/judging/JuryScoring.h"
#include "game/runway/Outfit.h"

namespace Core::Managers {

void JuriesController::Start() {}

void JuriesController::SetPointsOfPlayers() {
    const DataManager* data = DataManager::Instance();
    const bool myPlayerShouldWin = !data || data->MyPlayerShouldWin();
    const LevelManager* levels = LevelManager::Instance();
    const Models::Outfit* mine = levels ? levels->GetLastCreatedOutfit() : nullptr;
    const int wrong = mine ? mine->GetWrongSelectedClothingCount() : 0;
    const int empty = mine ? mine->nonSelectedOutfitCount : 0;
    const JuryDraw draw = DrawJuryScores(myPlayerShouldWin, wrong, empty);
    lastMyplayerPoints = draw.myPlayerPoints;
    lastAIPoints = draw.aiPoints;
}

bool JuriesController::DidMyPlayerWin() const {
    return GetMyLastPoint() >= GetAiLastPoint();
}

int JuriesController::GetMyLastPoint() const {
    return std::accumulate(lastMyplayerPoints.begin(), lastMyplayerPoints.end(), 0);
}

int JuriesController::GetAiLastPoint() const {
    return std::accumulate(lastAIPoints.begin(), lastAIPoints.end(), 0);
}

void JuriesController::GivePointToAiPlayer(Models::Outfit&, float, float) {}
void JuriesController::GivePointToMyPlayer(Models::Outfit&, float, float) {}
Engine::Routine JuriesController::GivePoints(Engine::Ref<Models::Outfit>, float, float, bool) {
    co_return;
}
Engine::Routine JuriesController::ShowEmojisOverTime(Engine::Ref<Models::Outfit>, bool) {
    co_return;
}
void JuriesController::AnimateEmoji(bool, Engine::Transform*, Engine::Transform*, ChoiceCorrectness) {}
void JuriesController::HideAllEmojis() {}
void JuriesController::HideEmoji(Engine::Transform*) {}

}  // namespace Core::Managers
