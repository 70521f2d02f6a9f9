#include <cstdio>
#include <iostream>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/MainLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/Preferences.h"

using namespace Engine;

namespace {

void DefineOptions(CommandLine& cl) {
    cl.AddFlag("help", "show this help and exit");
    cl.AddFlag("version", "print the version and exit");
    cl.AddFlag("headless", "run without a window");
    cl.AddFlag("fast", "simulated clock: frames back to back, as fast as the CPU allows");
    cl.AddOption("seed", "N", "seed of the random generator");
    cl.AddOption("data-dir", "DIR", "where preferences and logs live (default $XDG_DATA_HOME/runway-rivals)");
    cl.AddOption("frames", "N", "stop after N frames");
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    DefineOptions(cl);
    if (auto parsed = cl.Parse(argc, argv); !parsed) {
        std::fprintf(stderr, "runway-rivals: %s (try --help)\n", parsed.error().c_str());
        return 2;
    }
    if (cl.Has("help")) {
        std::cout << cl.HelpText("runway-rivals", "Runway Rivals - a 3D fashion-contest game.");
        return 0;
    }
    if (cl.Has("version")) {
        std::cout << "runway-rivals " << Application::version() << "\n";
        return 0;
    }
    auto seed = cl.IntValue("seed", 0, 0, INT64_MAX);
    auto frames = cl.IntValue("frames", -1, 0, INT64_MAX);
    for (auto* r : {&seed, &frames})
        if (!*r) {
            std::fprintf(stderr, "runway-rivals: %s\n", r->error().c_str());
            return 2;
        }
    if (cl.Has("seed")) Random::Seed(static_cast<uint64_t>(seed.value()));
    else Random::Seed(static_cast<uint64_t>(Clock::SystemUnixMs()));

    if (cl.Has("data-dir")) Application::SetDataPath(cl.Value("data-dir"));
    Log::Init(Application::dataPath());
    if (auto opened = Preferences::Open(Application::dataPath() / "preferences.db"); !opened)
        Log::Error("Preferences: {}", opened.error());

    const bool fast = cl.Has("fast");
    Application::SetHeadless(true);
    std::unique_ptr<FrameClock> clock;
    if (fast) clock = std::make_unique<SimulatedClock>();
    else clock = std::make_unique<RealClock>();
    World world(std::move(clock));
    InstallInputSystem(world);
    world.RegisterScene("Empty", [](Scene&) { GameObject::Create("Main Camera"); });
    world.LoadSceneNow(0);

    MainLoop loop;
    RunOptions options;
    options.fast = fast;
    options.frames = frames.value();
    int code = loop.Run(world, options);
    Preferences::Close();
    Log::Shutdown();
    return code;
}
