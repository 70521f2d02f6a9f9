#pragma once

namespace Engine {
class Scene;
class World;
}  // namespace Engine

namespace Core::Content {

inline constexpr const char* GameSceneName = "Game";
// Every player-facing text of the game, by key (assets/Data/Strings.json).
inline constexpr const char* StringsTablePath = "Data/Strings";

// Registers the game scene under GameSceneName. The SDK object (TavikSdk::Api::CreateTavikObject) must exist
// before the scene starts, and the world needs the interface systems (Engine::InstallUi).
void RegisterGameScenes(Engine::World& world);

// Builds the game scene the way its scene file would: managers in start order (the runway controller before
// the game manager), camera and light, stage, cities, canvases and screens.
void BuildGameScene(Engine::Scene& scene);

}  // namespace Core::Content
