/*
 * Drives the SDK's public calls and checks which events each analytics service receives. A test
 * writes a configuration, creates the SDK object and runs frames until it reports ready, then
 * calls it as a game would and compares what the shared recorder kept in memory. Start-up sends
 * events too, so tests that compare exact lists clear the recorder first. The last test delays
 * remote config through the emulator to see when readiness comes.
 */
#include <gtest/gtest.h>

#include "sdk/core/Tavik.h"
#include "sdk/core/TavikBootstrap.h"
#include "sdk/core/TavikEventPublisher.h"
#include "sdk/core/TavikRemoteParameters.h"
#include "sdk/core/TavikUtilities.h"
#include "tests/sdk/core/TavikTesting.h"
#include "tests/sdk/online/OnlineTesting.h"

namespace TavikSdk::OnlineTesting {
namespace {

using Api::Tavik;
using Engine::Log;
using Engine::Preferences;

// GameStart and Bonus are the names with an Adjust token here, and the tests below count on other
// names having none. The secrecy test searches for these same literals, so change a token in both
// places.
constexpr const char* AllOn = R"({"enableGameAnalytics": true, "enableFirebase": true, "enableRemoteConfig": true,
    "enableAdjust": true, "enableFacebook": true, "adjustAppTokenKey": "app-Token-Secret",
    "adjustSecretKeys": [1, 2, 3, 4, 5],
    "adjustTuples": [{"eventName": "GameStart", "eventToken": "tok-GameStart-9"},
                     {"eventName": "Bonus", "eventToken": "tok-Bonus-7"}]})";

class AnalyticsRoutingTest : public OnlineTest {
protected:
    // Writes the configuration before the object is created, then runs frames until the SDK is
    // ready. The checks are EXPECT because the ASSERT macros return void and cannot be used in a
    // function that returns a reference.
    Tavik& ReadyTavik(const char* config) {
        assets.WriteConfig(config);
        Tavik* tavik = Api::CreateTavikObject();
        EXPECT_NE(tavik, nullptr);
        EXPECT_TRUE(FramesUntil([&] { return tavik->IsTavikReady(); }));
        return *tavik;
    }
    // Holds copies, so a snapshot stays valid after the recorder is cleared.
    struct Seen {
        std::string service, name;
        nlohmann::json parameters;
    };
    static std::vector<Seen> Events() {
        std::vector<Seen> out;
        for (const auto& e : Recorder().Recorded()) out.push_back({e.service, e.name, e.parameters});
        return out;
    }
    Testing::TemporaryAssetsRoot assets;
};

