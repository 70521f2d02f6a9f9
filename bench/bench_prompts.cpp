#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/MainLoop.h"
#include "platform/core/World.h"
#include "platform/data/Preferences.h"
#include "platform/ui/UiSystem.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikBootstrap.h"
#include "sdk/prompts/CrossPromoBannerUi.h"
#include "sdk/prompts/PromptScenes.h"

namespace {

// One headless frame of logic with the cross-promotion banner on screen: its clip advancing, its shine
// turning, the interface's events. Argument 1 also builds the interface's draw list, as a window would.
void BM_FrameWithCrossPromoBanner(benchmark::State& state) {
    const bool draw = state.range(0) == 1;
    Engine::Preferences::UseInMemory();
    Engine::World world(std::make_unique<Engine::SimulatedClock>());
    Engine::InstallInputSystem(world);
    Engine::InstallUi(world);
    TavikSdk::Api::Tavik* tavik = TavikSdk::Api::CreateTavikObject();
    TavikSdk::Api::AddCrossPromoBanner();
    world.Frame();
    tavik->ShowCrossPromoBannerUi();
    world.Frame();

    for (auto _ : state) {
        world.Frame();
        if (draw) benchmark::DoNotOptimize(Engine::UiSystem::current()->DrawList().batches.size());
    }

    auto* banner = Engine::FindObjectOfType<TavikSdk::Internal::Ui::CrossPromoBannerUi>();
    if (!banner || !banner->isShown() || !banner->shineTween.IsActive())
        state.SkipWithError("the banner is not showing");
}
BENCHMARK(BM_FrameWithCrossPromoBanner)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
