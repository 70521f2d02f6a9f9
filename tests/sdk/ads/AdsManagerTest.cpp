/*
 * Drives the SDK's ads from the game's side and checks what comes back: callbacks, trace events,
 * stored counts and the state of the local network. A typical test starts the SDK, asks the
 * `tavik` facade for an ad, presses the overlay's buttons through `driver`, then compares its
 * counters with the trace. Time is simulated, so loads and callbacks show up only after the driver
 * has run frames. Settings and stored answers are put in place before Start, because the network
 * is installed and the consent decision begins there.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/data/Preferences.h"
#include "sdk/core/GdprStatus.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikEventPublisher.h"
#include "platform/ui/CanvasGroup.h"
#include "sdk/prompts/ToastUi.h"
#include "sdk/core/TavikUtilities.h"
#include "tests/sdk/ads/AdsTesting.h"

namespace TavikSdk::Testing {
namespace {

using Api::Enums::RewardedSource;
using Engine::Preferences;
using Network = Engine::Services::LocalMediationNetwork;
using Internal::Utilities::TavikConstants;

// Counts how often each callback of one rewarded request ran. A test keeps one record per request,
// so a callback that reaches the wrong request shows up as a wrong count.
struct RewardedCalls {
    int closed = 0, completed = 0, indicatorOn = 0, indicatorOff = 0;
};

// Adds the steps of watching, closing and waiting to AdsTest. The helpers that use ASSERT_ macros
// must return void, since a failed assertion returns from the helper itself.
class AdsManagerTest : public AdsTest {
protected:
    // Asks for a rewarded video and wires its callbacks to `calls`. The callbacks hold `calls` by
    // reference and may run many frames later, so the record must live as long as the request can
    // still answer.
    void Rewarded(RewardedCalls& calls, bool skipInterstitial = true,
                  RewardedSource source = RewardedSource::LevelEndMultiplier) {
        // The third callback serves both ways: true counts as the indicator going on, false as it
        // going off.
        tavik->ShowRewardedVideo(
            source, [&calls] { ++calls.closed; }, [&calls](RewardedSource) { ++calls.completed; },
            [&calls](bool on) { ++(on ? calls.indicatorOn : calls.indicatorOff); }, skipInterstitial);
    }
    // Plays the rewarded video on screen to its end (or closes it early) and lets the reward settle.
    void FinishVideo(bool watch) {
        // The video may still be loading or waiting for its first frame, so this waits up to 10 s
        // for it to appear before any button is pressed.
        ASSERT_TRUE(driver.AdvanceUntil([&] { return network->IsShowingFullscreen(); }, 10.0f));
        if (watch) {
            // The reward is granted while the video is still on screen. Closing before that would
            // be the early close of the other branch, with its confirmation.
            ASSERT_TRUE(driver.AdvanceUntil([&] { return network->IsRewardGranted(); }, 20.0f));
            Press(Network::CloseButtonPath);
        } else {
            // Two seconds in, the reward is not yet earned, so the close button opens a
            // confirmation and the video ends only when that is pressed too.
            driver.Advance(2.0f);
            Press(Network::CloseButtonPath);
            ASSERT_TRUE(network->IsConfirmOpen());
            Press(Network::ConfirmClosePath);
        }
        driver.Advance(0.1f);
    }
    // Shows an interstitial and closes it. The time limit must already have passed and an ad must
    // be loaded, or the first assertion fails. The dismissal may arrive frames after the close, so
    // callers advance the driver before they read `dismissed`.
    void ShowAndCloseInterstitial(int& dismissed) {
        ASSERT_TRUE(tavik->ShowInterstitialIfNecessary([&dismissed] { ++dismissed; }));
        ASSERT_TRUE(network->IsShowingFullscreen());
        driver.Advance(3.5f);  // the close button shows after 3 s
        Press(Network::CloseButtonPath);
    }
    // Advances until `ms` have passed since `from` on the SDK's clock.
    void AdvanceToMs(int64_t from, int64_t ms) {
        // The span is measured on the clock rather than added up from steps, so time already spent
        // on loads and videos counts towards `ms`. The wait gives up after 120 s, which bounds the
        // `ms` a test can ask for.
        driver.AdvanceUntil([&] { return Engine::Clock::NowUnixMs() - from >= ms; }, 120.0f);
    }
};

TEST_F(AdsManagerTest, InterstitialsKeepThirtySecondsFromAdsStartFromTheLastCloseAndFromAReward) {
    const int64_t adsStart = Engine::Clock::NowUnixMs();
    StartAndLoad();
    int dismissed = 0;
    AdvanceToMs(adsStart, 29000);
    EXPECT_FALSE(tavik->ShowInterstitialIfNecessary([&] { ++dismissed; }));
    AdvanceToMs(adsStart, 30100);
    ShowAndCloseInterstitial(dismissed);
    driver.Frame();
    driver.Frame();
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(network->IsShowingFullscreen());

    const int64_t closedAt = Engine::Clock::NowUnixMs();
    AdvanceToMs(closedAt, 29000);
    EXPECT_FALSE(tavik->ShowInterstitialIfNecessary([&] { ++dismissed; }));
    RewardedCalls calls;
    // False keeps the reward from skipping the next interstitial, so the refusal that follows can
    // come only from the time limit and is traced as "frequency".
    Rewarded(calls, false);
    FinishVideo(true);
    const int64_t rewardAt = Engine::Clock::NowUnixMs();
    AdvanceToMs(rewardAt, 29000);
    // By now at least 58 s have passed since the last interstitial closed, so this refusal proves
    // that the reward restarted the wait.
    EXPECT_FALSE(tavik->ShowInterstitialIfNecessary([&] { ++dismissed; }));
    AdvanceToMs(rewardAt, 30500);
    EXPECT_TRUE(tavik->ShowInterstitialIfNecessary([&] { ++dismissed; }));
    EXPECT_EQ(Reasons(), (std::vector<std::string>{"frequency", "shown", "frequency", "frequency", "shown"}));
    EXPECT_EQ(dismissed, 1);  // refused requests never call back
}

// The skip is used up by one refused request. After it the ordinary time limit decides again,
// which is why the second request waits 30.5 s from the reward.
TEST_F(AdsManagerTest, ARewardThatSkipsRefusesExactlyTheNextInterstitialWithoutALoad) {
    StartAndLoad();
    RewardedCalls calls;
    Rewarded(calls, true);
    FinishVideo(true);
    EXPECT_TRUE(ads->IsSkippingInterstitialOnce());
    EXPECT_FALSE(tavik->IsInterstitialReady());  // loaded, but it will be skipped
    // The loaded interstitial is still unused after the refusal, so asking the network for another
    // would be wasted. The count is taken before the request and compared a second later, when a
    // new load would have been traced.
    const int requestsBefore = AdSteps("interstitial", "requested");
    const int64_t rewardAt = Engine::Clock::NowUnixMs();
    EXPECT_FALSE(tavik->ShowInterstitialIfNecessary(nullptr));
    driver.Advance(1.0f);
    EXPECT_EQ(AdSteps("interstitial", "requested"), requestsBefore);
    AdvanceToMs(rewardAt, 30500);
    EXPECT_TRUE(tavik->ShowInterstitialIfNecessary(nullptr));
    // The first refusal is traced as "skip_once" although it comes right after a reward, when the
    // time limit would refuse as well.
    EXPECT_EQ(Reasons(), (std::vector<std::string>{"skip_once", "shown"}));
}

// Plays two videos one after the other, the first closed early and the second watched, to show
// that the closed callback runs for both but the completed one only for the second.
TEST_F(AdsManagerTest, AClosedVideoGivesNothingAndAWatchedOneRewardsOnce) {
    StartAndLoad();
    RewardedCalls early;
    Rewarded(early);
    EXPECT_EQ(early.indicatorOn, 1);
    FinishVideo(false);
    driver.Advance(1.0f);
    EXPECT_EQ(early.closed, 1);
    EXPECT_EQ(early.completed, 0);
    EXPECT_EQ(early.indicatorOff, 1);  // at display

    driver.Advance(2.0f);  // the next video loads
    RewardedCalls watched;
    Rewarded(watched);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return network->IsRewardGranted(); }, 20.0f));
    // The completed callback is expected within two frames of the grant, with the video still
    // open. The checks after the close then show that closing does not reward a second time.
    driver.Frame();
    driver.Frame();
    EXPECT_EQ(watched.completed, 1);
    Press(Network::CloseButtonPath);
    driver.Advance(1.0f);
    EXPECT_EQ(watched.closed, 1);
    EXPECT_EQ(watched.completed, 1);
    // Two videos were shown but one was watched, so the stored count is 1: it counts rewards, not
    // displays.
    EXPECT_EQ(Preferences::GetInt(TavikConstants::RewardedCountKey), 1);
}

// Follows three requests around one slow load. The first waits, the second is dropped because one
// is already waiting, and after the block the third takes over the same waiting place.
TEST_F(AdsManagerTest, ASecondRequestWhileTheFirstWaitsIsIgnoredUntilItIsBlocked) {
    auto settings = Settings();
    // The load is requested about 0.8 s after the start, so with this latency it arrives near 20.8
    // s. That leaves the requests below well inside the wait.
    settings.rewarded.latency = 20.0f;
    Start(settings);
    driver.Advance(2.0f);
    RewardedCalls first, second, third;
    Rewarded(first);
    Rewarded(second);
    EXPECT_EQ(first.indicatorOn, 1);
    // An ignored request gets no callback whatever, so the game can't take an indicator change as
    // a sign that it was accepted.
    EXPECT_EQ(second.indicatorOn, 0);
    tavik->BlockRewardedWhenReady();
    // Blocking turns the indicator off at once, without waiting for the load to end.
    EXPECT_EQ(first.indicatorOff, 1);
    Rewarded(third);
    EXPECT_EQ(third.indicatorOn, 1);
    // A blocked request never shows its video when it arrives; the newer one does.
    ASSERT_TRUE(driver.AdvanceUntil([&] { return network->IsShowingFullscreen(); }, 30.0f));
    EXPECT_EQ(third.indicatorOff, 1);
    // The sum of 1 is the indicator going off at the block. Anything more would mean the blocked
    // request was answered when the video came.
    EXPECT_EQ(first.indicatorOff + first.closed + first.completed, 1);
}

// A load that fails does not end the request: the indicator stays on through 40 s of failures, and
// only BlockRewardedWhenReady takes it off.
TEST_F(AdsManagerTest, WithNoFillTheIndicatorStaysOnUntilTheGameBlocks) {
    auto settings = Settings();
    settings.rewarded.fill = 0.0f;
    Start(settings);
    driver.Advance(2.0f);
    RewardedCalls calls;
    Rewarded(calls);
    driver.Advance(40.0f);
    EXPECT_EQ(calls.indicatorOn, 1);
    EXPECT_EQ(calls.indicatorOff, 0);
    EXPECT_FALSE(network->IsShowingFullscreen());
    tavik->BlockRewardedWhenReady();
    EXPECT_EQ(calls.indicatorOff, 1);
    // A blocked request counts as neither closed nor completed, so game code that waits for one of
    // those two must handle the block itself.
    EXPECT_EQ(calls.closed + calls.completed, 0);
    // The game's request reset the retry counter: the failure after it waits 9 s.
    EXPECT_FALSE(Events("ad_retry").empty());
}

TEST_F(AdsManagerTest, WithoutInternetTheRequestShowsTheToastAndRunsNoCallback) {
    StartAndLoad();
    // Set after the load, so a video is ready and the lost connection is the only reason left to
    // refuse.
    Engine::Reachability::SetOverride(false);
    RewardedCalls calls;
    Rewarded(calls);
    driver.Frame();
    auto* toast = driver.Get<Internal::Ui::ToastUi>("ToastUi(Clone)");
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->internetToastCanvasGroup->gameObject().activeSelf());  // the no-internet form
    driver.Advance(20.0f);
    EXPECT_EQ(calls.indicatorOn + calls.indicatorOff + calls.closed + calls.completed, 0);
    EXPECT_EQ(driver.Find("ToastUi(Clone)"), nullptr);  // it went away by itself
}

// A display failure ends without the closed, completed or indicator-off callback. The time scale
// must still be 1, or the game would stay frozen behind an ad that never appeared.
TEST_F(AdsManagerTest, ACreativeThatFailsToDrawIsADisplayFailureAndANewLoad) {
    StartAndLoad();
    network->FailNextCreative();
    RewardedCalls calls;
    Rewarded(calls);
    driver.Advance(0.2f);
    EXPECT_FALSE(network->IsShowingFullscreen());
    EXPECT_EQ(AdSteps("rewarded", "display_failed"), 1);
    EXPECT_EQ(calls.closed + calls.completed + calls.indicatorOff, 0);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    driver.Advance(2.0f);
    // One load comes from the start and at least one more replaces the failed video, with no new
    // request from the game.
    EXPECT_GE(AdSteps("rewarded", "loaded"), 2);
}

// Notes the app notifications the game would get.
class Listener : public Engine::Component {
public:
    // Kept in order of arrival, so a test can compare the whole sequence and not just its members.
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

// The first load fails about 1.8 s after the start: 0.3 s init, 0.5 s delay, 1 s latency. Later
// tries follow `bannerRefresh`, and each wait adds 2 s to cover the latency of the try itself.
TEST_F(AdsManagerTest, ABannerWithoutFillKeepsTryingAtTheRefreshPaceAndShowsOnceOneLoads) {
    Engine::Services::AdNetworkSettings settings = Settings();
    settings.banner.fill = 0.0f;
    Start(settings);
    const float pace = settings.bannerRefresh;
    driver.Advance(2.5f);
    EXPECT_EQ(AdSteps("banner", "load_failed"), 1);
    driver.Advance(pace + 2.0f);
    EXPECT_EQ(AdSteps("banner", "load_failed"), 2);  // a failed banner is not given up
    EXPECT_FALSE(network->IsBannerVisible());
    // Changes the running network's own settings. The local `settings` was copied into Start, so a
    // change there would no longer have any effect.
    network->settings.banner.fill = 1.0f;
    driver.Advance(pace + 2.0f);
    EXPECT_EQ(AdSteps("banner", "loaded"), 1);
    EXPECT_TRUE(network->IsBannerVisible());
}

// The publisher outlives the ads manager, so the manager has to take its observer off when
// destroyed. Otherwise a later id would call into an object that is gone.
TEST_F(AdsManagerTest, AnAttributionIdReachesTheNetworkOnlyWhileTheAdsManagerLives) {
    StartAndLoad();
    Api::TavikEventPublisher& publisher = *tavik->EventPublisher();
    EXPECT_EQ(publisher.NotifyOnAdIdAttributionReadyObservers.Count(), 1u);
    publisher.AdIdAttributionReady("adid-first");
    EXPECT_EQ(network->UserId(), "adid-first");
    publisher.AdIdAttributionReady("");  // an empty id is not handed on
    EXPECT_EQ(network->UserId(), "adid-first");
    Engine::Destroy(&ads->gameObject());
    // The observer count is read only after a frame, which lets the destruction go through. `ads`
    // must not be used from here on.
    driver.Frame();
    EXPECT_EQ(publisher.NotifyOnAdIdAttributionReadyObservers.Count(), 0u);
    publisher.AdIdAttributionReady("adid-later");
    EXPECT_EQ(network->UserId(), "adid-first");
}

// The app notifications must nest: focus is lost before the pause and comes back after the resume.
// The time scale is 0 while the video is up and 1 again once it closes.
TEST_F(AdsManagerTest, AFullScreenAdPausesTheGameLikeAPhone) {
    StartAndLoad();
    auto* listener = Engine::GameObject::Create("Listener")->AddComponent<Listener>();
    driver.Frame();
    RewardedCalls calls;
    Rewarded(calls);
    driver.Frame();
    ASSERT_TRUE(network->IsShowingFullscreen());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(tavik->IsGameInterruptedDuringLevel());
    FinishVideo(false);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

// With 14 interstitials stored, the second reward sends Rewarded2Conv and the one interstitial
// shown here is the fifteenth. The third reward repeats nothing, so exactly three names are left
// in the trace.
TEST_F(AdsManagerTest, ConversionEventsGoOutOnceEachWhenTheirCountsAreReached) {
    Preferences::SetInt(TavikConstants::InterstitialCountKey, 14);
    const int64_t adsStart = Engine::Clock::NowUnixMs();
    StartAndLoad();
    RewardedCalls one, two, three;
    // A skipping reward would make the SDK refuse the interstitial further down, and the count
    // would stay at 14.
    Rewarded(one, false);
    FinishVideo(true);
    EXPECT_TRUE(Events("conversion").empty());
    driver.Advance(2.0f);
    Rewarded(two, false);
    FinishVideo(true);
    driver.Advance(2.0f);
    AdvanceToMs(adsStart, 0);
    int dismissed = 0;
    // Counts from now, after the second reward, because that reward restarted the 30 s limit.
    AdvanceToMs(Engine::Clock::NowUnixMs(), 30500);
    ShowAndCloseInterstitial(dismissed);
    driver.Advance(1.0f);
    Rewarded(three, false);
    FinishVideo(true);
    driver.Advance(1.0f);
    std::vector<std::string> names;
    for (const auto& e : Events("conversion")) names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Rewarded2Conv", "Interstitial15Conv", "BothIntAndRewConv"}));
    // The mark is kept in the preferences, which outlast a launch, unlike a flag in memory.
    EXPECT_TRUE(Preferences::HasKey(TavikConstants::BothIntAndRewConvEventSentKey));
}

// Five seconds would be plenty for a first load, so zero requests shows that the open dialog holds
// loading back. The answer is saved and handed to the network before loading begins.
TEST_F(AdsManagerTest, InAConsentRegionNothingLoadsUntilTheDialogIsAnswered) {
    auto settings = Settings();
    settings.region = "consent";
    Start(settings);
    driver.Advance(5.0f);
    ASSERT_NE(driver.Find("GdprUi"), nullptr);
    EXPECT_EQ(AdSteps("interstitial", "requested") + AdSteps("rewarded", "requested"), 0);
    Press("GdprUi/VerticalPanel/Panel/Toggle");
    Press("GdprUi/VerticalPanel/Panel/AcceptButton");
    EXPECT_EQ(Internal::Utilities::TavikUtilities::GetGdprStatus(), Api::Enums::GdprStatus::ConsentGranted);
    EXPECT_EQ(network->UserConsent(), std::optional<bool>(true));
    // The two steps bracket the half-second delay after the answer: no request at 0.4 s, one at
    // 0.6 s.
    driver.Advance(0.4f);
    EXPECT_EQ(AdSteps("rewarded", "requested"), 0);
    driver.Advance(0.2f);
    EXPECT_EQ(AdSteps("rewarded", "requested"), 1);
    driver.Advance(0.5f);
    EXPECT_EQ(driver.Find("GdprUi"), nullptr);  // faded out and gone
    const auto consents = Events("consent");
    ASSERT_EQ(consents.size(), 1u);
    EXPECT_TRUE(consents[0]["shown"]);
    EXPECT_TRUE(consents[0]["granted"]);
}

// One start without a dialog. An empty `stored` means the player has never answered, and `consent`
// is what the network must be told.
struct ConsentCase {
    const char* region;
    std::optional<Api::Enums::GdprStatus> stored;
    bool consent;
};

class StoredConsentTest : public AdsManagerTest, public ::testing::WithParamInterface<ConsentCase> {};

// The network is ready at about 0.3 s, so its consent is checked at 0.5 s. The first load is due
// at about 0.8 s and is checked at 1.0 s.
TEST_P(StoredConsentTest, AStoredAnswerOrAnotherRegionOpensNoDialogAndLoadsHalfASecondAfterTheNetwork) {
    const ConsentCase& c = GetParam();
    // Must come before Start, since a stored answer is what keeps the dialog closed in the consent
    // region.
    if (c.stored) Internal::Utilities::TavikUtilities::SaveGdprStatus(*c.stored);
    auto settings = Settings();
    settings.region = c.region;
    Start(settings);
    driver.Advance(0.5f);
    EXPECT_EQ(network->UserConsent(), std::optional<bool>(c.consent));
    driver.Advance(0.5f);
    EXPECT_EQ(driver.Find("GdprUi"), nullptr);
    EXPECT_EQ(AdSteps("rewarded", "requested"), 1);
    ASSERT_EQ(Events("consent").size(), 1u);
    EXPECT_FALSE(Events("consent")[0]["shown"]);
}

// A stored refusal still loads ads, but with consent false. Outside the consent region, or when
// the region is unknown, consent is true without any stored answer.
INSTANTIATE_TEST_SUITE_P(Regions, StoredConsentTest,
                         ::testing::Values(ConsentCase{"consent", Api::Enums::GdprStatus::ConsentRefused, false},
                                           ConsentCase{"consent", Api::Enums::GdprStatus::ConsentGranted, true},
                                           ConsentCase{"none", std::nullopt, true},
                                           ConsentCase{"unknown", std::nullopt, true}));

// Sets the SDK up by hand because Start asserts that an ads manager exists. The facade's ad
// queries must still answer, with false, when ads are off.
TEST_F(AdsManagerTest, AnEmptyNetworkListLeavesAdsOffNamingTheKey) {
    // Read before the temporary assets root is made, because that root holds only what the test
    // writes and the network's own settings file would not be found there.
    auto settings = Settings();
    TemporaryAssetsRoot assets;
    assets.WriteConfig(R"({"enableAds": true, "adsSdks": []})");
    network = &Network::Install(settings, 1);
    tavik = Api::CreateTavikObject();
    driver.Frame();
    game = Engine::GameObject::Create("GameManager")->AddComponent<FakeGameManager>();
    tavik->GameStarted(game);
    EXPECT_TRUE(Engine::Log::Contains("key 'adsSdks': needs at least one mediation network"));
    EXPECT_FALSE(tavik->ShouldShowBanner());
    EXPECT_FALSE(tavik->IsRewardedReady());
    EXPECT_TRUE(Engine::Log::Contains("[TAVIK]: Ads are disabled."));
}

}  // namespace
}  // namespace TavikSdk::Testing
