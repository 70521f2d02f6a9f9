// The game's own frames at 720 x 1280 with this machine's OpenGL, phase by phase: the main menu, the run down
// the runway (platforms and choice panels included), the podium and the level-end screen, next to an empty
// frame (clear and swap) in the same run. The game scene is built as `runway-rivals --fast` builds it, with
// the local ad network (the banner shows), on a fresh record, and the bot plays the level (good picks, so it
// ends with a win). Needs a display: run it under xvfb-run. Per phase: draws, triangles, interface pixels
// blended (as a multiple of the window), the median frame in ms and the CPU ms it cost the whole process
// (rasteriser threads included) and the main thread (the game, the draw calls and the driver's share of
// them); both are steadier than wall time on a busy machine. A table of them closes the run.
// RR_BENCH_SHOTS=DIR also writes DIR/<phase>.png, a frame from the middle of each phase; RR_BENCH_PROFILE=1
// prints, at that frame, the thirty objects each camera draws most of, heaviest first (=all: every one), and
// the interface's largest elements.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/scene/GameScene.h"
#include "game/data/Hasher.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/levelend/LevelFinishUI.h"
#include "platform/app/Application.h"
#include "platform/app/GameDriver.h"
#include "platform/app/Screen.h"
#include "platform/app/Screenshot.h"
#include "platform/app/Window.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdNetworkSettings.h"
#include "platform/services/LocalMediationNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "sdk/core/TavikBootstrap.h"

using namespace Engine;

