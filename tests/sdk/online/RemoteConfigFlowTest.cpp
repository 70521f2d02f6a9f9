/*
 * Runs the Firebase and remote config managers against the emulator and checks when the game may
 * go on, and with which values. On a first launch online, a fetch races a time limit: if it wins,
 * its values are activated and stored, otherwise the defaults hold. The fetch answers in real time
 * while the limit runs on simulated time, so tests wait with FramesUntil for the one and jump with
 * Advance for the other. Several steps show only in the log, so the captured lines are part of
 * what is checked.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/analytics/RemoteConfigManager.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikRemoteParameters.h"
#include "tests/sdk/online/OnlineTesting.h"

namespace TavikSdk::OnlineTesting {
namespace {

using Api::AbTesting::ClothingChangeType;
using Api::AbTesting::TavikRemoteParameters;
using Engine::Log;
using Engine::Preferences;
using Internal::Managers::FirebaseManager;
using Internal::Managers::RemoteConfigManager;
using Tools::Services::FaultSpec;
using Tools::Services::ServiceEmulator;

class RemoteConfigFlowTest : public OnlineTest {
protected:
    FirebaseManager& StartFirebase() {
        // Turns on the SDK's prints, since the tests look for its FIREBASE lines. It is set at
        // each start because a test that resets the store loses it.
        Preferences::SetInt(Internal::Utilities::TavikConstants::TavikPrintsOnKey, 1);
        Engine::GameObject* object = Engine::GameObject::Create("Tavik");
        auto* remote = object->AddComponent<RemoteConfigManager>();
        auto* firebase = object->AddComponent<FirebaseManager>();
        // The two managers refer to each other. The remote config side is set up first, so it
        // already knows its partner when the Firebase side begins.
        remote->Initialize(firebase, false);
        firebase->Initialize(remote, false, true, false);
        return *firebase;
    }
    // Looks for the key as well as the value, so that a value held only in memory does not pass.
    // The default is VariantA, so B cannot be a fallback.
    static bool StoredB() {
        return Preferences::HasKey(TavikRemoteParameters::PreferenceKey(TavikRemoteParameters::ClothingChangeExp)) &&
               TavikRemoteParameters::GetClothingChangeType() == ClothingChangeType::VariantB;
    }
};

TEST_F(RemoteConfigFlowTest, AFetchWithinTheLimitIsActivatedAndStoredForLaterLaunches) {
    StartEmulator();
    FirebaseManager& firebase = StartFirebase();
    ASSERT_TRUE(FramesUntil([&] { return firebase.IsInitialized(); }));
    // Ready before the limit, so it was the fetch that let the game go on and not the timer.
    EXPECT_LT(Engine::Time::realtimeSinceStartup(), FirebaseManager::ExpirationTime);
    EXPECT_TRUE(StoredB());
    EXPECT_EQ(TavikRemoteParameters::GetStringValue("group"), "B");
    EXPECT_FALSE(TavikRemoteParameters::GetIsElectricCar());  // a remote false beats the default true
    // The emulator serves 3 and the default is 2, so this value can only be the fetched one.
    EXPECT_EQ(TavikRemoteParameters::GetIntValue(TavikRemoteParameters::SampleRaceCount), 3);
    EXPECT_TRUE(Log::Contains("FIREBASE Activating fetch."));
    // The timer still runs out, and says it was not needed.
    driver.Advance(FirebaseManager::ExpirationTime);
    EXPECT_TRUE(Log::Contains("FIREBASE Ignoring time expiration as data is fetched."));
}

// Each of these ends with the game ready by the limit, on the defaults, and never a crash.
TEST_F(RemoteConfigFlowTest, ASlowRefusedOrBrokenServerLeavesTheDefaults) {
    // The fault fields are latency in ms, error share, garbage and drop share. With serverUp false
    // the emulator is stopped again after its address has been set.
    struct Case {
        const char* name;
        FaultSpec fault;
        bool serverUp;
    };
    const Case cases[] = {
        {"too late", {1500, 0.0, false, 0.0}, true},
        {"HTTP 500", {0, 1.0, false, 0.0}, true},
        {"garbage", {0, 0.0, true, 0.0}, true},
        {"dropped", {0, 0.0, false, 1.0}, true},
        {"refused", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's set-up runs once per test, not per case, so the store, log and remote
        // config are reset here. A log line left by the previous case would end the waits below at
        // once.
        Preferences::UseInMemory();
        Log::ClearCaptured();
        Engine::Services::RemoteConfig::Reset();
        ServiceEmulator::Options options;
        options.faults[ServiceEmulator::RemoteConfigEndpoint] = c.fault;
        StartEmulator(options);
        if (!c.serverUp) emulator.Stop();  // the address stays, nothing listens there

        FirebaseManager& firebase = StartFirebase();
        // The dependency check answers in real time; from then on the limit is simulated.
        ASSERT_TRUE(FramesUntil([] { return Log::Contains("FIREBASE Starting timer."); }));
        // Jumps just past the limit in simulated time, while the slow case's answer is still 1500
        // ms of real time away. The game must be ready whatever the server does.
        driver.Advance(FirebaseManager::ExpirationTime + 0.1f);
        EXPECT_TRUE(firebase.IsInitialized());
        // Waits until the fetch has reported back one way or the other, so the defaults are
        // checked after the answer and not merely before it.
        ASSERT_TRUE(FramesUntil([] { return Log::Contains("FIREBASE Fetch complete, but after expiration.") ||
                                            Log::Contains("FIREBASE Activating fetch."); }));
        EXPECT_EQ(TavikRemoteParameters::GetClothingChangeType(), ClothingChangeType::VariantA);
        EXPECT_TRUE(TavikRemoteParameters::GetIsElectricCar());
        // The group has no default text, so it reads as empty when nothing was fetched.
        EXPECT_EQ(TavikRemoteParameters::GetStringValue("group"), "");
        Engine::Destroy(&firebase.gameObject());
        driver.Frame();
        emulator.Stop();
    }
}

TEST_F(RemoteConfigFlowTest, ValuesOfTheWrongKindKeepTheirDefaultsWithOneLine) {
    ServiceEmulator::Options options;
    // These values replace the grouped configuration that StartEmulator fills in when none is
    // given. All are strings: "7.5" can be read as a number and is taken, while "three" and
    // "maybe" do not fit their kinds.
    options.remoteConfig = {{"clothing_change_exp", "B"},
                            {"sample_race_count", "three"},
                            {"sample_is_electric_car", "maybe"},
                            {"sample_car_speed", "7.5"}};
    StartEmulator(options);
    FirebaseManager& firebase = StartFirebase();
    ASSERT_TRUE(FramesUntil([&] { return firebase.IsInitialized(); }));
    EXPECT_TRUE(StoredB());
    // "three" is rejected and the default of 2 stays, without holding back the valid keys of the
    // same fetch.
    EXPECT_EQ(TavikRemoteParameters::GetIntValue(TavikRemoteParameters::SampleRaceCount), 2);
    EXPECT_TRUE(TavikRemoteParameters::GetIsElectricCar());
    EXPECT_FLOAT_EQ(TavikRemoteParameters::GetSampleCarSpeed(), 7.5f);
    // Both rejected keys share one line, and it may appear only once.
    EXPECT_EQ(Log::Count("values of the wrong kind kept their defaults: sample_is_electric_car, sample_race_count"),
              1);
}

TEST_F(RemoteConfigFlowTest, OnlyTheInitialLaunchOnlineFetches) {
    StartEmulator();
    // A later launch: ready at once with what was stored, nothing asked.
    Preferences::SetString("tavikGameInstallTimeStamp", "1700000000000");
    // The stored install time is what makes this a later launch; deleting it below turns the next
    // start into a first launch again.
    FirebaseManager& later = StartFirebase();
    ASSERT_TRUE(FramesUntil([&] { return later.IsInitialized(); }));
    EXPECT_TRUE(Log::Contains("FIREBASE Was not initial launch, continuing with old values."));
    Engine::Destroy(&later.gameObject());
    driver.Frame();

    // A first launch without a network: ready at once on the defaults.
    Preferences::DeleteKey("tavikGameInstallTimeStamp");
    Engine::Reachability::SetOverride(false);
    FirebaseManager& offline = StartFirebase();
    ASSERT_TRUE(FramesUntil([&] { return offline.IsInitialized(); }));
    EXPECT_TRUE(Log::Contains("FIREBASE There is not internet connection. Default values should be used."));
    driver.Advance(FirebaseManager::ExpirationTime);
    EXPECT_TRUE(Log::Contains("FIREBASE Ignoring time expiration as data is fetched."));
    // The emulator was running and its address was set for both starts, so a count of zero means
    // that neither one asked.
    EXPECT_EQ(emulator.RequestsSeen(ServiceEmulator::RemoteConfigEndpoint), 0);
}

TEST_F(RemoteConfigFlowTest, AValueSetForTheRunWinsOverTheFetchedOne) {
    StartEmulator();
    // Stored before the managers start, so the fetched "B" arrives when the override already
    // exists and must not replace it.
    ASSERT_TRUE(TavikRemoteParameters::StoreOverrideForQa(TavikRemoteParameters::ClothingChangeExp, "A").ok());
    FirebaseManager& firebase = StartFirebase();
    ASSERT_TRUE(FramesUntil([&] { return firebase.IsInitialized(); }));
    EXPECT_EQ(TavikRemoteParameters::GetClothingChangeType(), ClothingChangeType::VariantA);
    // An override covers its own key only; the group still comes from the fetch.
    EXPECT_EQ(TavikRemoteParameters::GetStringValue("group"), "B");
}

TEST_F(RemoteConfigFlowTest, AnInstanceIdSessionCopiesTheTokenAndNeverLogsIt) {
    StartEmulator();
    // Built by hand because StartFirebase passes the flags of a normal session.
    Engine::GameObject* object = Engine::GameObject::Create("Tavik");
    auto* remote = object->AddComponent<RemoteConfigManager>();
    auto* firebase = object->AddComponent<FirebaseManager>();
    remote->Initialize(firebase, true);
    firebase->Initialize(remote, true, true, true);
    EXPECT_TRUE(firebase->IsInstanceIdSession());
    ASSERT_TRUE(FramesUntil([] { return Preferences::GetInt(FirebaseManager::InstanceIdTakenKey) == 1; }));
    driver.Advance(FirebaseManager::ExpirationTime + 0.1f);
    // Even past the limit the manager stays uninitialized: a session for reading the token does
    // not let the game go on.
    EXPECT_FALSE(firebase->IsInitialized());
    const std::string token = Engine::Services::RemoteConfig::GetInstanceIdToken();
    // Checks the length first, because a search of the log for an empty token would say nothing
    // about a leak.
    ASSERT_EQ(token.size(), 32u);
    EXPECT_TRUE(Log::Contains("FIREBASE Instance ID Token copied to the clipboard"));
    EXPECT_FALSE(Log::Contains(token));
}

}  // namespace
}  // namespace TavikSdk::OnlineTesting
