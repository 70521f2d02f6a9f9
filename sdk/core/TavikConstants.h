/*
 * Keeps in one place the strings and thresholds that the SDK's code shares: the log tag, the
 * preference keys, and the event, parameter and path names sent to the analytics services.
 * Everything is a compile-time constant, so there is no state and no order of use. The texts
 * matter more than the C++ names: a preference key identifies a value already stored on a device,
 * and an event name identifies data already collected, so changing a text cuts the link to both.
 */
#pragma once

#include <cstdint>

namespace TavikSdk::Internal::Utilities {

// The SDK's fixed names and numbers. Every preference key the SDK writes begins with TavikPrefix.
struct TavikConstants {
    // Ends with a colon and a space, so a message can follow it directly, as in the "{}text" log
    // calls.
    static constexpr const char* TavikTag = "[TAVIK]: ";
    // The keys below spell this prefix out instead of being built from it. Changing it renames
    // none of them, and a new key must be given the prefix by hand.
    static constexpr const char* TavikPrefix = "tavik";
    static constexpr int64_t TimeThresholdForSessions = 1800000;
    // Rewarded2ConvKey carries the same 2 in its text, and neither is derived from the other, so a
    // new threshold calls for a look at that name too.
    static constexpr int RewardedConversionEventThreshold = 2;
    // Interstitial15ConvKey repeats this 15 in its text in the same way.
    static constexpr int InterstitialConversionEventThreshold = 15;

    static constexpr const char* FirstSessionKey = "tavikFirstSessionKey";
    static constexpr const char* TotalShownAdCountKey = "tavikTotalShownAdCount";
    // The double s is part of the stored key: correcting the spelling would orphan the saved
    // value.
    static constexpr const char* LastFocussedTimeKey = "tavikLastFocussedTime";
    static constexpr const char* TavikPrintsOnKey = "tavikPrintsOn";
    static constexpr const char* TavikFirstInstallVersionKey = "tavikFirstInstallVersion";
    static constexpr const char* IsInitialGameStartSentKey = "tavikIsInitialGameStartSent";
    static constexpr const char* GameInstallTimeStampKey = "tavikGameInstallTimeStamp";
    static constexpr const char* GameLoadingStartTimeStampKey = "tavikGameLoadingStartTimeStamp";
    static constexpr const char* LevelStartTimestampKey = "tavikLevelStartTimestamp";
    static constexpr const char* GdprStatusKey = "tavikGdprStatus";
    static constexpr const char* InterstitialLastShownTimeStampKey = "tavikInterstitialLastShownTimeStamp";
    static constexpr const char* ReviewUiRatedKey = "tavikReviewUiRated";
    static constexpr const char* ReviewUiViewCountKey = "tavikReviewUiViewCount";
    static constexpr const char* TavikLogAttShownKey = "tavikLogAttShown";
    static constexpr const char* UuidKey = "tavikUuid";
    static constexpr const char* RewardedCountKey = "tavikRewardedCount";
    static constexpr const char* InterstitialCountKey = "tavikInterstitialCount";
    static constexpr const char* BothIntAndRewConvEventSentKey = "tavikBothIntAndRewConvEventSent";
    static constexpr const char* IntConvEventSentKey = "tavikIntConvEventSent";
    static constexpr const char* RewConvEventSentKey = "tavikRewConvEventSent";
    static constexpr const char* FeedbackStatusKey = "tavikFeedbackStatus";
    static constexpr const char* PlayTimeKey = "tavikPlayTime";
    // The text does not follow the constant's name, so look for tavikPassedThreshold when
    // inspecting stored preferences.
    static constexpr const char* PlayTimeThresholdKey = "tavikPassedThreshold";

