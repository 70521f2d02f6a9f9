#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

class World;

struct RunOptions {
    bool fast = false;     // simulated clock: frames back to back, no sleeping
    int64_t frames = -1;   // stop after this many frames; -1 runs until quit
};

// Runs frames until the program quits. The window layer plugs in through the hooks.
class MainLoop {
public:
    std::function<bool()> pumpEvents;  // false once the window has been closed
    std::function<void()> afterFrame;

    int Run(World& world, const RunOptions& options);
};

// The input step of the frame as an engine system.
void InstallInputSystem(World& world);

}  // namespace Engine
