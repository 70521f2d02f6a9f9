/*
 * Switches every confetti object in the list on or off together, skipping empty references.
 */
#include "game/judging/Podium.h"

#include "platform/core/GameObject.h"

namespace Core::Models {

void Podium::ActivateConfetties(bool active) {
    for (auto& confetti : confetties)
        if (confetti) confetti->SetActive(active);
}

}  // namespace Core::Models
