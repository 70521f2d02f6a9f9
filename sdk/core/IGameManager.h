#pragma once

namespace TavikSdk::Api::Interfaces {

// What the SDK asks of the game. The game's manager component implements it and hands itself to
// Tavik::GameStarted; the facade keeps only a weak handle, so the implementer must be a scene
// object (an Engine::Component) and may be destroyed at any time.
class IGameManager {
public:
    virtual ~IGameManager() = default;
    virtual bool IsGdprCanBeOpened() = 0;
    virtual bool IsDebug() = 0;
};

}  // namespace TavikSdk::Api::Interfaces
