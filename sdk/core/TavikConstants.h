#pragma once

#include <cstdint>

namespace TavikSdk::Internal::Utilities {

// The SDK's fixed names and numbers. Every preference key the SDK writes begins with TavikPrefix.
struct TavikConstants {
    static constexpr const char* TavikTag = "[TAVIK]: ";
    static constexpr const char* TavikPrefix = "tavik";
    static constexpr int64_t TimeThresholdForSessions = 1800000;
    static constexpr int RewardedConversionEventThreshold = 2;
    static constexpr int InterstitialConversionEventThreshold = 15;

    static constexpr const char* FirstSessionKey = "tavikFirstSessionKey";
    static constexpr const char* TotalShownAdCountKey = "tavikTotalShownAdCount";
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
};

}  // namespace TavikSdk::Internal::Utilities
