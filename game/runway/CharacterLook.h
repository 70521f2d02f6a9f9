#pragma once

#include "game/data/ICharacterLook.h"
#include "platform/core/Component.h"

namespace Core::Models {

class Personality;

// Shows the worn shop items on the runway character and on the shop's display character, once the game
// manager's first level load has finished. The data manager calls it through ICharacterLook.
class CharacterLook : public Engine::Component, public Interfaces::ICharacterLook {
public:
    bool IsGameReady() const override;
    void ChangeModel(int index) override;
    void EnableEffect(int index) override;
    void DisableEffect(int index) override;
    void EnableRunwayEffect(int index) override;

private:
    static Personality* Runway();
    static Personality* Shop();
};

}  // namespace Core::Models
