#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/AdPlayMode.h"
#include "game/autoplay/AutoPlayMode.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LevelLimit.h"
#include "game/content/scene/ContentCheck.h"
#include "game/content/scene/GameScene.h"
#include "game/core/Constants.h"
#include "game/data/DataManager.h"
#include "game/data/Hasher.h"
#include "game/data/SaveLoadSystem.h"
#include "game/presentation/GameTrace.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataDirectory.h"
#include "platform/app/MainLoop.h"
#include "platform/app/Sandbox.h"
#include "platform/app/Screen.h"
#include "platform/app/Screenshot.h"
#include "platform/app/Window.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/Preferences.h"
#include "platform/data/Resources.h"
#include "platform/haptics/Haptics.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/ServiceEndpoints.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/AnimationSystem.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/services/AdNetworkSettings.h"
#include "platform/services/LocalMediationNetwork.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UiSystem.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikBootstrap.h"
#include "sdk/core/TavikConfig.h"
#include "sdk/core/TavikConfigurationError.h"
#include "sdk/core/StartupScenes.h"
#include "sdk/core/TavikRemoteParameters.h"
#include "sdk/prompts/PromptScenes.h"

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
    cl.AddOption("window", "WxH", "window size in pixels (default 540x960)");
    cl.AddOption("safe-area", "L,T,R,B", "simulate a notch: safe-area insets in pixels");
    cl.AddOption("screenshot", "FILE", "write a PNG of frame N (see --frames) and exit");
    cl.AddFlag("sandbox", "show the engine sandbox scene instead of the game");
    cl.AddFlag("debug", "development switches on: debug keys (N, C, R, 1-7) and the game's console prints");
    cl.AddFlag("dump-record", "print the stored player record as its deciphered JSON and exit");
    cl.AddFlag("reset-progress", "remove the player record and the game's preferences (asks first) and exit");
    cl.AddFlag("yes", "answer yes to the --reset-progress question");
    cl.AddOption("autoplay", "MODE", "play by itself: " + Core::AutoPlay::AutoPlayModeNames());
    cl.AddOption("levels", "N", "quit after N level results");
    cl.AddOption("shop", "WHEN", "with --autoplay: auto (spend gems in the shop, the default) | never");
    cl.AddOption("ab", "NAME=VALUE", "set a remote A/B parameter, kept in the data directory (repeatable)",
                 true);
    cl.AddOption("trace", "FILE", "write the play events to FILE as JSON lines");
    cl.AddOption("lang", "en|zh", "language of the interface (default: the system's locale)");
    cl.AddOption("autoplay-ads", "MODE",
                 "what the bot does with rewarded offers: " + Core::AutoPlay::AdPlayModeNames() + " (default mixed)");
    cl.AddOption("ad-network", "KEY=VALUE",
                 "change the local ad network for this run: fill, latency, region, failure, video, ... (repeatable)",
                 true);
    cl.AddOption("services", "URL", "one base address for every online service this run (e.g. rr-services)");
    cl.AddFlag("offline", "the device has no internet connection: no ads load, remote config keeps its defaults");
}

// The local ad network's settings with this run's changes; an unreadable file leaves ads off.
struct AdNetworkChoice {
    std::optional<Engine::Services::AdNetworkSettings> settings;
    std::string problem;
};

Result<AdNetworkChoice> ChooseAdNetwork(const std::vector<std::string>& overrides) {
    AdNetworkChoice choice;
    auto loaded = Engine::Services::AdNetworkSettings::Load();
    if (!loaded) {
        choice.problem = loaded.error();
        return Result<AdNetworkChoice>::Ok(std::move(choice));
    }
    Engine::Services::AdNetworkSettings settings = std::move(loaded).value();
    for (const std::string& text : overrides)
        if (Status applied = settings.Apply(text); !applied) return Result<AdNetworkChoice>::Fail(applied.error());
    choice.settings = std::move(settings);
    return Result<AdNetworkChoice>::Ok(std::move(choice));
}

