#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Process-wide facts and switches, as game code reads them.
class Application {
public:
    static std::string version();
    static std::string identifier();
    // "LinuxPlayer" here; tests of behaviour that only other platforms have may pretend to be one.
    static std::string platform();
    // The operating system's version text as its platform writes it ("14.5"); empty on this desktop.
    static std::string operatingSystemVersion();
    // Empty texts restore the real answers.
    static void SetPlatformForTests(std::string name, std::string osVersion);
    static std::string productName() { return "Runway Rivals"; }

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1 or 0: as fast as the display allows
    static int sleepTimeout();
    static void SetSleepTimeout(int value);   // SleepTimeout::NeverSleep keeps the screen on
    static bool isHeadless();
    static void SetHeadless(bool headless);

    static const std::filesystem::path& dataPath();
    static void SetDataPath(const std::filesystem::path& path);
    static std::filesystem::path DefaultDataPath();

    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

}  // namespace Engine
