#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/data/Preferences.h"
#include "platform/services/LocalMediationNetwork.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/IGameManager.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikBootstrap.h"

namespace {

class BenchGameManager : public Engine::Component, public TavikSdk::Api::Interfaces::IGameManager {
public:
    bool IsGdprCanBeOpened() override { return true; }
    bool IsDebug() override { return false; }
};

Engine::Services::AdNetworkSettings Settings() {
    auto s = Engine::Services::AdNetworkSettings::Load().value();
    s.banner = s.interstitial = s.rewarded = {1.0f, 0.5f};
    s.displayFailure = 0.0f;
    s.region = "none";
    return s;
}

// The SDK's start on the main thread: the facade with its services (creation and first frame), then the
// ads manager with its adapter and network start from GameStarted. Target: at most 5 ms.
void BM_SdkStartUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Preferences::UseInMemory();
        auto driver = std::make_unique<Engine::GameDriver>();
        Engine::Services::LocalMediationNetwork::Install(Settings(), 1);
        auto* game = Engine::GameObject::Create("GameManager")->AddComponent<BenchGameManager>();
        state.ResumeTiming();
        TavikSdk::Api::Tavik* tavik = TavikSdk::Api::CreateTavikObject();
        driver->Frame();
        tavik->GameStarted(game);
        benchmark::DoNotOptimize(tavik->AdsManagerComponent());
        state.PauseTiming();
        driver.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SdkStartUp)->Unit(benchmark::kMillisecond);

// One headless frame with a rewarded video on screen: the network's overlay animating its creative and
// counting down, the ads manager and adapter polling. Target: at most 0.2 ms of logic.
void BM_FrameWithAdOverlay(benchmark::State& state) {
    Engine::Preferences::UseInMemory();
    Engine::GameDriver driver;
    auto& network = Engine::Services::LocalMediationNetwork::Install(Settings(), 1);
    network.settings.videoLength = 1e6f;  // never ends while measured
    auto* game = Engine::GameObject::Create("GameManager")->AddComponent<BenchGameManager>();
    TavikSdk::Api::Tavik* tavik = TavikSdk::Api::CreateTavikObject();
    driver.Frame();
    tavik->GameStarted(game);
    driver.Advance(2.0f);
    tavik->ShowRewardedVideo(TavikSdk::Api::Enums::RewardedSource::Dummy, nullptr, nullptr, nullptr, false);
    driver.Frame();
    if (!network.IsShowingFullscreen()) state.SkipWithError("no video on screen");
    for (auto _ : state) driver.Frame();
}
BENCHMARK(BM_FrameWithAdOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