// Online services: where they live, the network switch and the analytics event log.
Status StartOnlineServices(const CommandLine& cl) {
    using Engine::Services::ServiceEndpoints;
    if (cl.Has("services")) {
        if (auto checked = ServiceEndpoints::Check(cl.Value("services")); !checked || cl.Value("services").empty())
            return Status::Fail("option '--services' needs an http:// address, got '" + cl.Value("services") + "'");
        ServiceEndpoints::Set(ServiceEndpoints::UnderBase(cl.Value("services")));
    } else if (auto loaded = ServiceEndpoints::LoadFromAssets(); !loaded) {
        return loaded;
    }
    // The local stand-in on loopback is this run's network.
    if (ServiceEndpoints::Current().IsLoopbackOnly()) Reachability::SetOverride(true);
    if (cl.Has("offline")) Reachability::SetOverride(false);
    Engine::Services::CollectorSettings collector;
    collector.address = ServiceEndpoints::Current().collector;
    collector.offline = cl.Has("offline");
    return Engine::Services::AnalyticsRecorder::Shared().Open(Application::dataPath(), collector);
}

struct AbOverride {
    std::string name, value;
};

Result<std::vector<AbOverride>> ParseAbOverrides(const std::vector<std::string>& texts) {
    std::vector<AbOverride> out;
    for (const std::string& text : texts) {
        const size_t eq = text.find('=');
        if (eq == std::string::npos || eq == 0)
            return Result<std::vector<AbOverride>>::Fail("option '--ab' needs NAME=VALUE, got '" + text +
                                                         "'");
        out.push_back({text.substr(0, eq), text.substr(eq + 1)});
    }
    return Result<std::vector<AbOverride>>::Ok(std::move(out));
}

Status StoreAbOverrides(const std::vector<AbOverride>& overrides) {
    for (const AbOverride& ab : overrides)
        if (auto stored =
                TavikSdk::Api::AbTesting::TavikRemoteParameters::StoreOverrideForQa(ab.name, ab.value);
            !stored)
            return stored;
    return Status::Ok();
}

bool ConfirmReset(bool assumeYes) {
    if (assumeYes) return true;
    std::printf("Remove the player record and the game's preferences in %s? [y/N] ",
                Application::dataPath().string().c_str());
    std::fflush(stdout);
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

// One line whatever the message: a loader that found several problems in a file reports them a line each,
// and the first names the file and the key as well as any.
int Fail(const std::string& message, int code = 2) {
    std::string line = message.substr(0, message.find('\n'));
    if (line.size() < message.size()) {
        const auto more = std::count(message.begin() + static_cast<std::ptrdiff_t>(line.size()), message.end(), '\n');
        line += " (and " + std::to_string(more) + " more)";
    }
    std::fprintf(stderr, "runway-rivals: %s\n", line.c_str());
    return code;
}

Result<glm::ivec4> ParseInsets(const std::string& text) {
    glm::ivec4 v{0};
    int n = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%n", &v.x, &v.y, &v.z, &v.w, &n) != 4 ||
        n != static_cast<int>(text.size()) || v.x < 0 || v.y < 0 || v.z < 0 || v.w < 0)
        return Result<glm::ivec4>::Fail("option '--safe-area' needs four pixel insets L,T,R,B, got '" + text + "'");
    return Result<glm::ivec4>::Ok(v);
}

// The directory must exist already: a screenshot never creates directories wherever the path points.
Status CheckScreenshotTarget(const std::string& file) {
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (file.empty()) return Status::Fail("option '--screenshot' needs a file name");
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        return Status::Fail("option '--screenshot': the directory " + parent.string() + " does not exist");
    return Status::Ok();
}

// The cipher settings (always: even a look at the record needs them), the SDK configuration and, for a game
// run, every asset the scene loads. The loaders' own log lines stay off the console: the one line printed
// is the caller's.
Status CheckContentQuietly(bool gameContent) {
    Log::SetConsole(false);
    Status status = OVRA::Utils::Hasher::LoadSettings();
    if (status && gameContent)
        if (auto config = TavikSdk::Api::TavikConfig::Load(); !config) {
            const std::string file = (Resources::Root() / TavikSdk::Api::TavikConfig::AssetPath).string();
            status = Status::Fail(config.error().find(file) == std::string::npos ? config.error() + " (" + file + ".json)"
                                                                                 : config.error());
        }
    if (status && gameContent) status = Core::Content::CheckContent();
    // The string tables the SDK and the ad network bring beside the game's: every screen's texts.
    for (const char* table :
         {TavikSdk::Api::TavikConfig::StringsPath, Services::LocalMediationNetwork::StringsPath})
        if (status && gameContent) status = StringTable::Load(table);
    Log::SetConsole(true);
    return status;
}