namespace {

constexpr int Width = 720;
constexpr int Height = 1280;
constexpr int MaxDriveFrames = 60 * 300;  // five simulated minutes: far past any phase change

enum class Phase { Menu, Runway, Podium, LevelEnd, Other };
constexpr std::array<const char*, 4> PhaseNames = {"menu", "runway", "podium", "level_end"};

struct PhaseFigures {
    std::vector<double> ms;
    std::vector<double> cpuMs;   // the whole process, rasteriser threads included
    std::vector<double> mainMs;  // the main thread: the game, the draw calls and what the driver does in them
    double draws = 0.0, triangles = 0.0, uiPixels = 0.0;
    int frames = 0;
};

struct Bench {
    Window window;
    std::unique_ptr<GameDriver> driver;
    RenderSystem* render = nullptr;
    double emptyMedianMs = 0.0;
    std::array<PhaseFigures, 4> phases;
    std::string shots;
};

Bench& App() {
    static Bench* bench = nullptr;
    if (!bench) bench = new Bench();  // left to the process exit: GL teardown order is not measured
    return *bench;
}

Phase CurrentPhase() {
    using Core::Enums::GameState;
    auto* game = Core::Managers::GameManager::Instance();
    auto* canvases = Core::Managers::CanvasManager::Instance();
    if (!game || !canvases) return Phase::Other;
    switch (game->gameState) {
        case GameState::Start: {
            const CanvasGroup* menu = canvases->mainMenuCG.Get();
            return menu && menu->gameObject().activeInHierarchy() && menu->alpha >= 0.99f ? Phase::Menu
                                                                                          : Phase::Other;
        }
        case GameState::Play:
            return Phase::Runway;
        case GameState::End: {
            const auto* finish = canvases->levelFinishUI.Get();
            const bool open = finish && finish->parent && finish->parent->activeInHierarchy();
            return open ? Phase::LevelEnd : Phase::Podium;
        }
    }
    return Phase::Other;
}

bool Open() {
    Bench& b = App();
    if (Status s = b.window.Open(Width, Height, "bench_game_render"); !s) {
        std::fprintf(stderr, "bench_game_render: %s (run it under xvfb-run)\n", s.error().c_str());
        return false;
    }
    b.window.SetVSync(false);
    Application::SetHeadless(false);
    Preferences::UseInMemory();
    Random::Seed(11);
    Audio::UseRecordingBackend();
    if (!OVRA::Utils::Hasher::LoadSettings().ok()) {
        std::fprintf(stderr, "bench_game_render: the cipher settings did not load\n");
        return false;
    }
    b.driver = std::make_unique<GameDriver>();
    auto backend = b.window.CreateRenderBackend();
    if (!backend) {
        std::fprintf(stderr, "bench_game_render: %s\n", backend.error().c_str());
        return false;
    }
    b.render = &InstallRenderSystem(b.driver->world(), std::move(backend).value(), [] {
        UiSystem* ui = UiSystem::current();
        return ui ? &ui->DrawList() : nullptr;
    });
    if (auto settings = Services::AdNetworkSettings::Load(); settings)
        Services::LocalMediationNetwork::Install(std::move(settings).value(), Random::NextU64());
    if (!TavikSdk::Api::CreateTavikObject()) return false;
    Core::Content::RegisterGameScenes(b.driver->world());
    b.driver->world().LoadSceneNow(b.driver->world().SceneIndex(Core::Content::GameSceneName));
    if (const char* dir = std::getenv("RR_BENCH_SHOTS")) b.shots = dir;
    return true;
}

// CPU time of every thread of the process: the work a frame costs, less swayed than wall time by other
// programs on the machine.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// What each camera would draw now, summed by object (parent/name) and heaviest first.
void PrintHeaviest(Phase phase) {
    for (Camera* camera : Camera::allCameras()) {
        RenderQueue queue(CameraView::FromCamera(*camera, Screen::width(), Screen::height()));
        queue.CollectScene();
        std::map<std::string, std::pair<int, int64_t>> byName;  // draws, triangles
        for (const DrawItem& d : queue.items()) {
            std::string name = "(per-frame geometry)";
            if (d.source) {
                const Transform* parent = d.source->transform().parent();
                name = (parent ? parent->gameObject().name + "/" : "") + d.source->gameObject().name;
            }
            auto& entry = byName[name];
            ++entry.first;
            entry.second += d.indexCount / 3;
        }
        std::vector<std::pair<int64_t, std::string>> rows;
        for (const auto& [name, entry] : byName)
            rows.emplace_back(entry.second, name + " (" + std::to_string(entry.first) + " draws)");
        std::sort(rows.rbegin(), rows.rend());
        std::printf("-- %s, camera '%s': %zu draws\n", PhaseNames[static_cast<size_t>(phase)],
                    camera->gameObject().name.c_str(), queue.items().size());
        const bool all = std::string(std::getenv("RR_BENCH_PROFILE")) == "all";
        for (size_t i = 0; i < (all ? rows.size() : std::min<size_t>(rows.size(), 30)); ++i)
            std::printf("  %7lld triangles  %s\n", static_cast<long long>(rows[i].first),
                        rows[i].second.c_str());
    }
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// What the interface draws now, summed by element: its share of the window (overlaps counted again) and the
// alpha it is blended with; the largest first.
void PrintInterface(Phase phase) {
    const double window = static_cast<double>(Screen::width()) * Screen::height();
    std::vector<std::pair<double, std::string>> rows;
    std::vector<Canvas::Item> items;
    UiMesh mesh;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        items.clear();
        canvas->CollectGraphics(items);
        const float scale = canvas->scaleFactor();
        for (const Canvas::Item& item : items) {
            const float alpha = item.graphic->stateTint().a * item.group.alpha * item.graphic->color.a;
            if (alpha <= 0.0f) continue;
            mesh.Clear();
            item.graphic->PopulateMesh(mesh, item.geometry.rect, UiMeshContext{scale});
            const double pixels = static_cast<double>(mesh.Area()) * item.geometry.scale.x *
                                  item.geometry.scale.y * scale * scale;
            if (pixels <= 0.0) continue;
            char line[64];
            std::snprintf(line, sizeof line, "  (alpha %.2f)", alpha);
            rows.emplace_back(pixels / window, PathOf(item.graphic->gameObject()) + line);
        }
    }
    std::sort(rows.rbegin(), rows.rend());
    double total = 0.0;
    for (const auto& r : rows) total += r.first;
    std::printf("-- %s, interface: %zu graphics, %.2f windows\n", PhaseNames[static_cast<size_t>(phase)],
                rows.size(), total);
    for (size_t i = 0; i < std::min<size_t>(rows.size(), 20); ++i)
        std::printf("  %6.3f  %s\n", rows[i].first, rows[i].second.c_str());
}

// Untimed frames until the game shows the phase.
bool DriveTo(Phase phase) {
    for (int i = 0; i < MaxDriveFrames; ++i) {
        if (CurrentPhase() == phase) return true;
        App().driver->Frame();
    }
    return CurrentPhase() == phase;
}

void SetBot(bool on) {
    GameObject* bot = App().driver->Find("AutoPlayer");
    if (on && !bot) {
        bot = GameObject::Create("AutoPlayer");
        App().driver->world().DontDestroyOnLoad(bot);
        bot->AddComponent<Core::AutoPlay::AutoPlayer>()->mode = Core::AutoPlay::AutoPlayMode::Good;
    } else if (!on && bot) {
        Destroy(bot);
    }
}

// One frame per iteration, always one of `phase`: when the game has moved on, untimed frames play on (the
// bot through a whole level if need be) until it is back.
void TimePhase(benchmark::State& state, Phase phase) {
    Bench& b = App();
    PhaseFigures& figures = b.phases[static_cast<size_t>(phase)];
    std::vector<double> ms, cpuMs, mainMs;
    FrameStats sum;
    const auto shotAt = static_cast<int64_t>(state.max_iterations / 2);
    int64_t frame = 0;
    for (auto _ : state) {
        if (CurrentPhase() != phase && !DriveTo(phase)) {
            state.SkipWithError("the game never reached the phase");
            return;
        }
        const double cpu0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID), main0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const auto t0 = std::chrono::steady_clock::now();
        b.driver->Frame();
        b.render->backend().Finish();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        cpuMs.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0);
        mainMs.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - main0);
        const FrameStats stats = b.render->backend().frameStats();
        sum.draws += stats.draws;
        sum.triangles += stats.triangles;
        sum.uiPixels += stats.uiPixels;
        if (frame + 1 == shotAt && std::getenv("RR_BENCH_PROFILE")) {
            PrintHeaviest(phase);
            PrintInterface(phase);
        }
        if (++frame == shotAt && !b.shots.empty()) {
            const std::filesystem::path file = std::filesystem::path(b.shots) /
                                               (std::string(PhaseNames[static_cast<size_t>(phase)]) + ".png");
            if (Status s = Screenshot::CaptureToFile(file); !s)
                std::fprintf(stderr, "bench_game_render: %s\n", s.error().c_str());
        }
    }
    const double n = static_cast<double>(std::max<int64_t>(frame, 1));
    figures.ms.insert(figures.ms.end(), ms.begin(), ms.end());
    figures.cpuMs.insert(figures.cpuMs.end(), cpuMs.begin(), cpuMs.end());
    figures.mainMs.insert(figures.mainMs.end(), mainMs.begin(), mainMs.end());
    figures.frames += static_cast<int>(frame);
    figures.draws = sum.draws / n;
    figures.triangles = static_cast<double>(sum.triangles) / n;
    figures.uiPixels = sum.uiPixels / n / (static_cast<double>(Screen::width()) * Screen::height());
    const double median = Percentile(ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = Percentile(ms, 0.9);
    state.counters["cpu_ms"] = Percentile(cpuMs, 0.5);
    state.counters["main_ms"] = Percentile(mainMs, 0.5);
    state.counters["draws"] = figures.draws;
    state.counters["triangles"] = figures.triangles;
    state.counters["ui_cover"] = figures.uiPixels;
    if (b.emptyMedianMs > 0.0) state.counters["x_empty"] = median / b.emptyMedianMs;
}

