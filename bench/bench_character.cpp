// Both runway models of a level built from the shipped level asset and catalogue: the cost of a level load's
// character part once the variation geometry is shared (the first build pays for the geometry).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "game/content/characters/CharacterFactory.h"
#include "game/content/characters/Wardrobe.h"
#include "game/data/LevelObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using namespace Engine;

void BM_BuildBothModels(benchmark::State& state) {
    Log::SetConsole(false);
    World world(std::make_unique<SimulatedClock>());
    auto level = Core::Models::LevelObject::Load("Data/Levels/Level1");
    if (!level) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    const auto& wardrobe = Core::Content::Wardrobe::Shared();
    auto build = [&] {
        for (bool ai : {false, true}) {
            GameObject* root = GameObject::Create(ai ? "Ai" : "Mine");
            World::BuildScope scope;
            Core::Content::CharacterFactory::Build(*root, ai ? level->aiOutfit : level->myOutfit, ai,
                                                   wardrobe);
        }
        world.Frame();
    };
    // Geometry is made once per variation name: the first level load of a process pays for it.
    Core::Content::CharacterFactory::ClearCache();
    const auto t0 = std::chrono::steady_clock::now();
    build();
    state.counters["first_build_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (GameObject* object : world.activeScene().GetRootGameObjects()) Destroy(object);
    world.Frame();
    for (auto _ : state) {
        build();
        state.PauseTiming();
        for (GameObject* object : world.activeScene().GetRootGameObjects()) Destroy(object);
        world.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildBothModels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