// The content check, then the data directory: claimed, its log and its preferences opened. Nothing is
// written there before the content has passed; the error is the line to print.
Status CheckContentAndOpenData(const CommandLine& cl, bool lookOnly, std::optional<DataDirectory>& claimed) {
    // Content faults end the run before anything is built, with one line naming the file and the key.
    if (Status content = CheckContentQuietly(!lookOnly && !cl.Has("sandbox")); !content) return content;

    // One process per data directory; a directory that cannot hold the progress is refused rather than
    // played with in memory, where every level would be lost at exit.
    if (cl.Has("data-dir") && cl.Value("data-dir").empty())
        return Status::Fail("option '--data-dir' needs a directory, got ''");
    if (cl.Has("data-dir")) Application::SetDataPath(cl.Value("data-dir"));
    auto dataDir = DataDirectory::Claim(Application::dataPath());
    if (!dataDir) return Status::Fail(dataDir.error() + (cl.Has("data-dir") ? " (--data-dir)" : ""));
    claimed.emplace(std::move(dataDir.value()));
    Log::Init(Application::dataPath(), true, lookOnly);
    if (Status opened = Preferences::Open(Application::dataPath() / Preferences::FileName); !opened) {
        Log::Shutdown();
        return opened;
    }
    return Status::Ok();
}

}  // namespace

