/*
 * Drives the SDK facade as a game would: the bootstrap creates the object, a frame runs its start,
 * and GameStarted then hands over the game manager. The tests observe it through its answers, the
 * captured log and the stored preferences, mostly with a configuration that leaves services off.
 * They also cover the facade's life as a single object that outlasts scene loads, and the errors
 * raised for a bad setup. Creation and start are separate steps, so what is checked before the
 * first frame differs from what holds after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/GameDriver.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/Preferences.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikBootstrap.h"
#include "sdk/core/TavikConfigurationError.h"
#include "sdk/core/TavikConstants.h"
#include "tests/sdk/core/TavikTesting.h"

namespace TavikSdk::Api {
namespace {

using Engine::Log;
using Engine::Preferences;
using Enums::RewardedSource;
using Testing::FakeGameManager;
using Testing::TemporaryAssetsRoot;

// Ends in a full stop, unlike the line IsTablet logs, which a later test compares without one.
constexpr const char* AdsDisabledLine = "[TAVIK]: Ads are disabled.";

class TavikFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::UseInMemory();
        Log::ClearCaptured();
    }
    // Clock and screen settings are process-wide, so a value left by one test would change the
    // next. 540x960 at 160 dpi is the headless surface that the tablet test also lists.
    void TearDown() override {
        Engine::Clock::ClearOverride();
        Engine::Screen::SetSize(540, 960);
        Engine::Screen::SetDpi(160.0f);
    }

    // The SDK object as the program creates it, through its first frame.
    Tavik& StartedTavik() {
        // Creation alone is not enough: the facade's start work happens in the frame that follows,
        // so callers get it already started.
        Tavik* tavik = CreateTavikObject();
        EXPECT_NE(tavik, nullptr);
        driver.Frame();
        return *tavik;
    }

    // The manager is only placed in the scene here; the facade knows nothing of it until a test
    // passes it to GameStarted.
    FakeGameManager& MakeGameManager(bool isDebug) {
        auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<FakeGameManager>();
        manager->isDebug = isDebug;
        return *manager;
    }

    // GoogleTest builds a new fixture for each test, so this driver exists before SetUp runs and
    // is destroyed after TearDown.
    Engine::GameDriver driver;
};

TEST_F(TavikFacadeTest, AdsOffNeverRunsACallbackAndSaysSo) {
    TemporaryAssetsRoot assets;
    assets.WriteConfig("{}");
    Tavik& tavik = StartedTavik();
    int dismissed = 0, closed = 0, completed = 0, indicator = 0;

    EXPECT_FALSE(tavik.ShowInterstitialIfNecessary([&] { ++dismissed; }));
    EXPECT_FALSE(tavik.IsInterstitialReady());
    EXPECT_FALSE(tavik.IsRewardedReady());
    // Every callback has its own counter, so the sum checked below is zero only if none of them
    // ran.
    tavik.ShowRewardedVideo(
        RewardedSource::LevelEndMultiplier, [&] { ++closed; }, [&](RewardedSource) { ++completed; },
        [&](bool) { ++indicator; }, true, {{"screen", "levelEnd"}});
    tavik.BlockRewardedWhenReady();
    // A skip asked by the rewarded request must not turn into a shown interstitial either.
    EXPECT_FALSE(tavik.ShowInterstitialIfNecessary([&] { ++dismissed; }, {{"extra", 1}}));
    // Lets thirty seconds of game time pass, so that a callback put off to a later frame would be
    // caught too.
    driver.Advance(30.0f);

    EXPECT_EQ(dismissed + closed + completed + indicator, 0);
    // One line for each call above: two interstitial requests, two readiness questions, the
    // rewarded request and the block. ShouldShowBanner is asked after the count so that it cannot
    // affect it.
    EXPECT_EQ(Log::Count(AdsDisabledLine), 6);
    EXPECT_FALSE(tavik.ShouldShowBanner());
}

TEST_F(TavikFacadeTest, IsTabletComputesFromTheScreenAndLogsWithoutFullStop) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // Size is the diagonal in pixels divided by dpi. For 1000x1000 the diagonal is 1414.2, giving
    // 6.43 inches at 220 dpi and 6.52 at 217, so the limit lies between them. The 1440x2960 case
    // is over 20 inches but has a side ratio of 2.06, which rules it out; the headless surface has
    // 6.9 inches and a ratio of 1.78.
    const Case cases[] = {
        {1080, 1920, 440.0f, false},  // a phone: 5 inches
        {1536, 2048, 264.0f, true},   // a 9.7-inch tablet
        {2048, 1536, 264.0f, true},   // the same, landscape
        {1440, 2960, 160.0f, false},  // large, but twice as long as wide
        {1000, 1000, 220.0f, false},  // 6.43 inches
        {1000, 1000, 217.0f, true},   // 6.52 inches
        {540, 960, 160.0f, true},     // the headless surface
    };
    Tavik& tavik = StartedTavik();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " @" << c.dpi);
        Engine::Screen::SetSize(c.width, c.height);
        Engine::Screen::SetDpi(c.dpi);
        // Cleared for each case so that the count of one below covers a single IsTablet call.
        Log::ClearCaptured();
        EXPECT_EQ(tavik.IsTablet(), c.tablet);
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_EQ(Log::Captured().back().text, "[TAVIK]: Ads are disabled");
    }
}

TEST_F(TavikFacadeTest, GameManagerAnswersOnlyAfterGameStartedAndWhileItLives) {
    Tavik& tavik = StartedTavik();
    FakeGameManager& manager = MakeGameManager(true);
    // The fake already has both flags on, so these false answers come from the facade having no
    // manager yet.
    EXPECT_FALSE(tavik.IsDebug());
    EXPECT_FALSE(tavik.IsGdprCanBeOpened());

    tavik.GameStarted(&manager);
    EXPECT_TRUE(tavik.IsDebug());
    EXPECT_TRUE(tavik.IsGdprCanBeOpened());
    manager.isDebug = false;
    EXPECT_FALSE(tavik.IsDebug());  // asked each time, not copied

    // The fake would still answer true for GDPR, so the false below shows that the facade noticed
    // the object was gone. The frame in between lets the destruction take place.
    Engine::Destroy(&manager.gameObject());
    driver.Frame();
    EXPECT_FALSE(tavik.IsGdprCanBeOpened());
}

TEST_F(TavikFacadeTest, GameManagerThatIsNotASceneObjectIsRefused) {
    // Implements the interface but is not a component, so it has no scene object behind it. It
    // answers true to both questions, which makes a false from the facade proof that it was not
    // kept.
    struct Detached : Interfaces::IGameManager {
        bool IsGdprCanBeOpened() override { return true; }
        bool IsDebug() override { return true; }
    } detached;
    Tavik& tavik = StartedTavik();
    tavik.GameStarted(&detached);
    EXPECT_FALSE(tavik.IsDebug());
    EXPECT_TRUE(Log::Contains("[TAVIK]: GameStarted: the game manager is not a scene object"));
}

TEST_F(TavikFacadeTest, StartAndGameStartedStoreInstallFactsWithEverythingOff) {
    using Internal::Utilities::TavikConstants;
    TemporaryAssetsRoot assets;
    assets.WriteConfig("{}");
    const std::string version = Engine::Application::version();
    // Set against the configuration on purpose: start must overwrite the stored switch with the
    // configured value, seen as 0 after the frame.
    Preferences::SetInt(TavikConstants::TavikPrintsOnKey, 1);  // the configuration says off
    Engine::Clock::SetNowUnixMs(1'700'000'000'000);

    Tavik* tavik = CreateTavikObject();
    EXPECT_FALSE(tavik->IsTavikReady());
    driver.Frame();
    EXPECT_TRUE(tavik->IsTavikReady());
    EXPECT_EQ(Preferences::GetInt(TavikConstants::TavikPrintsOnKey, -1), 0);
    EXPECT_EQ(tavik->GetFirstInstallVersion(), tavik->GetVersionAsInteger(version));
    EXPECT_NE(tavik->GetFirstInstallVersion(), 0);
    // Must be checked before GameStarted. Start records the first install version, but the launch
    // counts as initial, and the version as not yet installed, until GameStarted runs.
    EXPECT_TRUE(tavik->IsInitialLaunch());
    EXPECT_FALSE(tavik->IsVersionInstalledBefore(version));

    FakeGameManager& manager = MakeGameManager(false);
    tavik->GameStarted(&manager);
    EXPECT_FALSE(tavik->IsInitialLaunch());
    EXPECT_TRUE(tavik->IsVersionInstalledBefore(version));
    EXPECT_EQ(Preferences::GetInt(TavikConstants::IsInitialGameStartSentKey), 1);
    EXPECT_TRUE(Log::Contains("[TAVIK]: LogGameStart()"));
    const std::string installTime = Preferences::GetString(TavikConstants::GameInstallTimeStampKey);
    // The install time is stored as decimal text in milliseconds, too large for a 32-bit integer,
    // hence stoll.
    EXPECT_GE(std::stoll(installTime), 1'700'000'000'000);

    // A later start keeps the first install's facts.
    Engine::Clock::AdvanceMs(86'400'000);
    // The clock has moved on by 86,400,000 ms, one day, so a second write would produce a
    // different text.
    tavik->GameStarted(&manager);
    EXPECT_EQ(Preferences::GetString(TavikConstants::GameInstallTimeStampKey), installTime);
}

TEST_F(TavikFacadeTest, EarlierFirstInstallVersionIsKept) {
    // Stored before creation, as if an older version had been installed first; start must not
    // replace it with the running version.
    Preferences::SetInt(Internal::Utilities::TavikConstants::TavikFirstInstallVersionKey, 10203);
    Tavik& tavik = StartedTavik();
    EXPECT_EQ(tavik.GetFirstInstallVersion(), 10203);
    // "1.02.03" loses its points and becomes 10203, equal to the stored version, which still
    // counts as a base user. 10204 is newer than the first install and does not.
    EXPECT_TRUE(tavik.IsBaseUserForAppVersion("1.02.03"));
    EXPECT_FALSE(tavik.IsBaseUserForAppVersion(10204));
}

TEST_F(TavikFacadeTest, OnlyAWonUninterruptedLevelUsesItsStartTime) {
    using Internal::Utilities::TavikConstants;
    struct Case {
        const char* name;
        int success;
        // A plain function pointer is enough because the lambdas capture nothing; null means the
        // level runs without interruption.
        void (*interrupt)(Engine::GameDriver&, Tavik&);
        bool startTimeConsumed;
    };
    const Case cases[] = {
        {"won", 1, nullptr, true},
        {"lost", 0, nullptr, false},
        {"won after a pause", 1, [](Engine::GameDriver& d, Tavik&) { d.world().SendApplicationPause(true); },
         false},
        {"won after the game said so", 1, [](Engine::GameDriver&, Tavik& t) { t.OnGameInterrupted(); },
         false},
        {"interruption reset", 1,
         [](Engine::GameDriver&, Tavik& t) {
             t.OnGameInterrupted();
             t.ResetInterruptionStatus();
         },
         true},
    };
    // One facade serves all the cases, so interruption state and a start time left by a lost level
    // carry over unless LogLevelStarted replaces them.
    Tavik& tavik = StartedTavik();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tavik.OnGameInterrupted();  // left over from the previous level: LogLevelStarted clears it
        tavik.LogLevelStarted(3);
        EXPECT_TRUE(Preferences::HasKey(TavikConstants::LevelStartTimestampKey));
        if (c.interrupt) c.interrupt(driver, tavik);
        tavik.LogLevelCompleted(3, c.success, 0);
        // Reading the start time removes its key, so a missing key means the level duration was
        // computed. A level that was lost or interrupted leaves the key in place.
        EXPECT_EQ(!Preferences::HasKey(TavikConstants::LevelStartTimestampKey), c.startTimeConsumed);
    }
}

TEST_F(TavikFacadeTest, AnswersTheGameCanRelyOnWithEverythingOff) {
    Tavik& tavik = StartedTavik();
    EXPECT_EQ(tavik.GetUserId(), "");
    EXPECT_EQ(tavik.GetNextSceneName(), "Game");
    EXPECT_FLOAT_EQ(tavik.GetLoadingWaitDuration(), 2.0f);
    EXPECT_EQ(tavik.EventPublisher(), tavik.GetComponent<TavikEventPublisher>());
    EXPECT_NE(tavik.EventPublisher(), nullptr);

    int answers = 0;
    tavik.IsScreenRecording([&](bool recording) {
        ++answers;
        EXPECT_FALSE(recording);
    });
    // No frame runs between the request and this check, so the answer has to arrive within the
    // call itself, exactly once.
    EXPECT_EQ(answers, 1);
    tavik.IsScreenRecording({});  // an absent callback is skipped

    // This platform has no tracking-permission dialog.
    EXPECT_FALSE(tavik.OpenAppTrackingTransparencyUi(nullptr, true));
}

// The SDK object lives in the first scene; coming back to that scene builds it again.
TEST_F(TavikFacadeTest, SurvivesSceneLoadsAndASecondCopyDestroysItself) {
    using Internal::Utilities::TavikConstants;
    TemporaryAssetsRoot assets;
    assets.WriteConfig("{}");
    // Registration order gives the scene its index: "Splash" is first, which is why
    // LoadSceneNow(0) opens it. Its builder calls the bootstrap on every load.
    driver.world().RegisterScene("Splash", [](Engine::Scene&) { CreateTavikObject(); });
    driver.world().RegisterScene("Game", [](Engine::Scene&) { Engine::GameObject::Create("Runway"); });
    driver.world().LoadSceneNow(0);
    driver.Frame();
    Tavik* first = Tavik::Instance();
    ASSERT_NE(first, nullptr);
    // A Ref turns false once its object is destroyed, which the raw pointer cannot show.
    Engine::Ref<Tavik> firstRef = first;

    Engine::SceneManager::LoadScene("Game");
    driver.Frame();
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(Tavik::Instance(), first);
    EXPECT_NE(driver.Find("Runway"), nullptr);

    // Had the copy started, it would have copied the print switch from the configuration again.
    Preferences::SetInt(TavikConstants::TavikPrintsOnKey, 1);
    Engine::SceneManager::LoadScene("Splash");
    // Leaves a few frames for the scene load and for any surplus copy to remove itself before the
    // objects are counted.
    driver.AdvanceFrames(3);
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(Tavik::Instance(), first);
    EXPECT_EQ(Engine::FindObjectsOfType<Tavik>().size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<TavikEventPublisher>().size(), 1u);
    EXPECT_EQ(Preferences::GetInt(TavikConstants::TavikPrintsOnKey), 1);
    // The shipped services settle on their defaults without a network.
    EXPECT_TRUE(driver.AdvanceUntil([&] { return first->IsTavikReady(); }, 5.0f));
}

// Both calls come before any frame, so the facade must be known as the live one from creation, not
// from its start.
TEST_F(TavikFacadeTest, BootstrapReturnsTheLiveFacadeWhenOneExists) {
    Tavik* first = CreateTavikObject();
    Tavik* again = CreateTavikObject();
    EXPECT_EQ(again, first);
    driver.Frame();
    EXPECT_EQ(Engine::FindObjectsOfType<Tavik>().size(), 1u);
}

TEST_F(TavikFacadeTest, FacadeBelowTheRootRaisesAtStart) {
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    // Passing the holder's transform makes the SDK object a child, which is the forbidden
    // placement.
    Engine::GameObject* sdk = Engine::GameObject::Create("Tavik", &holder->transform());
    sdk->AddComponent<TavikEventPublisher>();
    Tavik* tavik = sdk->AddComponent<Tavik>();
    try {
        // Adding the component succeeds; the placement is checked at start, so the error leaves
        // through the frame. A missing configuration, by contrast, already raises on creation.
        driver.Frame();
        FAIL() << "no configuration error";
    } catch (const TavikConfigurationError& e) {
        EXPECT_STREQ(e.what(), "TavikLogger prefab HAS to be at the ROOT level!");
    }
    EXPECT_TRUE(Log::Contains("[TAVIK]: TavikLogger prefab HAS to be at the ROOT level!"));
    // The failed start leaves the object in existence but not ready.
    EXPECT_FALSE(tavik->IsTavikReady());
}

TEST_F(TavikFacadeTest, MissingConfigurationRaisesAndLeavesNoFacade) {
    // No WriteConfig call yet, so the directory that Resources now points to holds no
    // configuration.
    TemporaryAssetsRoot emptyAssets;
    try {
        CreateTavikObject();
        FAIL() << "no configuration error";
    } catch (const TavikConfigurationError& e) {
        EXPECT_STREQ(e.what(), "Can't find TavikConfig file.");
    }
    EXPECT_TRUE(Log::Contains("[TAVIK]: Can't find TavikConfig file."));
    EXPECT_EQ(Tavik::Instance(), nullptr);
    // The bootstrap must clear away its half-built object as well as the instance, or a later
    // attempt would meet the remains.
    EXPECT_EQ(driver.Find(TavikObjectName), nullptr);

    // Added by hand rather than through the bootstrap, the broken facade is not left as the live one.
    Engine::GameObject* byHand = Engine::GameObject::Create("ByHand");
    // Here the error comes straight out of AddComponent. The instance check that follows matters
    // because the bootstrap returns a live facade when it finds one.
    EXPECT_THROW(byHand->AddComponent<Tavik>(), TavikConfigurationError);
    EXPECT_EQ(Tavik::Instance(), nullptr);

    // Once the file is there, the SDK can be created.
    emptyAssets.WriteConfig("{}");
    EXPECT_NE(CreateTavikObject(), nullptr);
}

TEST_F(TavikFacadeTest, AnEnabledServiceStartsAndItsKeyIsNeverLogged) {
    TemporaryAssetsRoot assets;
    // The key value is a distinctive text, so searching the whole captured log for it is
    // meaningful.
    assets.WriteConfig(R"({"enableAdjust": true, "adjustAppTokenKey": "tok-Secret-1"})");
    Tavik& tavik = StartedTavik();
    EXPECT_TRUE(tavik.Config().enableAdjust);
    EXPECT_TRUE(tavik.IsTavikReady());
    EXPECT_TRUE(Log::Contains("[TAVIK]: Initializing Adjust"));
    EXPECT_FALSE(Log::Contains("tok-Secret-1"));
}

TEST(TavikConversionValueTest, RisesWithShownAdsOnALogScaleUpTo16) {
    // Each pair is the first count that reaches a value. The thresholds grow by a factor of about
    // 1.3: 40, 52, 67, 87.
    const std::pair<int, int> firsts[] = {{19, 1},  {24, 2},  {31, 3},  {40, 4},  {52, 5},   {67, 6},
                                          {87, 7},  {113, 8}, {146, 9}, {190, 10}, {246, 11}, {318, 12},
                                          {413, 13}, {535, 14}, {694, 15}, {900, 16}};
    for (int n : {0, 1, 18}) EXPECT_EQ(Tavik::GetConversionValue(n), 0) << n;
    for (const auto& [n, value] : firsts) {
        EXPECT_EQ(Tavik::GetConversionValue(n), value) << n;
        // One ad fewer must give the value below, which fixes each step exactly: 24 gives 2 and 23
        // gives 1.
        EXPECT_EQ(Tavik::GetConversionValue(n - 1), value - 1) << n - 1;
    }
    // Far beyond the last threshold of 900 the value stays at 16.
    EXPECT_EQ(Tavik::GetConversionValue(5000), 16);
}

TEST_F(TavikFacadeTest, ReadinessWaitsForInitialiseAndEveryEnabledServiceAndLatches) {
    // The shipped configuration: every analytics service on, remote configuration without an address.
    Tavik* tavik = CreateTavikObject();
    EXPECT_FALSE(tavik->IsTavikReady());  // created, not yet initialised
    // Firebase's dependency check answers from a worker thread: a few frames of real time at most.
    for (int frame = 0; frame < 500 && !tavik->IsTavikReady(); ++frame) {
        driver.Frame();
        // The worker needs real time, which simulated frames do not supply. With 500 rounds of 2
        // ms the loop gives up after roughly a second at the earliest.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(tavik->IsTavikReady());
    for (bool ready : {tavik->IsGaReady(), tavik->IsFacebookReady(), tavik->IsAdjustReady(), tavik->IsFirebaseReady()})
        EXPECT_TRUE(ready);
    EXPECT_TRUE(tavik->IsTavikReady());  // latched
}

TEST_F(TavikFacadeTest, ADebugConfigurationSendsNothingAndHasNoUserId) {
    TemporaryAssetsRoot assets;
    // Two services are enabled on purpose: the debug flag has to win over their switches.
    assets.WriteConfig(R"({"isDebug": true, "enableGameAnalytics": true, "enableAdjust": true})");
    Tavik& tavik = StartedTavik();
    EXPECT_FALSE(tavik.IsLogsAvailable());
    for (bool on : {tavik.IsGaLogsOn(), tavik.IsFacebookLogsOn(), tavik.IsFirebaseLogsOn(), tavik.IsAdjustLogsOn()})
        EXPECT_FALSE(on);
    EXPECT_EQ(tavik.GetUserId(), "");
}

TEST_F(TavikFacadeTest, BrandingWithoutTheOverlayInTheSceneLogsAndGoesOn) {
    Tavik& tavik = StartedTavik();
    tavik.ShowBrandingOnRecordUi();
    tavik.HideBrandingOnRecordUi();
    // One line from showing and one from hiding; neither call fails when the overlay is absent.
    EXPECT_EQ(Log::Count("[TAVIK]: Branding On Record Ui could NOT be found in scene."), 2);
    // Starts as true so that the false below can only have been written by the callback.
    bool answer = true;
    tavik.IsScreenRecording([&](bool recording) { answer = recording; });
    EXPECT_FALSE(answer);
}

}  // namespace
}  // namespace TavikSdk::Api
