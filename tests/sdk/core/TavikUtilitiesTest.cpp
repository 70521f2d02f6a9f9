/*
 * Tests the static helpers under the facade: turning versions into integers, remembering installs,
 * making the user id, timing levels and loading, and printing behind a stored switch. The helpers
 * keep their state in preferences, so the tests seed or read keys directly to stand in for earlier
 * runs. Time is controlled through the clock override, and output is judged by the captured log.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/GameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Preferences.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikPrinter.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Internal::Utilities {
namespace {

using Engine::Log;
using Engine::Preferences;
using Enums::PrintColor;

class TavikUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::UseInMemory();
        Log::ClearCaptured();
    }
    // The clock override is process-wide and would otherwise reach the next test.
    void TearDown() override { Engine::Clock::ClearOverride(); }
    Engine::GameDriver driver;
};

TEST_F(TavikUtilitiesTest, VersionAsIntegerDropsThePointsOrGivesZeroWithAnErrorLine) {
    struct Case {
        const char* version;
        int expected;
        bool error;
    };
    // Points are removed without padding, so "1.5.3" becomes 153 and ranks far below "1.05.03" at
    // 10503. Leading zeros vanish: "0.1.0" reads as 010, which is 10. A sign, a space or a suffix
    // makes the text invalid, and 99999999999 does not fit an int.
    const Case cases[] = {
        {"1.05.03", 10503, false},
        {"1.5.3", 153, false},
        {"2", 2, false},
        {"0.1.0", 10, false},
        {"1..2", 12, false},
        {"1.x", 0, true},
        {"", 0, true},
        {"1.05.03-beta", 0, true},
        {" 1.0", 0, true},
        {"+1.0", 0, true},
        {"99.999.999.999", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Log::ClearCaptured();
        EXPECT_EQ(TavikUtilities::GetVersionAsInteger(c.version), c.expected);
        // The error line repeats the version text as given, even when it is empty.
        const std::string line = std::string("[TAVIK]: ERROR on app version ") + c.version + " parsing: ";
        EXPECT_EQ(Log::Count(line), c.error ? 1 : 0);
    }
}

TEST_F(TavikUtilitiesTest, VersionInstalledBeforeAnswersOnlyForExactTextsStarted) {
    // The version text itself is the key, which is why "1.2.1" below does not match "1.02.01"
    // although both name similar numbers.
    Preferences::SetInt("1.02.01", 1);  // an earlier version of the game ran on this device
    TavikUtilities::SaveVersion();
    EXPECT_TRUE(TavikUtilities::IsVersionInstalledBefore("1.02.01"));
    EXPECT_TRUE(TavikUtilities::IsVersionInstalledBefore(Engine::Application::version()));
    EXPECT_FALSE(TavikUtilities::IsVersionInstalledBefore("1.00.00"));
    EXPECT_FALSE(TavikUtilities::IsVersionInstalledBefore("1.2.1"));
    EXPECT_FALSE(TavikUtilities::IsVersionInstalledBefore(""));
}

TEST_F(TavikUtilitiesTest, FirstInstallVersionIsStoredOnceAndComparedAsAnInteger) {
    // Zero stands for "nothing stored yet", the same value an unreadable version gives.
    EXPECT_EQ(TavikUtilities::GetFirstInstallVersion(), 0);
    TavikUtilities::SaveFirstInstallVersionIfNecessary();
    const int running = TavikUtilities::GetVersionAsInteger(Engine::Application::version());
    EXPECT_EQ(TavikUtilities::GetFirstInstallVersion(), running);

    // Replaces the stored version so that the next save has something different to overwrite; it
    // must leave 10503 alone.
    Preferences::SetInt(TavikConstants::TavikFirstInstallVersionKey, 10503);
    TavikUtilities::SaveFirstInstallVersionIfNecessary();
    EXPECT_EQ(TavikUtilities::GetFirstInstallVersion(), 10503);
    EXPECT_TRUE(TavikUtilities::IsBaseUserForAppVersion("1.05.03"));
    // A user belongs to the base of a version when the first install is that version or newer:
    // 10503 covers 10502 but not 10504.
    EXPECT_TRUE(TavikUtilities::IsBaseUserForAppVersion("1.05.02"));
    EXPECT_FALSE(TavikUtilities::IsBaseUserForAppVersion("1.05.04"));
    EXPECT_FALSE(TavikUtilities::IsBaseUserForAppVersion(10600));
}

TEST_F(TavikUtilitiesTest, UuidIsMadeOnceAsALowerCaseVersion4Guid) {
    const std::string uuid = TavikUtilities::GetUuid();
    // The 4 that opens the third group marks a version 4 GUID, and 8, 9, a or b at the start of
    // the fourth marks the standard variant.
    EXPECT_TRUE(std::regex_match(
        uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << uuid;
    EXPECT_EQ(TavikUtilities::GetUuid(), uuid);
    EXPECT_EQ(Preferences::GetString(TavikConstants::UuidKey), uuid);

    // Switching again gives an empty store, so the remembered id is gone and a new one has to be
    // made.
    Preferences::UseInMemory();  // another install
    EXPECT_NE(TavikUtilities::GetUuid(), uuid);
}

TEST_F(TavikUtilitiesTest, StoredStartTimesAreConsumedWhenRead) {
    using Save = void (*)();
    using Read = float (*)();
    // Pairs each save with its read, so both timers go through the same checks, including the read
    // before anything is saved.
    const std::pair<Save, Read> timers[] = {
        {TavikUtilities::SaveLevelStartTimestamp, TavikUtilities::GetLevelTimeInSeconds},
        {TavikUtilities::SaveGameLoadingStartTimestamp, TavikUtilities::GetGameLoadTimeInSeconds},
    };
    for (const auto& [save, read] : timers) {
        EXPECT_FLOAT_EQ(read(), 0.0f);
        Engine::Clock::SetNowUnixMs(1'700'000'000'000);
        save();
        Engine::Clock::SetNowUnixMs(1'700'000'001'500);
        // 1,500 ms between save and read give 1.5 seconds. The read also removes the stored start,
        // so the second one falls back to 0.
        EXPECT_FLOAT_EQ(read(), 1.5f);
        EXPECT_FLOAT_EQ(read(), 0.0f);
    }
}

TEST_F(TavikUtilitiesTest, PrintsAppearOnlyWhileTheStoredSwitchHoldsOne) {
    auto printAll = [] {
        TavikUtilities::Print("plain");
        TavikUtilities::Print("tinted", true);
        TavikPrinter::Print("green line", PrintColor::Green);
        TavikPrinter::Print("black line", PrintColor::Black);
        TavikPrinter::Print("blue line", PrintColor::LightBlue);
    };
    // The value 2 shows that the switch is on only at exactly 1, not at any non-zero number.
    for (int stored : {0, 2}) {
        Preferences::SetInt(TavikConstants::TavikPrintsOnKey, stored);
        printAll();
        EXPECT_TRUE(Log::Captured().empty()) << stored;
    }
    TavikUtilities::SetPrintsOn(true);
    EXPECT_EQ(Preferences::GetInt(TavikConstants::TavikPrintsOnKey), 1);
    printAll();
    std::vector<std::string> lines;
    for (const auto& line : Log::Captured()) lines.push_back(line.text);
    // TavikUtilities adds the "[TAVIK]: " prefix and tints in cyan on request, while TavikPrinter
    // prints the text as given. Black gets no colour tag at all.
    EXPECT_EQ(lines, (std::vector<std::string>{"[TAVIK]: plain", "<color=cyan>[TAVIK]: tinted</color>",
                                               "<color=green>green line</color>", "black line",
                                               "<color=lightblue>blue line</color>"}));
}

}  // namespace
}  // namespace TavikSdk::Internal::Utilities
