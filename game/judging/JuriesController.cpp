#include "game/judging/JuriesController.h"

#include <numeric>

#include "game/data/DataManager.h"
#include "game/judging/JuryScoring.h"

namespace Core::Managers {

void JuriesController::SetPointsOfPlayers() {
    const DataManager* data = DataManager::Instance();
    const bool myPlayerShouldWin = !data || data->MyPlayerShouldWin();
    // The placeholder run offers no clothing choices yet, so it is judged as all answered and none wrong.
    const JuryDraw draw = DrawJuryScores(myPlayerShouldWin, 0, 0);
    myLastPoint = std::accumulate(draw.myPlayerPoints.begin(), draw.myPlayerPoints.end(), 0);
    aiLastPoint = std::accumulate(draw.aiPoints.begin(), draw.aiPoints.end(), 0);
}

}  // namespace Core::Managers
