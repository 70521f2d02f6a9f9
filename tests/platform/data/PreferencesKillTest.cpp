/*
 * Checks that preference writes survive SIGKILL. In each round RunUntilKilled starts a child that
 * stores k0, k1 and so on, sending each index through a pipe once stored, and kills it at a
 * pseudo-random point. The parent then reopens the database and looks for the acknowledged keys.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "tests/platform/data/KillTesting.h"
#include "tests/platform/data/TempDir.h"

namespace Engine {
namespace {

// "k<i>", appended: "k" + std::string trips a GCC 12 -O3 -Wrestrict false positive.
std::string Key(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

// Never returns: the child must not run the parent's test teardown or exit handlers.
[[noreturn]] void WriteUntilKilled(int ackFd, const std::string& db) {
    // The exit codes tell the failures apart; the parent prints them if the child ends by itself.
    if (!Preferences::Open(db).ok()) _exit(2);
    for (int i = 0; i < 10'000'000; ++i) {
        if (!Preferences::SetInt(Key(i), i).ok()) _exit(3);
        // Sent after SetInt has succeeded, so an index in the pipe stands for a finished write.
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(5);
}
// Registered during static initialisation, so the role exists when the re-executed binary looks it
// up by this name.
const bool writeUntilKilledRegistered = DataTesting::RegisterChildRole("preferences-write", WriteUntilKilled);

// A write that SetInt has acknowledged must still be there after the process is killed outright.
TEST(PreferencesKillTest, EveryAcknowledgedWriteSurvivesSigkill) {
    Preferences::Close();
    DataTesting::TempDir tmp;
    // The fixed seed makes the kill points repeatable.
    std::mt19937 rng(0x5eed2024);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const auto db = tmp / ("round" + std::to_string(round) + ".db");
        const int killAfter = std::uniform_int_distribution<int>(1, 1500)(rng);
        const int extraDelayUs = std::uniform_int_distribution<int>(0, 2000)(rng);

        // Starting from -1, a killAfter of 3 stops the reading at lastAck 2, after k0, k1 and k2.
        // Acknowledgements still in the pipe are collected after the kill, so lastAck may end up
        // higher.
        const DataTesting::KilledChild child =
            DataTesting::RunUntilKilled("preferences-write", db.string(), -1,
                                        [&](int lastAck) { return lastAck + 1 < killAfter; }, extraDelayUs);
        ASSERT_TRUE(child.started);
        ASSERT_TRUE(child.killed()) << "child stopped on its own, exit code " << child.exitCode();
        const int lastAck = child.lastAck;
        ASSERT_GE(lastAck, killAfter - 1);

        Log::ClearCaptured();
        ASSERT_TRUE(Preferences::Open(db).ok());
        EXPECT_FALSE(Log::Contains("damaged"));
        int missing = 0;
        int firstMissing = -1;
        for (int i = 0; i <= lastAck; ++i) {
            // The fallback -1 equals no index, so an absent key counts as missing.
            if (Preferences::GetInt(Key(i), -1) != i) {
                if (missing++ == 0) firstMissing = i;
            }
        }
        EXPECT_EQ(missing, 0) << "first lost write k" << firstMissing << " of " << lastAck + 1
                              << " acknowledged";
        Preferences::Close();
    }
}

}  // namespace
}  // namespace Engine
