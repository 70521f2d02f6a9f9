#pragma once

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/GameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Preferences.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/Facebook.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceEndpoints.h"
#include "sdk/core/TavikRemoteParameters.h"
#include "tests/platform/data/TempDir.h"
#include "tools/services/ServiceEmulator.h"

namespace TavikSdk::OnlineTesting {

// A fresh store, data directory and service state; the emulator on an ephemeral loopback port; events kept
// in memory. Simulated time: only the HTTP answers take real time, and tests wait for them with a bound.
class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Preferences::UseInMemory();
        Engine::Log::ClearCaptured();
        previousData_ = Engine::Application::dataPath();
        Engine::Application::SetDataPath(dataDir.Path());
        Engine::Reachability::SetOverride(true);
        Engine::Services::RemoteConfig::Reset();
        // An override stored by an earlier test in this process would win over every fetched value.
        Api::AbTesting::TavikRemoteParameters::ClearOverridesForQa();
        Engine::Services::Adjust::Reset();
        Engine::Services::Facebook::Reset();
        Engine::Services::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
        Recorder().Close();
        Recorder().ClearRecorded();
        Recorder().SetKeepInMemory(true);
    }
    void TearDown() override {
        emulator.Stop();
        Engine::Net::WebClient::Shutdown();
        Recorder().Close();
        Recorder().ClearRecorded();
        Recorder().SetKeepInMemory(false);
        Engine::Services::Facebook::Reset();
        Engine::Services::ServiceEndpoints::Set({});
        Engine::Reachability::SetOverride(std::nullopt);
        Engine::Application::SetDataPath(previousData_);
        Engine::Clock::ClearOverride();
    }

    static Engine::Services::AnalyticsRecorder& Recorder() { return Engine::Services::AnalyticsRecorder::Shared(); }

    // Starts the emulator and points every service at it.
    void StartEmulator(Tools::Services::ServiceEmulator::Options options = {}) {
        if (options.remoteConfig.empty())
            options.remoteConfig = {{"groups",
                                     {{"A", {{"group", "A"}}},
                                      {"B",
                                       {{"group", "B"},
                                        {"clothing_change_exp", "B"},
                                        {"sample_is_electric_car", false},
                                        {"sample_race_count", 3}}}}}};
        if (options.group.empty()) options.group = "B";
        ASSERT_TRUE(emulator.Start(options).ok());
        Engine::Services::ServiceEndpoints::Set(Engine::Services::ServiceEndpoints::UnderBase(emulator.BaseUrl()));
    }

    // Runs frames until the condition holds, giving the network real time; false after `seconds` of it.
    bool FramesUntil(const std::function<bool()>& condition, float seconds = 5.0f) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            driver.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The names of the recorded events of one service, in order.
    static std::vector<std::string> Names(const std::string& service) {
        std::vector<std::string> names;
        for (const auto& e : Recorder().Recorded())
            if (e.service == service) names.push_back(e.name);
        return names;
    }

    Engine::DataTesting::TempDir dataDir;
    Engine::GameDriver driver;
    Tools::Services::ServiceEmulator emulator;

private:
    std::filesystem::path previousData_;
};

}  // namespace TavikSdk::OnlineTesting
