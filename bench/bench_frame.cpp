#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/core/World.h"

namespace {

// Its routine never finishes, so the scheduler checks it every frame.
class Waiter : public Engine::Component {
public:
    Engine::Routine Wait() { co_await Engine::WaitForSeconds(1e9f); }
};

// One frame of a busy runway: every object bobbing or pulsing on an endless yoyo, plus routines waiting.
// Arguments: tweens, routines. The full load comes first; the others show each part's share.
void BM_FrameWithTweensAndRoutines(benchmark::State& state) {
    const auto tweenCount = static_cast<int>(state.range(0));
    const auto routineCount = static_cast<int>(state.range(1));
    Engine::World world(std::make_unique<Engine::SimulatedClock>());
    const Engine::Ease eases[] = {Engine::Ease::OutQuad, Engine::Ease::InOutSine, Engine::Ease::OutBack,
                                  Engine::Ease::OutBounce};
    for (int i = 0; i < tweenCount; ++i) {
        Engine::Transform& t = world.CreateGameObject("Model" + std::to_string(i))->transform();
        // Varied durations keep the loops from wrapping all in the same frame.
        const float duration = 0.5f + 0.01f * static_cast<float>(i % 50);
        Engine::Tween tween = i % 2 == 0 ? Engine::Tweens::LocalMoveY(t, 1.0f, duration)
                                         : Engine::Tweens::Scale(t, glm::vec3(1.2f, 0.9f, 1.2f), duration);
        tween.SetLoops(-1, Engine::LoopType::Yoyo).SetEase(eases[i % 4]);
    }
    for (int i = 0; i < routineCount; ++i) {
        auto* waiter = world.CreateGameObject("Waiter" + std::to_string(i))->AddComponent<Waiter>();
        waiter->StartRoutine(waiter->Wait());
    }
    world.Frame();  // brings the new tweens into the running set

    for (auto _ : state) world.Frame();

    if (world.tweens().Count() != static_cast<size_t>(tweenCount) ||
        world.routines().Count() != static_cast<size_t>(routineCount))
        state.SkipWithError("tweens or routines stopped running");
    state.counters["tweens"] = static_cast<double>(world.tweens().Count());
    state.counters["routines"] = static_cast<double>(world.routines().Count());
}
BENCHMARK(BM_FrameWithTweensAndRoutines)
    ->Args({10000, 1000})
    ->Args({10000, 0})
    ->Args({0, 1000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
