/*
 * Passes look changes on to two Personality objects, the runway model and the shop's display
 * model, both reached through the game manager's player controller. They are looked up again on
 * each call, so no pointer is kept between calls, and whichever is missing is skipped while the
 * other still changes.
 */
#include "game/runway/CharacterLook.h"

#include "game/flow/GameManager.h"
#include "game/runway/Personality.h"
#include "game/runway/PlayerController.h"

namespace Core::Models {

Personality* CharacterLook::Runway() {
    Managers::GameManager* game = Managers::GameManager::Instance();
    return game && game->playerController ? game->playerController->GetMyPersonality() : nullptr;
}

Personality* CharacterLook::Shop() {
    Managers::GameManager* game = Managers::GameManager::Instance();
    return game && game->playerController ? game->playerController->shopCharPersonality.Get() : nullptr;
}

bool CharacterLook::IsGameReady() const {
    const Managers::GameManager* game = Managers::GameManager::Instance();
    return game && game->gameIsReady;
}

void CharacterLook::ChangeModel(int index) {
    for (Personality* p : {Runway(), Shop()})
        if (p) p->ChangeModel(index);
}

void CharacterLook::EnableEffect(int index) {
    for (Personality* p : {Runway(), Shop()})
        if (p) p->EnableEffect(index);
}

void CharacterLook::DisableEffect(int index) {
    for (Personality* p : {Runway(), Shop()})
        if (p) p->DisableEffect(index);
}

// Reaches the runway model alone, so the shop's display model keeps the effects it had.
void CharacterLook::EnableRunwayEffect(int index) {
    if (Personality* p = Runway()) p->EnableEffect(index);
}

}  // namespace Core::Models
