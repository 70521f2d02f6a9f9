#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/LocalMediationNetwork.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "sdk/core/GdprStatus.h"
#include "sdk/core/StartupScenes.h"
#include "sdk/core/TavikUtilities.h"
#include "tests/game/levelend/LevelEndFixture.h"

namespace {

using Network = Engine::Services::LocalMediationNetwork;
using namespace LevelEndTesting;

Engine::Services::AdNetworkSettings QuickNetwork(const char* region = "none") {
    auto loaded = Engine::Services::AdNetworkSettings::Load();
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    Engine::Services::AdNetworkSettings s = loaded.value();
    s.banner = s.interstitial = s.rewarded = {1.0f, 0.5f};
    s.displayFailure = 0.0f;
    s.region = region;
    return s;
}

// The game scene with the local ad network, as the program runs it.
class AdsFlowTest : public LevelEndTest {
protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        network = &Network::Install(QuickNetwork(), 7);
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        LevelEndTest::TearDown();
    }
    // Watches the video that is about to show to its end and closes it.
    void WatchVideo() {
        ASSERT_TRUE(driver.AdvanceUntil([&] { return network->IsShowingFullscreen(); }, 10.0f));
        ASSERT_TRUE(driver.AdvanceUntil([&] { return network->IsRewardGranted(); }, 20.0f));
        const Engine::TapResult closed = driver.Tap(Network::CloseButtonPath);
        ASSERT_TRUE(closed || closed.blockedBy == "destroyed") << closed.blockedBy;
        driver.Advance(0.2f);
    }

    Network* network = nullptr;
};

TEST_F(AdsFlowTest, AWonLevelWithTheMultiplierVideoWatchedPaysTheRewardTimesItsSlotOnce) {
    StartLevelWithGems(0);
    driver.Advance(2.0f);  // the videos load behind the menu
    EndLevel(true);  // 100 + 25 booked
    RunCountUp();
    ASSERT_TRUE(driver.AdvanceUntil([&] { return Pressable(ClaimButton); }, 2.0f));
    ASSERT_TRUE(driver.Tap(ClaimButton));
    WatchVideo();
    const int paid = Record().gemCount;
    EXPECT_TRUE(paid == 250 || paid == 375 || paid == 500) << paid;
    // A second completion, or a second press, never multiplies the multiplied amount.
    TapTiming().TapTimingRewardedCompleted(TavikSdk::Api::Enums::RewardedSource::LevelEndMultiplier);
    TapTiming().RewardedButtonClicked();
    driver.Advance(20.0f);
    EXPECT_FALSE(network->IsShowingFullscreen());
    EXPECT_EQ(Record().gemCount, paid);
}

TEST_F(AdsFlowTest, ARevengeRoundIsStartedByAWatchedVideo) {
    ASSERT_TRUE(TavikSdk::Api::AbTesting::TavikRemoteParameters::StoreOverrideForQa(
                    TavikSdk::Api::AbTesting::TavikRemoteParameters::RevengeExp, "B")
                    .ok());
    StartLevelWithGems(0);
    driver.Advance(2.0f);
    EndLevel(false);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return Pressable(RevengeButton); }, 3.0f));
    ASSERT_TRUE(driver.Tap(RevengeButton));
    WatchVideo();
    ASSERT_TRUE(driver.AdvanceUntil([&] { return Game()->isCurrentlyInRevenge; }, 5.0f));
    EXPECT_EQ(Levels()->GetLevelId(), 1);
}

TEST_F(AdsFlowTest, ClosingTheVideoEarlyLeavesTheOfferAndPaysNothing) {
    StartLevelWithGems(0);
    driver.Advance(2.0f);
    EndLevel(true);
    RunCountUp();
    ASSERT_TRUE(driver.AdvanceUntil([&] { return Pressable(ClaimButton); }, 2.0f));
    ASSERT_TRUE(driver.Tap(ClaimButton));
    ASSERT_TRUE(driver.AdvanceUntil([&] { return network->IsShowingFullscreen(); }, 5.0f));
    ASSERT_TRUE(driver.Tap(Network::CloseButtonPath));
    const Engine::TapResult closed = driver.Tap(Network::ConfirmClosePath);
    ASSERT_TRUE(closed || closed.blockedBy == "destroyed");
    driver.Advance(1.0f);
    EXPECT_EQ(Record().gemCount, 125);
    EXPECT_TRUE(Pressable(DeclineButton));
}

// The program's start: splash, loading bar, then the game scene behind them.
class StartUpTest : public FlowTesting::GameSceneTest {};

// The frame whose tweens fill the loading bar draws it full and builds the game scene at its end: no frame
// ends with the bar full and the loading scene still up.
TEST_F(StartUpTest, SplashThenLoadingThenTheMenuWithTheLoadTimeReported) {
    ASSERT_NE(TavikSdk::Api::CreateTavikObject(), nullptr);
    Core::Content::RegisterGameScenes(driver.world());
    TavikSdk::Api::RegisterStartupScenes(driver.world());
    driver.world().LoadSceneNow(driver.world().SceneIndex(TavikSdk::Api::SplashSceneName));
    driver.Advance(1.9f);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), TavikSdk::Api::SplashSceneName);
    driver.Advance(0.2f);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), TavikSdk::Api::LoadingSceneName);
    driver.Advance(1.8f);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), TavikSdk::Api::LoadingSceneName);
    float fillBefore = 0.0f;  // the bar as the frame that built the game scene found it
    for (int frame = 0; frame < 30 && !Game(); ++frame) {
        const auto* bar = driver.Get<Engine::Image>("LoadingCanvas/Track/Bar");
        ASSERT_NE(bar, nullptr);
        fillBefore = bar->fillAmount();
        driver.Frame();
    }
    ASSERT_NE(Game(), nullptr);
    EXPECT_LT(fillBefore, 1.0f);
    driver.Advance(1.0f);
    EXPECT_TRUE(Engine::Log::Contains("[TAVIK]: Game load time: 2."));
    EXPECT_GT(MainMenu()->alpha, 0.9f);
}

TEST_F(AdsFlowTest, TheConsentDialogOpensOnTheFirstRunInAConsentRegion) {
    Engine::Destroy(&network->gameObject());
    driver.Frame();
    network = &Network::Install(QuickNetwork("consent"), 7);
    StartGame();
    driver.Advance(1.0f);
    ASSERT_TRUE(driver.Find("GdprUi"));
    driver.Advance(5.0f);
    EXPECT_FALSE(network->IsBannerVisible());  // nothing loads before the answer
    ASSERT_TRUE(driver.Tap("GdprUi/VerticalPanel/Panel/AcceptButton"));  // the box left empty
    EXPECT_EQ(TavikSdk::Internal::Utilities::TavikUtilities::GetGdprStatus(),
              TavikSdk::Api::Enums::GdprStatus::ConsentRefused);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return network->IsBannerVisible(); }, 3.0f));
}

}  // namespace
