#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/data/Preferences.h"
#include "platform/net/Reachability.h"
#include "platform/services/LocalMediationNetwork.h"
#include "platform/ui/Canvas.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikBootstrap.h"
#include "tests/sdk/core/TavikTesting.h"

namespace TavikSdk::Testing {

// The SDK with the shipped configuration (ads on, 30 000 ms between interstitials) over a local network that
// always fills after a second, in simulated time, with the trace captured.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Preferences::UseInMemory();
        Engine::Log::ClearCaptured();
        Engine::Trace::SetSink([this](const nlohmann::json& e) { trace.push_back(e); });
    }
    void TearDown() override {
        Engine::Trace::SetSink(nullptr);
        Engine::Reachability::SetOverride(std::nullopt);
        Engine::Clock::ClearOverride();
        Engine::Time::SetTimeScale(1.0f);
    }

    static Engine::Services::AdNetworkSettings Settings() {
        auto loaded = Engine::Services::AdNetworkSettings::Load();
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        Engine::Services::AdNetworkSettings s = loaded.value();
        s.banner = s.interstitial = s.rewarded = {1.0f, 1.0f};
        s.displayFailure = 0.0f;
        s.region = "none";
        return s;
    }

    // Installs the network, starts the SDK and the game; ads load 0.5 s after the network is ready.
    void Start(Engine::Services::AdNetworkSettings settings = Settings(), bool gdprCanBeOpened = true) {
        network = &Engine::Services::LocalMediationNetwork::Install(std::move(settings), 42);
        tavik = Api::CreateTavikObject();
        driver.Frame();
        game = Engine::GameObject::Create("GameManager")->AddComponent<FakeGameManager>();
        game->isGdprCanBeOpened = gdprCanBeOpened;
        tavik->GameStarted(game);
        ads = tavik->AdsManagerComponent();
        ASSERT_NE(ads, nullptr);
    }
    void StartAndLoad() {
        Start();
        driver.Advance(2.5f);  // init 0.3 s, then 0.5 s, then a 1 s load
    }

    std::vector<nlohmann::json> Events(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace)
            if (e.value("event", "") == kind) out.push_back(e);
        return out;
    }
    std::vector<std::string> Reasons() const {
        std::vector<std::string> out;
        for (const auto& e : Events("interstitial_decision")) out.push_back(e["reason"]);
        return out;
    }
    int AdSteps(const std::string& format, const std::string& step) const {
        int n = 0;
        for (const auto& e : Events("ad")) n += e["format"] == format && e["step"] == step;
        return n;
    }
    // Presses a button of the ad network's overlay.
    void Press(const char* path) {
        // A button that closes its own overlay is gone once the press is through.
        const Engine::TapResult result = driver.Tap(path);
        ASSERT_TRUE(result || result.blockedBy == "destroyed") << path << ": " << result.blockedBy;
    }

    Engine::GameDriver driver;
    std::vector<nlohmann::json> trace;
    Engine::Services::LocalMediationNetwork* network = nullptr;
    Api::Tavik* tavik = nullptr;
    Internal::Managers::AdsManager* ads = nullptr;
    FakeGameManager* game = nullptr;
};

}  // namespace TavikSdk::Testing
