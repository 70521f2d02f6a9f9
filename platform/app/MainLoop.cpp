/*
 * Drives frames until a quit request, a closed window or the frame limit ends the loop, then sends
 * the world its quit message. A pass pumps events, runs the world's frame, calls the after-frame
 * hook and, unless the run is fast, sleeps until the next deadline.
 */
#include "platform/app/MainLoop.h"

#include <chrono>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace Engine {

namespace {
class InputSystem : public EngineSystem {
public:
    void Input() override { Engine::Input::BeginFrame(); }
};
}  // namespace

void InstallInputSystem(World& world) {
    if (!world.GetSystem<InputSystem>()) world.AddSystem(std::make_unique<InputSystem>());
}

int MainLoop::Run(World& world, const RunOptions& options) {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    int64_t frames = 0;
    bool windowClosed = false;
    while (!Application::quitRequested()) {
        if (pumpEvents && !pumpEvents()) {
            windowClosed = true;
            break;
        }
        world.Frame();
        if (afterFrame) afterFrame();
        ++frames;
        // Tested after the frame, so a limit of 0 still runs one frame.
        if (options.frames >= 0 && frames >= options.frames) break;
        if (!options.fast) {
            int fps = Application::targetFrameRate();
            if (fps <= 0 && Application::isHeadless()) fps = 60;  // headless has no vsync to pace it
            if (fps > 0) {
                // Deadlines build on the previous deadline, not on the current time, so small
                // sleep overshoots don't add up. At 60 fps the step is 16,666,666 ns.
                next += std::chrono::nanoseconds(1'000'000'000LL / fps);
                auto now = clock::now();
                if (next > now) {
                    std::this_thread::sleep_until(next);
                    world.clock().FrameDue(next);
                } else if (now - next > std::chrono::milliseconds(250)) next = now;  // don't race to catch up
            }
        }
    }
    if (windowClosed) Log::Info("Window closed");
    world.SendApplicationQuit();
    return 0;
}

}  // namespace Engine
