#pragma once

#include <string>

namespace Engine {
class World;
}

namespace TavikSdk::Api {

// Places the cross-promotion banner (hidden) in the scene being built; the facade finds it on first use.
void AddCrossPromoBanner();

// Registers the start-up scene that settles the tracking-permission question before loading nextScene.
// Its name is AttSceneName.
inline constexpr const char* AttSceneName = "TavikAtt";
void RegisterAttScene(Engine::World& world, const std::string& nextScene);

}  // namespace TavikSdk::Api