void BM_EmptyFrame(benchmark::State& state) {
    RenderBackend& backend = App().render->backend();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        backend.BeginFrame(Screen::width(), Screen::height());
        backend.ClearFrame(Color(0.2f, 0.1f, 0.3f));
        backend.Present();
        backend.Finish();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    App().emptyMedianMs = Percentile(ms, 0.5);
    state.counters["median_ms"] = App().emptyMedianMs;
}

// The menu is timed before the bot joins (it would tap to start within a second or two); the level end after
// it has left, so the screen stays up instead of the bot pressing on.
void BM_MenuFrame(benchmark::State& state) {
    SetBot(false);
    TimePhase(state, Phase::Menu);
}
void BM_RunwayFrame(benchmark::State& state) {
    SetBot(true);
    TimePhase(state, Phase::Runway);
}
void BM_PodiumFrame(benchmark::State& state) {
    SetBot(true);
    TimePhase(state, Phase::Podium);
}
void BM_LevelEndFrame(benchmark::State& state) {
    SetBot(true);
    if (!DriveTo(Phase::LevelEnd)) {
        state.SkipWithError("the game never reached the level end");
        return;
    }
    SetBot(false);
    TimePhase(state, Phase::LevelEnd);
}

void PrintTable() {
    const Bench& b = App();
    std::printf("\nGame frames at %dx%d (empty frame %.2f ms)\n", Screen::width(), Screen::height(),
                b.emptyMedianMs);
    std::printf("%-10s %7s %7s %10s %9s %10s %8s %8s %8s %8s\n", "phase", "frames", "draws", "triangles",
                "ui_cover", "median_ms", "p90_ms", "x_empty", "cpu_ms", "main_ms");
    for (size_t i = 0; i < b.phases.size(); ++i) {
        const PhaseFigures& f = b.phases[i];
        if (f.frames == 0) continue;
        const double median = Percentile(f.ms, 0.5);
        std::printf("%-10s %7d %7.0f %10.0f %9.2f %10.2f %8.2f %8.1f %8.2f %8.2f\n", PhaseNames[i], f.frames,
                    f.draws, f.triangles, f.uiPixels, median, Percentile(f.ms, 0.9),
                    b.emptyMedianMs > 0.0 ? median / b.emptyMedianMs : 0.0, Percentile(f.cpuMs, 0.5),
                    Percentile(f.mainMs, 0.5));
    }
}

}  // namespace

// Registered in the order the game meets the phases; one repetition each, since every phase is met once per
// level. Frame counts: the menu and the level end stay up as long as asked; the runway takes about 32
// simulated seconds and the podium about 14, so 1500 and 600 frames fit inside one level's.
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(1);
BENCHMARK(BM_MenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(1);
BENCHMARK(BM_RunwayFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1500)->Repetitions(1);
BENCHMARK(BM_PodiumFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(1);
BENCHMARK(BM_LevelEndFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(1);

int main(int argc, char** argv) {
    Log::InitForTests();
    Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (!Open()) return 0;  // no display: nothing to measure, and not a failure
    std::printf("Renderer: %s, %dx%d, LP_NUM_THREADS=%s\n", App().render->backend().name().c_str(),
                Screen::width(), Screen::height(),
                std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "default");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
