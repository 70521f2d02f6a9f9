// One frame of the sandbox at 720 x 1280 with this machine's OpenGL, next to an empty frame (clear and
// swap) in the same run. Needs a display: run it under xvfb-run. Reports per-frame medians in ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/MainLoop.h"
#include "platform/app/Sandbox.h"
#include "platform/app/Screen.h"
#include "platform/app/Window.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

using namespace Engine;

namespace {

constexpr int Width = 720;
constexpr int Height = 1280;

struct Bench {
    Window window;
    std::unique_ptr<World> world;
    RenderSystem* render = nullptr;
    double emptyMedianMs = 0.0;
};

Bench& App() {
    static Bench* bench = nullptr;
    if (!bench) bench = new Bench();  // left to the process exit: GL teardown order is not measured
    return *bench;
}

bool Open() {
    Bench& b = App();
    if (Status s = b.window.Open(Width, Height, "bench_render"); !s) {
        std::fprintf(stderr, "bench_render: %s (run it under xvfb-run)\n", s.error().c_str());
        return false;
    }
    b.window.SetVSync(false);
    Application::SetHeadless(false);
    b.world = std::make_unique<World>(std::make_unique<SimulatedClock>());
    InstallInputSystem(*b.world);
    InstallUi(*b.world);
    auto backend = b.window.CreateRenderBackend();
    if (!backend) {
        std::fprintf(stderr, "bench_render: %s\n", backend.error().c_str());
        return false;
    }
    b.render = &InstallRenderSystem(*b.world, std::move(backend).value(), [] {
        UiSystem* ui = UiSystem::current();
        return ui ? &ui->DrawList() : nullptr;
    });
    b.world->RegisterScene("Sandbox", BuildSandboxScene);
    b.world->LoadSceneNow(0);
    for (int i = 0; i < 30; ++i) b.world->Frame();  // warm: uploads, glyphs, first bursts
    return true;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

template <typename Frame>
double Measure(benchmark::State& state, Frame frame) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        App().render->backend().Finish();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    const double median = Percentile(ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = Percentile(ms, 0.9);
    return median;
}

void BM_EmptyFrame(benchmark::State& state) {
    RenderBackend& backend = App().render->backend();
    App().emptyMedianMs = Measure(state, [&] {
        backend.BeginFrame(Screen::width(), Screen::height());
        backend.ClearFrame(Color(0.2f, 0.1f, 0.3f));
        backend.Present();
    });
}

void BM_SandboxFrame(benchmark::State& state) {
    const double median = Measure(state, [] { App().world->Frame(); });
    if (App().emptyMedianMs > 0.0) state.counters["x_empty"] = median / App().emptyMedianMs;
}

}  // namespace

// Fixed counts: 600 sandbox frames are ten simulated seconds, a whole walk down the runway, pose and back.
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_SandboxFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

int main(int argc, char** argv) {
    Log::InitForTests();
    Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (!Open()) return 0;  // no display: nothing to measure, and not a failure
    std::printf("Renderer: %s, %dx%d\n", App().render->backend().name().c_str(), Screen::width(),
                Screen::height());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
