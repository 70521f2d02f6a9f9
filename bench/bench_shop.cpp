#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "game/content/scene/GameScene.h"
#include "game/content/screens/ShopScreens.h"
#include "game/data/DataManager.h"
#include "game/data/Hasher.h"
#include "game/flow/CanvasManager.h"
#include "game/shop/ShopUIController.h"
#include "game/shop/TabSO.h"
#include "platform/app/GameDriver.h"
#include "platform/app/Screen.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Preferences.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "sdk/core/TavikBootstrap.h"

namespace {

using Clock = std::chrono::steady_clock;

// A world with the interface and a data manager on a fresh in-memory record, and nothing else.
struct ShopWorld {
    std::unique_ptr<Engine::GameDriver> driver;
    Core::Models::TabList tabs;
    bool ok = false;

    explicit ShopWorld(bool wholeGame = false) {
        Engine::Log::SetConsole(false);
        Engine::Preferences::UseInMemory();
        Engine::Random::Seed(5);
        Engine::Audio::UseRecordingBackend();
        Engine::Screen::SetSize(540, 960);
        if (!OVRA::Utils::Hasher::LoadSettings().ok()) return;
        driver = std::make_unique<Engine::GameDriver>();
        Engine::InstallRenderSystem(driver->world(), std::make_unique<Engine::NullRenderBackend>(), [] {
            Engine::UiSystem* ui = Engine::UiSystem::current();
            return ui ? &ui->DrawList() : nullptr;
        });
        if (wholeGame) {
            if (!TavikSdk::Api::CreateTavikObject()) return;
            Core::Content::RegisterGameScenes(driver->world());
            driver->world().LoadSceneNow(driver->world().SceneIndex(Core::Content::GameSceneName));
        } else {
            Engine::GameObject::Create("DataManager")->AddComponent<Core::Managers::DataManager>();
        }
        driver->Frame();
        tabs = Core::Content::ShopScreens::LoadTabs();
        ok = Core::Managers::DataManager::Instance() != nullptr;
    }

    Core::Ui::ShopUIController& BuildShop() {
        Engine::GameObject& canvas = *Engine::GameObject::Create("BenchCanvas");
        canvas.AddComponent<Engine::Canvas>();
        return Core::Content::ShopScreens::BuildShop(canvas.transform(), tabs);
    }
};

// The shop's grid pages, cells and top buttons as the scene start builds them, with the first fill from the
// record. Target: 20 ms in a release build.
void BM_ShopBuild(benchmark::State& state) {
    ShopWorld world;
    if (!world.ok) return state.SkipWithError("no world");
    for (auto _ : state) {
        // The frame after the build runs the shop's start-up, the only thing in this world that has one.
        Core::Ui::ShopUIController& shop = world.BuildShop();
        world.driver->Frame();
        if (shop.tabElementContainers.size() != shop.tabs.size()) state.SkipWithError("the shop built no tabs");
        state.PauseTiming();
        Engine::Destroy(Engine::World::Current().FindGameObject("BenchCanvas"));
        world.driver->Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopBuild)->Unit(benchmark::kMillisecond);

// One frame of the random-unlock animation: the highlight routine's step with the shop's interface, in a
// world holding only the shop. Target: 0.1 ms.
void BM_RandomUnlockFrame(benchmark::State& state) {
    ShopWorld world;
    if (!world.ok) return state.SkipWithError("no world");
    Core::Ui::ShopUIController& shop = world.BuildShop();
    world.driver->Frame();
    Core::Managers::DataManager& data = *Core::Managers::DataManager::Instance();
    int unlocks = 0;
    for (auto _ : state) {
        if (!shop.IsSelecting()) {
            state.PauseTiming();
            // Locked again so the next unlock has all seven candidates, and paid for: the price rises with
            // every purchase, and a refused unlock would leave the frames below idle.
            for (size_t i = 1; i < shop.tabs[0]->tabElements.size(); ++i) shop.tabs[0]->tabElements[i]->SetOpened(false);
            data.GemEarned(shop.RandomUnlockPrice(0));
            shop.TopButtonClicked(0);
            shop.UnlockRandomButtonClicked();
            if (!shop.IsSelecting()) return state.SkipWithError("the random unlock did not start");
            ++unlocks;
            state.ResumeTiming();
        }
        world.driver->Frame();
    }
    // About 220 frames each (3.7 s at 60 frames a second): every timed frame is one of the animation's.
    state.counters["framesPerUnlock"] = unlocks ? static_cast<double>(state.iterations()) / unlocks : 0.0;
}
BENCHMARK(BM_RandomUnlockFrame)->Unit(benchmark::kMicrosecond);

// Opening the shop from the menu in the whole game scene, and its next second: the slowest frame's logic.
// Target: no frame over 2 ms.
void BM_OpenShopFrames(benchmark::State& state) {
    ShopWorld world(true);
    if (!world.ok) return state.SkipWithError("no world");
    Core::Ui::ShopUIController& shop = *Core::Managers::CanvasManager::Instance()->shopUIController;
    double slowest = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        shop.OpenShopUI();
        world.driver->Frame();
        double longest = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        for (int i = 0; i < 60; ++i) {
            const auto frame = Clock::now();
            world.driver->Frame();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - frame).count());
        }
        slowest = std::max(slowest, longest);
        state.PauseTiming();
        shop.BackButtonClicked();
        world.driver->AdvanceFrames(200);
        state.ResumeTiming();
    }
    state.counters["slowestFrameMs"] = slowest;
}
BENCHMARK(BM_OpenShopFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