TEST_F(AnalyticsRoutingTest, TheLevelCycleReachesEachServiceInItsOwnForm) {
    Tavik& tavik = ReadyTavik(AllOn);
    auto* game = Engine::GameObject::Create("GameManager")->AddComponent<Testing::FakeGameManager>();
    tavik.GameStarted(game);
    tavik.GameStarted(game);  // the initial start is sent once per install
    const std::vector<std::string> started = Names("gameanalytics");
    EXPECT_EQ(std::count(started.begin(), started.end(), "Game:GameInitialStart"), 1);
    // Drops the start-up and game start events, so that the exact lists below begin with level 7.
    Recorder().ClearRecorded();

    tavik.LogLevelStarted(7);
    // Level 7 lasts 42,000 ms on the simulated clock, which Firebase must receive as a playTime of
    // 42.0 seconds.
    Engine::Clock::AdvanceMs(42'000);
    // The second argument decides the outcome: 1 gives Complete:Level7 and success 1, while the 0
    // passed for level 8 gives Fail:Level8.
    tavik.LogLevelCompleted(7, 1, 0);
    tavik.LogLevelStarted(8);
    tavik.LogLevelCompleted(8, 0, 0);  // a lost level has no level time
    tavik.LogCustomGameAnalyticsEvent("LevelEndScore:Player:Win", 250);
    tavik.LogTotalPlayTime(600);
    tavik.LogCustomAdjustEvent("Bonus", {{"k", "v"}});
    // No tuple in the configuration has this name, so the Adjust list below must hold Bonus alone.
    tavik.LogCustomAdjustEvent("NoToken");
    tavik.LogAtt("Denied");

    // Whole lists are compared, so an extra, missing or reordered event fails. GameAnalytics
    // carries the level in the event name, Firebase in the parameters, and the custom score event
    // is absent from Firebase.
    EXPECT_EQ(Names("gameanalytics"),
              (std::vector<std::string>{"Start:Level7", "Complete:Level7", "LevelTime:Level7", "Start:Level8",
                                        "Fail:Level8", "LevelEndScore:Player:Win", "Game:TotalPlayTime",
                                        "ATTDialog:Denied"}));
    EXPECT_EQ(Names("firebase"), (std::vector<std::string>{"level_start", "level_end", "LevelTime", "level_start",
                                                           "level_end", "TotalPlayTime", "ATTDialog"}));
    EXPECT_EQ(Names("adjust"), std::vector<std::string>{"Bonus"});
    const std::vector<Seen> events = Events();
    // Returns the first match in recording order, so "level_start" and "level_end" mean level 7
    // here, not level 8.
    auto find = [&](const std::string& service, const std::string& name) {
        return *std::find_if(events.begin(), events.end(),
                             [&](const Seen& e) { return e.service == service && e.name == name; });
    };
    EXPECT_EQ(find("gameanalytics", "Complete:Level7").parameters["score"], 0);
    EXPECT_EQ(find("gameanalytics", "Game:TotalPlayTime").parameters["value"], 600.0);
    EXPECT_EQ(find("firebase", "level_start").parameters["level_name"], 7);
    EXPECT_EQ(find("firebase", "level_end").parameters["success"], 1);
    EXPECT_NEAR(find("firebase", "LevelTime").parameters["playTime"].get<double>(), 42.0, 0.01);
    EXPECT_EQ(find("firebase", "ATTDialog").parameters["attType"], "denied");
    // The one map given to the call must arrive under both the callback and the partner
    // parameters.
    EXPECT_EQ(find("adjust", "Bonus").parameters["callbackParameters"]["k"], "v");
    EXPECT_EQ(find("adjust", "Bonus").parameters["partnerParameters"]["k"], "v");
}

TEST_F(AnalyticsRoutingTest, GameStartSendsTheUserIdTheGroupAndTheStartEvents) {
    assets.WriteConfig(AllOn);
    Tavik* created = Api::CreateTavikObject();
    // The attribution reaches the publisher's observers (the ads manager) with the device id.
    std::string announced;
    // Subscribes before any frame has run, which is why the object is created by hand first:
    // ReadyTavik runs frames, and the attribution could be announced during them.
    created->GetComponent<Api::TavikEventPublisher>()->NotifyOnAdIdAttributionReadyObservers.Subscribe(
        [&](const std::string& id) { announced = id; });
    Tavik& tavik = ReadyTavik(AllOn);
    // Waits for the id separately, since being ready does not by itself show that the attribution
    // has arrived.
    ASSERT_TRUE(FramesUntil([&] { return !tavik.GetUserId().empty(); }));
    const std::string adid = tavik.GetUserId();
    EXPECT_EQ(adid.size(), 32u);  // the Adjust device id, once the attribution came in
    EXPECT_EQ(announced, adid);
    Recorder().ClearRecorded();
    tavik.GameStarted(Engine::GameObject::Create("GameManager")->AddComponent<Testing::FakeGameManager>());
    EXPECT_EQ(Names("firebase"), (std::vector<std::string>{"set_user_id", "set_user_property", "InitialGameStart",
                                                           "GameStart", "app_open"}));
    EXPECT_EQ(Names("gameanalytics"),
              (std::vector<std::string>{"Game:GameInitialStart", "Game:GameStart", "Game:GameLoadTime"}));
    EXPECT_EQ(Names("adjust"), std::vector<std::string>{"GameStart"});
    // These indexes count over all services, so the two lines also fix that the user id and then
    // the group property go out before any other event.
    EXPECT_EQ(Recorder().Recorded()[0].parameters["userId"], adid);
    EXPECT_EQ(Recorder().Recorded()[1].parameters["name"], "group");
}

TEST_F(AnalyticsRoutingTest, NoKeyTokenOrSecretReachesTheLogOrTheEvents) {
    Tavik& tavik = ReadyTavik(AllOn);
    tavik.GameStarted(Engine::GameObject::Create("GameManager")->AddComponent<Testing::FakeGameManager>());
    // Sends the second event that has a token. Together with the game start, both event tokens are
    // in use before the search, which would otherwise prove little.
    tavik.LogCustomAdjustEvent("Bonus");
    std::string everything;
    // Nothing was cleared in this test, so the text also covers what start-up recorded and logged.
    for (const auto& e : Recorder().Recorded()) everything += Engine::Services::AnalyticsRecorder::LineOf(e);
    for (const auto& line : Log::Captured()) everything += line.text;
    for (const char* secret : {"app-Token-Secret", "tok-GameStart-9", "tok-Bonus-7"})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
}

TEST_F(AnalyticsRoutingTest, ADebugConfigurationSendsNothingAndHasNoUserId) {
    // All five service switches are on, so the empty recorder has to come from isDebug.
    Tavik& tavik = ReadyTavik(R"({"isDebug": true, "enableGameAnalytics": true, "enableFirebase": true,
                                  "enableRemoteConfig": true, "enableAdjust": true, "enableFacebook": true})");
    tavik.GameStarted(Engine::GameObject::Create("GameManager")->AddComponent<Testing::FakeGameManager>());
    tavik.LogLevelStarted(1);
    tavik.LogLevelCompleted(1, 1, 0);
    tavik.LogCustomFirebaseEvent("Custom");
    EXPECT_TRUE(Recorder().Recorded().empty());
    EXPECT_EQ(tavik.GetUserId(), "");
}

TEST_F(AnalyticsRoutingTest, WithFirebaseOnTheSdkIsReadyOnlyOnceRemoteConfigSettled) {
    Tools::Services::ServiceEmulator::Options options;
    // Delays the remote config answer by 300 ms of real time. The three frames below finish well
    // before that, so the SDK must still be waiting.
    options.faults[Tools::Services::ServiceEmulator::RemoteConfigEndpoint] = {300, 0.0, false, 0.0};
    StartEmulator(options);
    assets.WriteConfig(R"({"enableFirebase": true, "enableRemoteConfig": true})");
    Tavik* tavik = Api::CreateTavikObject();
    driver.AdvanceFrames(3);
    EXPECT_FALSE(tavik->IsTavikReady());
    ASSERT_TRUE(FramesUntil([&] { return tavik->IsTavikReady(); }));
    // "B" is the group the emulator serves, so the wait ended with fetched values and not merely
    // with a time limit.
    EXPECT_EQ(Api::AbTesting::TavikRemoteParameters::GetStringValue("group"), "B");
}

}  // namespace
}  // namespace TavikSdk::OnlineTesting
