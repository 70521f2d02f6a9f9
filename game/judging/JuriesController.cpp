#include "game/judging/JuriesController.h"

#include "game/data/DataManager.h"
#include "platform/core/Random.h"

namespace Core::Managers {

void JuriesController::SetPointsOfPlayers() {
    const DataManager* data = DataManager::Instance();
    const bool myPlayerWins = !data || data->MyPlayerShouldWin();
    const int winner = Engine::Random::RangeInclusive(20, 28);
    const int loser = Engine::Random::RangeInclusive(8, winner - 4);
    myLastPoint = myPlayerWins ? winner : loser;
    aiLastPoint = myPlayerWins ? loser : winner;
}

}  // namespace Core::Managers
