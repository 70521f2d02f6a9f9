#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/scene/GameScene.h"
#include "game/data/DataManager.h"
#include "game/data/Hasher.h"
#include "game/flow/GameManager.h"
#include "platform/app/Application.h"
#include "platform/app/GameDriver.h"
#include "platform/app/Screen.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Preferences.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiSystem.h"
#include "sdk/core/TavikBootstrap.h"

namespace {

using Clock = std::chrono::steady_clock;

// The game scene as `runway-rivals --headless --fast` runs it, on a fresh in-memory record, played by
// the bot (good picks, so every level ends on the podium with a win).
struct HeadlessGame {
    std::unique_ptr<Engine::GameDriver> driver;
    bool ok = false;
    std::filesystem::path dataDir;

    ~HeadlessGame() {
        driver.reset();
        if (!dataDir.empty()) {
            Engine::Preferences::Close();
            std::error_code ignored;
            std::filesystem::remove_all(dataDir, ignored);
        }
    }

    // `onDisk`: the preferences in a fresh SQLite file, as the game keeps them, so saves cost what they cost.
    explicit HeadlessGame(bool onDisk = false) {
        Engine::Log::SetConsole(false);
        if (onDisk) {
            dataDir = std::filesystem::temp_directory_path() /
                      ("rr-bench-" + std::to_string(static_cast<long long>(::getpid())));
            std::filesystem::remove_all(dataDir);
            std::filesystem::create_directories(dataDir);
            if (!Engine::Preferences::Open(dataDir / "preferences.db")) return;
        } else {
            Engine::Preferences::UseInMemory();
        }
        Engine::Random::Seed(11);
        Engine::Audio::UseRecordingBackend();
        Engine::Application::SetHeadless(true);   // as `--headless` runs: no interface meshes are built
        Engine::TexturePixels::SetNeeded(false);  // and no picture is decoded, as nothing draws
        Engine::Screen::SetSize(540, 960);
        if (!OVRA::Utils::Hasher::LoadSettings().ok()) return;
        driver = std::make_unique<Engine::GameDriver>();
        Engine::InstallRenderSystem(driver->world(), std::make_unique<Engine::NullRenderBackend>(), [] {
            Engine::UiSystem* ui = Engine::UiSystem::current();
            return ui ? &ui->DrawList() : nullptr;
        });
        if (!TavikSdk::Api::CreateTavikObject()) return;
        Core::Content::RegisterGameScenes(driver->world());
        driver->world().LoadSceneNow(driver->world().SceneIndex(Core::Content::GameSceneName));
        Engine::GameObject::Create("AutoPlayer")->AddComponent<Core::AutoPlay::AutoPlayer>()->mode =
            Core::AutoPlay::AutoPlayMode::Good;
        driver->Frame();
        ok = Core::Managers::GameManager::Instance() && Core::Managers::DataManager::Instance();
    }

    static bool Playing() {
        auto* game = Core::Managers::GameManager::Instance();
        return game && game->gameState == Core::Enums::GameState::Play;
    }
    static int Results() { return Core::Managers::DataManager::Instance()->Player().finishedLevelCount; }

    // Frames until the condition holds; false after `maxFrames`.
    bool RunUntil(bool (*condition)(int), int baseline, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition(baseline)) return true;
            driver->Frame();
        }
        return condition(baseline);
    }
};

