/*
 * Checks when the two cross-promotion prompts may appear and what ends them. The interstitial is
 * cloned for each showing and counts against a stored limit, while the banner is one object placed
 * in the scene that is shown and hidden. Following either one opens its configured address, which
 * the base fixture records instead of launching. A tap is remembered in preferences, and a tap on
 * the banner blocks the interstitial as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "platform/ui/ClipPlayer.h"
#include "platform/ui/RectTransform.h"
#include "sdk/prompts/CrossPromoBannerUi.h"
#include "sdk/prompts/CrossPromoInterstitialUi.h"
#include "sdk/prompts/PromptScenes.h"
#include "tests/sdk/prompts/PromptsTesting.h"

namespace TavikSdk::Internal::Ui {
namespace {

using Engine::Preferences;

// Instantiated objects carry the (Clone) suffix; the banner's path below has none, because it is
// placed in the scene directly.
constexpr const char* Interstitial = "CrossPromoInterstitialUi(Clone)";
constexpr const char* NoThanks = "CrossPromoInterstitialUi(Clone)/Container/NoThanksButton";
constexpr const char* PlayNow = "CrossPromoInterstitialUi(Clone)/Container/PlayNowButton";
constexpr const char* BannerButton = "CrossPromoBannerUi/Container/Frame";
// Messages are counted by this text, so it has to match the logged wording, odd as it is.
constexpr const char* MissingBanner = "Cross Promo Banner Ui reference could NOT found in scene.";

// The shipped configuration: both on, at most two interstitials.
class CrossPromoTest : public Testing::PromptTest {
protected:
    // Shown, faded in, its buttons grown.
    bool ShowInterstitial(Api::Tavik& tavik) {
        // The dismissal is counted, not flagged, so a callback that ran twice would show.
        const bool shown = tavik.ShowCrossPromoInterstitialUi([this] { ++dismissed; });
        driver.Advance(0.6f);
        return shown;
    }
    int dismissed = 0;
};

TEST_F(CrossPromoTest, TheInterstitialShowsUpToItsLimitAndNoThanksStillCountsAndDismisses) {
    Api::Tavik& tavik = StartedTavik();
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_TRUE(ShowInterstitial(tavik));
        EXPECT_EQ(Count(Interstitial), 1);
        // The count rises when the prompt is shown, before it is known how the player leaves it.
        EXPECT_EQ(CrossPromoInterstitialUi::GetCrossPromoInterstitialShowCount(), showing);
        auto* video = driver.Get<Engine::ClipPlayer>(std::string(Interstitial) + "/Container/VideoFrame/Video");
        ASSERT_NE(video, nullptr);
        EXPECT_TRUE(video->isPlaying());
        EXPECT_NE(video->clip, nullptr);
        ASSERT_TRUE(driver.Tap(NoThanks));
        // On the first showing this is still 0 right after the tap and becomes 1 once the fade has
        // run.
        EXPECT_EQ(dismissed, showing - 1);  // after the fade, not at the tap
        driver.Advance(0.3f);
        EXPECT_EQ(dismissed, showing);
        EXPECT_EQ(Count(Interstitial), 0);
    }
    // A refused showing must not run the callback either, so dismissed stays at 2 below.
    EXPECT_FALSE(ShowInterstitial(tavik));
    EXPECT_EQ(Count(Interstitial), 0);
    EXPECT_EQ(dismissed, 2);
    EXPECT_TRUE(opened.empty());
}

TEST_F(CrossPromoTest, PlayNowOpensTheGameAndEndsTheInterstitialForGood) {
    Api::Tavik& tavik = StartedTavik();
    ASSERT_TRUE(ShowInterstitial(tavik));
    ASSERT_TRUE(driver.Tap(PlayNow));
    driver.Advance(0.3f);
    // Following the game also runs the dismissal callback, so a caller waiting for it continues
    // either way.
    EXPECT_EQ(dismissed, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], tavik.Config().crossPromoInterstitialUrl);
    EXPECT_TRUE(CrossPromoInterstitialUi::IsCrossPromoInterstitialTapped());
    EXPECT_FALSE(ShowInterstitial(tavik));  // one showing left, but it was followed
}

TEST_F(CrossPromoTest, TheBannerLoopsItsClipUnderOneTurningShineAndATapEndsBothForGood) {
    Api::Tavik& tavik = StartedTavik();
    tavik.ShowCrossPromoBannerUi();  // no banner in this scene yet
    tavik.HideCrossPromoBannerUi();
    // One message from showing and one from hiding; neither call needs a banner to exist.
    EXPECT_EQ(Engine::Log::Count(MissingBanner), 2);

    Api::AddCrossPromoBanner();
    tavik.ShowCrossPromoBannerUi();
    tavik.ShowCrossPromoBannerUi();  // twice: still one shine tween
    auto* banner = driver.Get<CrossPromoBannerUi>("CrossPromoBannerUi");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isShown());
    EXPECT_EQ(banner->url, tavik.Config().crossPromoBannerUrl);
    EXPECT_TRUE(banner->videoPlayer->isPlaying());
    driver.Advance(1.0f);
    // -6 degrees every 0.1 s: one turn of -60 degrees per second.
    const glm::quat q = banner->shineImage->transform().localRotation;
    // The angle about z is twice atan2(z, w): a turn of -60 degrees has z = -0.5 and w = 0.866,
    // which gives -60 back. The tolerance stays well below one 6 degree step.
    EXPECT_NEAR(glm::degrees(2.0f * std::atan2(q.z, q.w)), -60.0f, 1.5f);
    EXPECT_EQ(Steps("cross_promo_banner"), (std::vector<std::string>{"shown"}));
    // Kill returns how many tweens it ended, so 1 proves the second call added none. It stops the
    // shine, so the angle has to be measured first.
    EXPECT_EQ(Engine::Tweens::Kill(Engine::Ref<Engine::Object>(&banner->shineImage->transform())), 1);

    ASSERT_TRUE(driver.Tap(BannerButton));
    EXPECT_FALSE(banner->isShown());
    EXPECT_FALSE(banner->shineTween.IsActive());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], tavik.Config().crossPromoBannerUrl);
    EXPECT_EQ(Preferences::GetInt(CrossPromoBannerUi::CrossPromoBannerTappedKey), 1);
    tavik.ShowCrossPromoBannerUi();
    EXPECT_FALSE(banner->isShown());
    // The interstitial has both showings left, yet the banner's tap ends it too.
    EXPECT_FALSE(ShowInterstitial(tavik));
    EXPECT_EQ(Count(Interstitial), 0);
}

TEST_F(CrossPromoTest, ABannerThatIsDisabledHidesItself) {
    Api::Tavik& tavik = StartedTavik();
    Api::AddCrossPromoBanner();
    tavik.ShowCrossPromoBannerUi();
    auto* banner = driver.Get<CrossPromoBannerUi>("CrossPromoBannerUi");
    ASSERT_NE(banner, nullptr);
    // Disabling the component has to stop the shine tween as well as hide the banner.
    banner->SetEnabled(false);
    EXPECT_FALSE(banner->isShown());
    EXPECT_FALSE(banner->shineTween.IsActive());
}

}  // namespace
}  // namespace TavikSdk::Internal::Ui
