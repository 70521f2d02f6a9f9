#pragma once

#include "platform/core/Component.h"

namespace Core::Managers {

// Placeholder jury until the judging work: it draws the scores from the data manager's rule of whether the
// player is due to win and draws totals that agree with it. The totals are three judges' points, 3 to 30.
class JuriesController : public Engine::Component {
public:
    void SetPointsOfPlayers();
    bool DidMyPlayerWin() const { return myLastPoint >= aiLastPoint; }  // ties go to the player

    int GetMyLastPoint() const { return myLastPoint; }
    int GetAiLastPoint() const { return aiLastPoint; }

private:
    int myLastPoint = 0;
    int aiLastPoint = 0;
};

}  // namespace Core::Managers
