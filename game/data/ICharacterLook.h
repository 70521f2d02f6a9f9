#pragma once

namespace Core::Interfaces {

// What the data manager needs to show worn shop items on the two on-screen characters (the runway model and
// the shop's display model). The game side that owns both characters implements it, as a component.
class ICharacterLook {
public:
    virtual ~ICharacterLook() = default;

    virtual bool IsGameReady() const = 0;            // the game manager's gameIsReady
    virtual void ChangeModel(int index) = 0;         // both characters
    virtual void EnableEffect(int index) = 0;        // both characters
    virtual void DisableEffect(int index) = 0;       // both characters
    virtual void EnableRunwayEffect(int index) = 0;  // the runway character only
};

}  // namespace Core::Interfaces
