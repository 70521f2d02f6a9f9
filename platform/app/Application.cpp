/*
 * Holds the process-wide settings in one static record, which the accessors read and write. Quit
 * just raises a flag: the code that runs the frames has to poll quitRequested and stop by itself,
 * and ResetQuit lowers the flag again.
 */
#include "platform/app/Application.h"

#include <cstdlib>
#include <utility>

namespace Engine {
namespace {
struct AppState {
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool headless = true;
    bool quit = false;
    std::filesystem::path dataPath;
    std::string platformOverride;
    std::string osVersionOverride;
};
// Built on first use, so a static initialiser in another source file can already call Application.
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

std::string Application::version() { return RR_VERSION; }
std::string Application::identifier() { return "com.ovragames.runwayrivals"; }
std::string Application::platform() {
    return S().platformOverride.empty() ? "LinuxPlayer" : S().platformOverride;
}
std::string Application::operatingSystemVersion() { return S().osVersionOverride; }
void Application::SetPlatformForTests(std::string name, std::string osVersion) {
    S().platformOverride = std::move(name);
    S().osVersionOverride = std::move(osVersion);
}
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Application::sleepTimeout() { return S().sleepTimeout; }
void Application::SetSleepTimeout(int value) { S().sleepTimeout = value; }
bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }

std::filesystem::path Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would
    // give a relative path, under whatever directory the program was started in.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "runway-rivals";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "runway-rivals";
    return std::filesystem::current_path() / "runway-rivals-data";
}

const std::filesystem::path& Application::dataPath() {
    // Worked out at the first read and then kept, so later changes to the environment have no
    // effect. Setting an empty path makes the next read work out the default again.
    if (S().dataPath.empty()) S().dataPath = DefaultDataPath();
    return S().dataPath;
}
void Application::SetDataPath(const std::filesystem::path& path) { S().dataPath = path; }

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }

}  // namespace Engine