constexpr int MaxLevelFrames = 60 * 600;  // ten simulated minutes: far past any level

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One whole level in fast mode, from the tap that starts it to the recorded result.
void BM_WholeLevel(benchmark::State& state) {
    int64_t frames = 0;
    for (auto _ : state) {
        HeadlessGame game;
        if (!game.ok) {
            state.SkipWithError("the game scene did not start");
            return;
        }
        if (!game.RunUntil([](int) { return HeadlessGame::Playing(); }, 0, MaxLevelFrames)) {
            state.SkipWithError("the bot never started the level");
            return;
        }
        const int baseline = HeadlessGame::Results();
        const int64_t firstFrame = Engine::Time::frameCount();
        const auto start = Clock::now();
        const bool ended =
            game.RunUntil([](int b) { return HeadlessGame::Results() > b; }, baseline, MaxLevelFrames);
        const std::chrono::duration<double> took = Clock::now() - start;
        if (!ended) {
            state.SkipWithError("the level never reached its result");
            return;
        }
        frames = Engine::Time::frameCount() - firstFrame;
        state.SetIterationTime(took.count());
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_WholeLevel)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

// From a level's start through its result, the podium, the level end and the menu to the next level's start.
bool PlayToNextStart(HeadlessGame& game) {
    const int baseline = HeadlessGame::Results();
    return game.RunUntil([](int b) { return HeadlessGame::Results() > b; }, baseline, MaxLevelFrames) &&
           game.RunUntil([](int) { return !HeadlessGame::Playing(); }, 0, MaxLevelFrames) &&
           game.RunUntil([](int) { return HeadlessGame::Playing(); }, 0, MaxLevelFrames);
}

// A level tap to tap, as a player meets it: from the tap that starts one level through the runway, the
// podium, the level end, the reload behind the transition and the menu, to the next level's start.
// `levelsBefore` levels of the same game are played first, untimed: 0 times a fresh game's first level, 1
// its second, past whatever the first level is the first to do.
void LevelTapToTap(benchmark::State& state, int levelsBefore) {
    int64_t frames = 0;
    for (auto _ : state) {
        HeadlessGame game;
        if (!game.ok || !game.RunUntil([](int) { return HeadlessGame::Playing(); }, 0, MaxLevelFrames)) {
            state.SkipWithError("the bot never started the level");
            return;
        }
        for (int i = 0; i < levelsBefore; ++i)
            if (!PlayToNextStart(game)) {
                state.SkipWithError("an earlier level never ended");
                return;
            }
        const int64_t firstFrame = Engine::Time::frameCount();
        const auto start = Clock::now();
        const bool next = PlayToNextStart(game);
        const std::chrono::duration<double> took = Clock::now() - start;
        if (!next) {
            state.SkipWithError("the next level never started");
            return;
        }
        frames = Engine::Time::frameCount() - firstFrame;
        state.SetIterationTime(took.count());
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["simulated_s"] = static_cast<double>(frames) / 60.0;
}
void BM_LevelTapToTap(benchmark::State& state) {
    LevelTapToTap(state, 0);
}
BENCHMARK(BM_LevelTapToTap)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
// The second level of a game: the steady cost of a level.
void BM_LevelTapToTapSecond(benchmark::State& state) {
    LevelTapToTap(state, 1);
}
BENCHMARK(BM_LevelTapToTapSecond)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The podium with the preferences in a real SQLite file, as the game keeps them: the arrival frame (the
// jury's scores fixed, the result recorded and saved) as `arrival_ms`, then one frame of the sequence that
// follows (judges, counters, camera moves, the kick) per iteration.
void BM_PodiumFrame(benchmark::State& state) {
    HeadlessGame game(true);
    if (!game.ok || !game.RunUntil([](int) { return HeadlessGame::Playing(); }, 0, MaxLevelFrames)) {
        state.SkipWithError("the bot never started the level");
        return;
    }
    const int baseline = HeadlessGame::Results();
    double arrival = -1.0;
    for (int i = 0; i < MaxLevelFrames && arrival < 0.0; ++i) {
        const auto start = Clock::now();
        game.driver->Frame();
        const std::chrono::duration<double> took = Clock::now() - start;
        if (HeadlessGame::Results() > baseline) arrival = took.count();
    }
    if (arrival < 0.0) {
        state.SkipWithError("the level never reached the podium");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        game.driver->Frame();
        const std::chrono::duration<double> took = Clock::now() - start;
        times.push_back(took.count());
        state.SetIterationTime(took.count());
    }
    state.counters["arrival_ms"] = arrival * 1e3;
    state.counters["median_ms"] = Median(times) * 1e3;
}
// 600 frames: ten of the sequence's 13.85 simulated seconds, all before the level-end screen.
BENCHMARK(BM_PodiumFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
