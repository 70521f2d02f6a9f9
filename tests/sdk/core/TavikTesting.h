#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/data/Resources.h"
#include "sdk/core/IGameManager.h"
#include "tests/platform/data/TempDir.h"

namespace TavikSdk::Testing {

// The game's side of IGameManager, as a scene object like the real one.
class FakeGameManager : public Engine::Component, public Api::Interfaces::IGameManager {
public:
    bool isDebug = false;
    bool isGdprCanBeOpened = true;
    bool IsGdprCanBeOpened() override { return isGdprCanBeOpened; }
    bool IsDebug() override { return isDebug; }
};

// Points Resources at a fresh directory for the test's life; WriteConfig puts a TavikConfig in it.
class TemporaryAssetsRoot {
public:
    TemporaryAssetsRoot() : previous_(Engine::Resources::Root()) { Engine::Resources::SetRoot(dir_.Path()); }
    ~TemporaryAssetsRoot() { Engine::Resources::SetRoot(previous_); }
    TemporaryAssetsRoot(const TemporaryAssetsRoot&) = delete;
    TemporaryAssetsRoot& operator=(const TemporaryAssetsRoot&) = delete;

    void WriteConfig(std::string_view text) const { Engine::DataTesting::WriteFile(ConfigFile(), text); }
    std::filesystem::path ConfigFile() const { return dir_ / "Tavik/TavikConfig.json"; }

private:
    Engine::DataTesting::TempDir dir_;
    std::filesystem::path previous_;
};

}  // namespace TavikSdk::Testing
