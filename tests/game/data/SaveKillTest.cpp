#include <gtest/gtest.h>

#include "game/data/Hasher.h"
#include "game/data/SaveLoadSystem.h"
#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "tests/platform/data/KillTesting.h"
#include "tests/platform/data/TempDir.h"

namespace {

using Core::Data::SaveLoadSystem;
using Core::Models::Player;

// Saves ever newer full records, acknowledging each one that Save reported stored. Never returns: the child
// must not run the parent's test teardown.
[[noreturn]] void SaveUntilKilled(int ackFd, const std::string& db) {
    if (!OVRA::Utils::Hasher::LoadSettings().ok()) _exit(1);
    if (!Engine::Preferences::Open(db).ok()) _exit(2);
    Player p;
    p.openedShopElementIDList = {0, 1, 2, 3, 100, 101, 102, 200, 201, 300};
    p.lastUsedShopElements[1] = {101, 102};
    for (int level = 1; level < 1'000'000; ++level) {
        p.levelId = level;
        p.gemCount = level * 10;
        p.UpdateLevelStatusList(level % 2 ? 1 : -1);
        if (!SaveLoadSystem::Save(p).ok()) _exit(3);
        if (write(ackFd, &level, sizeof level) != static_cast<ssize_t>(sizeof level)) _exit(4);
    }
    _exit(5);
}
const bool saveUntilKilledRegistered = Engine::DataTesting::RegisterChildRole("save-records", SaveUntilKilled);

// A record whose Save returned success is the one the next run loads, even when the process is killed
// outright right after it.
TEST(SaveKillTest, LastAcknowledgedRecordLoadsAfterSigkill) {
    Engine::Preferences::Close();
    ASSERT_TRUE(OVRA::Utils::Hasher::LoadSettings().ok());
    Engine::DataTesting::TempDir tmp;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const auto db = tmp / ("save" + std::to_string(round) + ".db");
        const int killAfter = 1 + round * 37;

        const Engine::DataTesting::KilledChild child =
            Engine::DataTesting::RunUntilKilled("save-records", db.string(), 0,
                                                [&](int lastAck) { return lastAck < killAfter; });
        ASSERT_TRUE(child.started);
        ASSERT_TRUE(child.killed()) << "child stopped on its own, exit code " << child.exitCode();
        const int lastAck = child.lastAck;

        Engine::Log::ClearCaptured();
        ASSERT_TRUE(Engine::Preferences::Open(db).ok());
        const Player loaded = SaveLoadSystem::Load();
        EXPECT_FALSE(Engine::Log::Contains("mapping failed"));
        // The save after the last acknowledgement may have landed too; nothing older than the last may load.
        EXPECT_TRUE(loaded.levelId == lastAck || loaded.levelId == lastAck + 1)
            << "loaded level " << loaded.levelId << ", last acknowledged " << lastAck;
        EXPECT_EQ(loaded.gemCount, loaded.levelId * 10);
        EXPECT_EQ(loaded.lastUsedShopElements[1], (std::vector<int>{101, 102}));
        Engine::Preferences::Close();
    }
    Engine::Preferences::UseInMemory();
}

}  // namespace