    // Firebase event and parameter names.
    static constexpr const char* GameStartKey = "GameStart";
    // The word order differs between the constant and its text, and GaGameInitialStartPath uses
    // the other order again; the two services therefore show different names.
    static constexpr const char* GameInitialStartKey = "InitialGameStart";
    static constexpr const char* TotalPlayTimeKey = "TotalPlayTime";
    static constexpr const char* LevelStartKey = "LevelStart";
    static constexpr const char* LevelCompleteKey = "LevelComplete";
    static constexpr const char* LevelTimeKey = "LevelTime";
    static constexpr const char* AdShownKey = "AdShown";
    static constexpr const char* ImpressionTrackedKey = "ImpressionTracked";
    static constexpr const char* AdViewRewardedKey = "AdViewRewarded";
    static constexpr const char* AdViewInterstitialKey = "AdViewInterstitial";
    static constexpr const char* UserIdKey = "UserId";
    static constexpr const char* InventoryKey = "Inventory";
    static constexpr const char* ShownKey = "Shown";
    static constexpr const char* AcceptedKey = "Accepted";
    static constexpr const char* RejectedKey = "Rejected";
    static constexpr const char* Interstitial15ConvKey = "Interstitial15Conv";
    static constexpr const char* Rewarded2ConvKey = "Rewarded2Conv";
    static constexpr const char* BothIntAndRewConvKey = "BothIntAndRewConv";
    static constexpr const char* FirebaseAttKey = "ATTDialog";
    static constexpr const char* FirebaseAttTypeKey = "attType";
    static constexpr const char* IdfvKey = "idfv";

    // GameAnalytics paths.
    static constexpr const char* GaGameInitialStartPath = "Game:GameInitialStart";
    static constexpr const char* GaGameStartPath = "Game:GameStart";
    static constexpr const char* GaGameLoadTimePath = "Game:GameLoadTime";
    static constexpr const char* GaTotalPlayTimePath = "Game:TotalPlayTime";
    static constexpr const char* GaUserIdPath = "Game:UserId:";
    // Has no closing colon, unlike GaUserIdPath, so whatever is appended joins the last part:
    // adding 7 gives LevelTime:Level7.
    static constexpr const char* GaLevelTimePath = "LevelTime:Level";
    static constexpr const char* GaAdShownPath = "AdView:";
    static constexpr const char* GaConsentStatus = "ConsentStatus";
    static constexpr const char* GaGdprShownBeforePlaying = "GdprShownBeforePlaying";
    static constexpr const char* GaReviewRate = "ReviewRate";
    // Tavik::LogAtt writes this prefix as its own literal, so a change here does not reach the
    // event it sends.
    static constexpr const char* GaAtt = "ATTDialog:";
    static constexpr const char* GaRewardedSourcePath = "RewardedSource:";
    static constexpr const char* GaCrossPromoClicked = "CrossPromoClicked:";
    // Capitalised, while BannerKey below is lower case. The two are not interchangeable where
    // texts are compared exactly.
    static constexpr const char* GaBannerKey = "Banner";
    static constexpr const char* GaInterstitialKey = "Interstitial";

    // Ad types and network names.
    static constexpr const char* BannerKey = "banner";
    static constexpr const char* InterstitialKey = "interstitial";
    static constexpr const char* RewardedKey = "rewarded";
    // The facade's ad-view operations add this parameter through their own "mediation" literal, so
    // both must change together.
    static constexpr const char* MediationParameterKey = "mediation";
    static constexpr const char* MaxKey = "max";
    static constexpr const char* MoPubKey = "mopub";
    static constexpr const char* MoPubMarketplaceKey = "mopub_marketplace";
    static constexpr const char* MoPubBiddingKey = "mopub_bidding";
    static constexpr const char* CustomNativeKey = "custom_native";
    static constexpr const char* MarketplaceKey = "marketplace";

    static constexpr const char* DefineMoPub = "TAVIK_MOPUB";
    static constexpr const char* DefineTavikMax = "TAVIK_MAX";
};

}  // namespace TavikSdk::Internal::Utilities
