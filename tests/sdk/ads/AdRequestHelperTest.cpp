/*
 * Drives the ad request helper through failures, successes and cancelled waits, and measures when
 * it asks for the next load. RecordingApi stands in for the ad adapter and writes down the time of
 * each load, while the game driver moves time forward without real waiting. A test reports a
 * failure to the helper, then uses WaitForLoad to advance until a new entry appears and compares
 * the seconds passed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/Preferences.h"
#include "sdk/ads/AdRequestHelper.h"

namespace TavikSdk::Internal::Controllers {
namespace {

// An adapter that only notes when a load was asked for, in game seconds.
class RecordingApi : public Engine::Component, public Interfaces::IAdsApi {
public:
    // Stamped with realtimeAsDouble, which the time scale does not slow down, so a wait stretched
    // by slow motion shows up as a longer gap.
    std::vector<double> rewardedLoads, interstitialLoads;

    // Neither callback is ever called, and the ready checks below stay false, so whatever the
    // helper hears about an ad comes from the test itself.
    void InitializeAdsSdk(std::function<void()>, std::function<void()>) override {}
    void ShowDebugger() override {}
    void SetHasUserConsent(bool) override {}
    bool IsInGdprDistrict() override { return false; }
    void SetUserId(const std::string&) override {}
    void InitializeBannerAds() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void InitializeInterstitialAds() override {}
    void LoadInterstitial() override { interstitialLoads.push_back(Engine::Time::realtimeAsDouble()); }
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    void StopInterstitialWaitingCoroutine() override {}
    void InitializeRewardedAds() override {}
    void LoadRewarded() override { rewardedLoads.push_back(Engine::Time::realtimeAsDouble()); }
    bool IsRewardedReady() override { return false; }
    void ShowRewarded() override {}
    void StopRewardedWaitingCoroutine() override {}
    bool IsTablet() override { return false; }
    std::string GetAdapterType() override { return "test"; }
};

class AdRequestHelperTest : public ::testing::Test {
protected:
    // The same adapter object is passed for both arguments, as it is both a Component and an
    // IAdsApi.
    void SetUp() override {
        Engine::Preferences::UseInMemory();
        api = Engine::GameObject::Create("Adapter")->AddComponent<RecordingApi>();
        helper = std::make_unique<AdRequestHelper>(api, api);
    }
    // The time scale is global, so the slow-motion test would slow down later tests without this.
    // TearDown also runs when an assertion has failed.
    void TearDown() override { Engine::Time::SetTimeScale(1.0f); }

    // Seconds from now until the next recorded load, advancing at most `limit`.
    double WaitForLoad(std::vector<double>& loads, double limit = 120.0) {
        // Start time and count are taken before advancing, so loads recorded earlier are ignored.
        // If the limit passes without a load the result is -1, which no expected wait comes near.
        const double from = Engine::Time::realtimeAsDouble();
        const size_t before = loads.size();
        driver.AdvanceUntil([&] { return loads.size() > before; }, static_cast<float>(limit));
        return loads.size() > before ? loads.back() - from : -1.0;
    }

    // Declared before the helper, so it already exists when SetUp creates the adapter object and
    // is destroyed after the helper.
    Engine::GameDriver driver;
    RecordingApi* api = nullptr;
    std::unique_ptr<AdRequestHelper> helper;
};

TEST_F(AdRequestHelperTest, WaitsGrowWithFailuresInARowUpToAMinute) {
    // The values follow 5 + 2^(n + 1) seconds for n failures, capped at 60: one failure gives 5 +
    // 4 = 9, four give 5 + 32 = 37, and five would give 69, so the cap applies from there on.
    const float expected[] = {9.0f, 13.0f, 21.0f, 37.0f, 60.0f, 60.0f, 60.0f};
    for (int failures = 1; failures <= 7; ++failures)
        EXPECT_FLOAT_EQ(AdRequestHelper::GetWaitDuration(failures), expected[failures - 1]) << failures;
    // A very long run of failures must stay at the cap, not overflow into a tiny or negative wait.
    EXPECT_FLOAT_EQ(AdRequestHelper::GetWaitDuration(1000), 60.0f);
}

TEST_F(AdRequestHelperTest, ThreeFailuresThenASuccessStartOverAtNineSeconds) {
    for (double wait : {9.0, 13.0, 21.0}) {
        helper->RewardedAdRequestFailed();
        // Each wait runs to its end before the next failure is reported, so the growth comes from
        // the failure count and not from waits piling up.
        EXPECT_NEAR(WaitForLoad(api->rewardedLoads), wait, 0.05);
    }
    helper->RewardedAdRequestSucceeded();
    EXPECT_EQ(helper->RewardedFailCounter(), 0);
    helper->RewardedAdRequestFailed();
    EXPECT_NEAR(WaitForLoad(api->rewardedLoads), 9.0, 0.05);
}

TEST_F(AdRequestHelperTest, AGameRequestCancelsALongWaitAndTheNextFailureWaitsNine) {
    for (int i = 0; i < 4; ++i) helper->RewardedAdRequestFailed();  // the fourth starts a 37 s wait
    EXPECT_EQ(helper->RewardedFailCounter(), 4);
    driver.Advance(5.0f);
    helper->StopRewardedWaitingCoroutine();
    EXPECT_FALSE(helper->IsRewardedWaiting());
    // 32 of the 37 seconds were left, so 60 more would have been enough for the cancelled load to
    // show.
    driver.Advance(60.0f);
    EXPECT_TRUE(api->rewardedLoads.empty());  // the cancelled wait never loads
    helper->RewardedAdRequestFailed();
    // Stopping the wait also starts the count over; otherwise this fifth failure would wait 60
    // seconds.
    EXPECT_NEAR(WaitForLoad(api->rewardedLoads), 9.0, 0.05);
}

TEST_F(AdRequestHelperTest, RepeatedInterstitialFailuresKeepOneLoadChain) {
    // Failures while a wait runs replace it: one load comes, at the newest wait's end, not one per failure.
    helper->InterstitialAdRequestFailed();
    driver.Advance(2.0f);
    helper->InterstitialAdRequestFailed();
    // Measured from the second failure. Had the first wait of 9 seconds survived, its load would
    // have come after 7.
    EXPECT_NEAR(WaitForLoad(api->interstitialLoads), 13.0, 0.05);
    // Long enough for a left-over wait to run out, so a count of one shows that no second chain
    // exists.
    driver.Advance(30.0f);
    EXPECT_EQ(api->interstitialLoads.size(), 1u);
}

TEST_F(AdRequestHelperTest, SlowMotionStretchesTheWait) {
    Engine::Time::SetTimeScale(0.5f);
    helper->InterstitialAdRequestFailed();
    // The wait runs on scaled time: 9 seconds at half speed take 18 on the unscaled clock.
    EXPECT_NEAR(WaitForLoad(api->interstitialLoads), 18.0, 0.05);
}

}  // namespace
}  // namespace TavikSdk::Internal::Controllers
