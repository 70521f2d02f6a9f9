#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "game/data/Hasher.h"
#include "game/core/Constants.h"
#include "platform/app/GameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Preferences.h"
#include "platform/data/Resources.h"
#include "tests/platform/data/TempDir.h"

namespace GameTesting {

// A fresh world, an empty in-memory store, an empty log capture and the shipped development switches.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Preferences::UseInMemory();
        // The Facebook login popup has tests of its own; elsewhere it would cover the second level's menu.
        Engine::Preferences::SetInt("facebookLoginUiSeen", 1);
        Engine::Log::ClearCaptured();
        Constants::IsDebug = Constants::IsPrintsOn = Constants::IsTestingConcept = false;
    }
    void TearDown() override {
        Constants::IsDebug = Constants::IsPrintsOn = Constants::IsTestingConcept = false;
        Engine::Clock::ClearOverride();
    }

    Engine::GameDriver driver;
};

// Points the resource store at a temporary folder for one test, then back at the shipped assets (and the
// shipped cipher settings).
class ScopedAssetRoot {
public:
    ScopedAssetRoot() { Engine::Resources::SetRoot(dir_.Path()); }
    ~ScopedAssetRoot() {
        Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());
        OVRA::Utils::Hasher::LoadSettings();
    }
    ScopedAssetRoot(const ScopedAssetRoot&) = delete;
    ScopedAssetRoot& operator=(const ScopedAssetRoot&) = delete;

    void Write(const std::filesystem::path& relative, std::string_view text) {
        Engine::DataTesting::WriteFile(dir_ / relative, text);
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    Engine::DataTesting::TempDir dir_;
};

}  // namespace GameTesting
