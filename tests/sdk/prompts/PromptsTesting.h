/*
 * Shared fixture for the prompt tests: it starts the SDK in a driven world and records what the
 * prompts do. Preferences live in memory, opened addresses go to a list instead of a launcher, and
 * each prompt event is appended as JSON for tests to query by kind and step. SetUp installs the
 * hooks before a test creates the SDK object, and TearDown removes them.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/GameDriver.h"
#include "platform/app/Url.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikBootstrap.h"
#include "sdk/prompts/PromptEvents.h"
#include "tests/sdk/core/TavikTesting.h"

namespace TavikSdk::Testing {

// The SDK object after its first frame, with the prompts' steps and every opened address recorded.
class PromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Preferences::UseInMemory();
        Engine::Log::ClearCaptured();
        // The address is the last argument of the launch command; returning true reports the
        // launch as successful.
        Engine::Url::SetLauncherForTests([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        Api::PromptEvents::SetListener([this](const nlohmann::json& e) { events.push_back(e); });
    }
    void TearDown() override {
        // Both hooks capture this fixture, so they must be gone before its members are.
        Api::PromptEvents::SetListener({});
        Engine::Url::SetLauncherForTests({});
        Engine::Application::SetPlatformForTests({}, {});
    }

    Api::Tavik& StartedTavik() {
        Api::Tavik* tavik = Api::CreateTavikObject();
        // ASSERT cannot be used in a function that returns a value, hence EXPECT.
        EXPECT_NE(tavik, nullptr);
        driver.Frame();
        return *tavik;
    }
    FakeGameManager& GameManager(bool isDebug) {
        auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<FakeGameManager>();
        manager->isDebug = isDebug;
        return *manager;
    }

    // The steps recorded for one kind of prompt, in order.
    std::vector<std::string> Steps(const std::string& kind) const {
        std::vector<std::string> steps;
        for (const nlohmann::json& e : events)
            if (e["kind"] == kind) steps.push_back(e["step"]);
        return steps;
    }
    // Searches from the newest event back and returns null when none matches. The pointer aims
    // into events, so it is valid only until the next event is recorded or the list is cleared.
    const nlohmann::json* Last(const std::string& kind, const std::string& step) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)["kind"] == kind && (*it)["step"] == step) return &*it;
        return nullptr;
    }
    // Live root objects of that name in the active scene.
    int Count(const std::string& name) {
        int n = 0;
        // An object whose destruction was requested no longer counts, even while it is still in
        // the scene.
        for (Engine::GameObject* root : driver.world().activeScene().GetRootGameObjects())
            n += root->name == name && !root->IsDestroyRequested() ? 1 : 0;
        return n;
    }

    Engine::GameDriver driver;
    std::vector<nlohmann::json> events;
    std::vector<std::string> opened;
};

}  // namespace TavikSdk::Testing