int main(int argc, char** argv) {
    // The engine keeps its log lines, sounds and haptics in memory for tests to read back; a run of the
    // game reads none of them, and over hundreds of levels they would only grow.
    Log::SetCaptureLimit(0);
    RecordingAudioBackend::SetHistoryLimit(0);
    Haptics::SetRecordLimit(0);
    CommandLine cl;
    DefineOptions(cl);
    if (auto parsed = cl.Parse(argc, argv); !parsed) return Fail(parsed.error() + " (try --help)");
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
    auto levels = cl.IntValue("levels", 0, 1, INT32_MAX);
    for (auto* r : {&seed, &frames, &levels})
        if (!*r) return Fail(r->error());
    const std::string shopPolicy = cl.Has("shop") ? cl.Value("shop") : "auto";
    if (shopPolicy != "auto" && shopPolicy != "never")
        return Fail("option '--shop' needs auto or never, got '" + shopPolicy + "'");
    std::optional<Core::AutoPlay::AutoPlayMode> autoplay;
    if (cl.Has("autoplay")) {
        autoplay = Core::AutoPlay::ParseAutoPlayMode(cl.Value("autoplay"));
        if (!autoplay)
            return Fail("option '--autoplay' needs one of " + Core::AutoPlay::AutoPlayModeNames() +
                        ", got '" + cl.Value("autoplay") + "'");
    }
    Core::AutoPlay::AdPlayMode adPlayMode = Core::AutoPlay::AdPlayMode::Mixed;
    if (cl.Has("autoplay-ads")) {
        auto parsed = Core::AutoPlay::ParseAdPlayMode(cl.Value("autoplay-ads"));
        if (!parsed)
            return Fail("option '--autoplay-ads' needs one of " + Core::AutoPlay::AdPlayModeNames() + ", got '" +
                        cl.Value("autoplay-ads") + "'");
        adPlayMode = *parsed;
    }
    Log::SetConsole(false);
    auto adNetwork = ChooseAdNetwork(cl.Values("ad-network"));
    Log::SetConsole(true);
    if (!adNetwork) return Fail(adNetwork.error());
    if (cl.Has("offline")) Reachability::SetOverride(false);
    auto abOverrides = ParseAbOverrides(cl.Values("ab"));
    if (!abOverrides) return Fail(abOverrides.error());
    // A silent dry run into a scratch store: a bad name or value is refused before anything is written.
    Preferences::UseInMemory();
    Log::SetConsole(false);
    const Status abChecked = StoreAbOverrides(abOverrides.value());
    Log::SetConsole(true);
    Preferences::Close();
    if (!abChecked) return Fail(abChecked.error());
    StringTable::SetLanguage(StringTable::LanguageFromLocale());
    if (cl.Has("lang")) {
        const std::string lang = cl.Value("lang");
        const auto language = lang.size() == 2 ? StringTable::ParseLanguage(lang) : std::nullopt;
        if (!language) return Fail("option '--lang' needs en or zh, got '" + lang + "'");
        StringTable::SetLanguage(*language);
    }
    auto windowSize = Window::ParseSize(cl.Value("window", "540x960"));
    if (!windowSize) return Fail(windowSize.error());
    glm::ivec4 insets{0};
    if (cl.Has("safe-area")) {
        auto parsed = ParseInsets(cl.Value("safe-area"));
        if (!parsed) return Fail(parsed.error());
        insets = parsed.value();
    }
    if (cl.Has("screenshot"))
        if (auto target = CheckScreenshotTarget(cl.Value("screenshot")); !target) return Fail(target.error());
    if (cl.Has("seed")) Random::Seed(static_cast<uint64_t>(seed.value()));
    else Random::Seed(static_cast<uint64_t>(Clock::SystemUnixMs()));

    const bool lookOnly = cl.Has("dump-record") || cl.Has("reset-progress");
    // A windowed run loads the GL driver (most of a window's opening) while another thread checks the
    // content and opens the data directory; the display is connected first, alone, since SDL switches the
    // process's locale there for a moment, which the check's number parsing must not see. The window
    // itself opens only after both, so a content fault still ends the run before anything shows or is
    // written.
    Window window;  // before the World: the GL context must outlive the renderer
    Status display = Status::Ok();
    Status prepared = Status::Ok();
    std::optional<DataDirectory> dataDir;
    if (!cl.Has("headless") && !lookOnly && (display = window.ConnectDisplay())) {
        std::thread preparing([&] { prepared = CheckContentAndOpenData(cl, lookOnly, dataDir); });
        display = window.LoadGlDriver();
        preparing.join();
    } else {
        prepared = CheckContentAndOpenData(cl, lookOnly, dataDir);
    }
    if (!prepared) return Fail(prepared.error());

    if (lookOnly) {
        int result = 0;
        if (cl.Has("dump-record")) {
            auto text = Core::Data::SaveLoadSystem::ReadStoredRecordText();
            if (text) std::cout << text.value() << "\n";
            else result = Fail(text.error(), 1);
        } else if (!ConfirmReset(cl.Has("yes"))) {
            std::puts("Nothing removed.");
            result = 1;
        } else if (auto reset = Core::Managers::DataManager::ResetProgress(); !reset) {
            result = Fail(reset.error(), 1);
        } else {
            std::puts("Progress removed.");
        }
        Preferences::Close();
        Log::Shutdown();
        return result;
    }
    if (cl.Has("debug")) Constants::SetDevelopmentSwitches(true, true, false);
    if (auto stored = StoreAbOverrides(abOverrides.value()); !stored) Log::Error("--ab: {}", stored.error());
    if (cl.Has("trace"))
        if (auto opened = Core::Utility::GameTrace::Open(cl.Value("trace")); !opened) {
            Preferences::Close();
            return Fail(opened.error(), 1);
        }
    if (auto online = StartOnlineServices(cl); !online) {
        Preferences::Close();
        return Fail(online.error());
    }

    const bool fast = cl.Has("fast");
    bool headless = cl.Has("headless");
    if (!headless) {
        Status opened = display;
        if (opened) opened = window.Open(windowSize->x, windowSize->y, Application::productName());
        if (!opened) {
            std::fprintf(stderr, "runway-rivals: %s; running headless\n", opened.error().c_str());
            headless = true;
        }
    }
    if (headless) Screen::SetSize(windowSize->x, windowSize->y);
    Screen::SetSafeAreaInsets(insets.x, insets.y, insets.z, insets.w);
    Application::SetHeadless(headless);
    // Nothing draws headless, so no picture needs its pixels decoded or painted.
    TexturePixels::SetNeeded(!headless);
    if (fast && window.isOpen()) window.SetVSync(false);

    std::unique_ptr<FrameClock> clock;
    if (fast) clock = std::make_unique<SimulatedClock>();
    else clock = std::make_unique<RealClock>();
    int code = 0;
    {
        World world(std::move(clock));
        InstallInputSystem(world);
        InstallUi(world);  // before the renderer, which draws the interface's list
        InstallPhysics(world);
        InstallAnimationSystem(world);
        std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
        if (!headless) {
            if (auto gl = window.CreateRenderBackend(); gl) backend = std::move(gl).value();
            else Log::Error("Renderer: {}; nothing will be drawn", gl.error());
        }
        InstallRenderSystem(world, std::move(backend), [] {
            UiSystem* ui = UiSystem::current();
            return ui ? &ui->DrawList() : nullptr;
        });
        Screenshot::InstallDriverHook();

        if (adNetwork->settings) {
            Services::LocalMediationNetwork::Install(*adNetwork->settings, Random::NextU64());
        } else {
            Log::Error("Ad network: {}; ads are off", adNetwork->problem);
            std::fprintf(stderr, "runway-rivals: %s; ads are off\n", adNetwork->problem.c_str());
        }
        try {
            TavikSdk::Api::CreateTavikObject();  // the SDK object exists before the game scene starts
        } catch (const TavikSdk::Api::TavikConfigurationError& e) {
            return Fail(e.what());
        }
        Core::Content::RegisterGameScenes(world);
        TavikSdk::Api::RegisterStartupScenes(world);
        world.RegisterScene("Sandbox", BuildSandboxScene);
        // The SDK settles the tracking-permission question first; then the publisher's splash, the loading
        // bar and the game scene.
        TavikSdk::Api::RegisterAttScene(world, TavikSdk::Api::SplashSceneName);
        world.LoadSceneNow(world.SceneIndex(cl.Has("sandbox") ? "Sandbox" : TavikSdk::Api::AttSceneName));
        // The bot and the level limit survive scene reloads (the debug key R) and keep their count.
        if (autoplay && !cl.Has("sandbox")) {
            GameObject* bot = world.CreateGameObject("AutoPlayer");
            world.DontDestroyOnLoad(bot);
            auto* player = bot->AddComponent<Core::AutoPlay::AutoPlayer>();
            player->mode = *autoplay;
            player->adMode = adPlayMode;
            player->useShop = shopPolicy == "auto";
        }
        if (cl.Has("levels")) {
            GameObject* limit = world.CreateGameObject("LevelLimit");
            world.DontDestroyOnLoad(limit);
            limit->AddComponent<Core::AutoPlay::LevelLimit>()->levels = static_cast<int>(levels.value());
        }

        MainLoop loop;
        if (window.isOpen()) loop.pumpEvents = [&window] { return window.PumpEvents(); };
        int screenshotCode = 0;
        std::function<void()> screenshot;
        if (cl.Has("screenshot")) {
            const int64_t at = frames.value() > 0 ? frames.value() : 1;
            screenshot = Screenshot::AtFrame(at, cl.Value("screenshot"), [&](const Status& s) {
                if (!s) {
                    std::fprintf(stderr, "runway-rivals: %s\n", s.error().c_str());
                    screenshotCode = 1;
                }
            });
        }
        // The sound device opens once the splash is on screen (frame 1 passes the tracking-permission step,
        // frame 2 shows the splash, which plays nothing): opening it takes a tenth of a second or so, which
        // the window would otherwise stay empty for.
        int64_t framesShown = 0;
        loop.afterFrame = [&framesShown, &screenshot, headless] {
            if (++framesShown == 2 && !headless)
                if (auto audio = Audio::OpenDevice(); !audio)
                    Log::Warning("Audio: {}; playing silently", audio.error());
            if (screenshot) screenshot();
        };
        RunOptions options;
        options.fast = fast;
        options.frames = frames.value();
        code = loop.Run(world, options);
        if (code == 0) code = screenshotCode;
    }
    Net::WebClient::Shutdown();
    Engine::Services::AnalyticsRecorder::Shared().Close();
    Core::Utility::GameTrace::Close();
    Preferences::Close();
    Log::Shutdown();
    return code;
}
