#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "sdk/ads/AdCallbacks.h"
#include "sdk/ads/AdsSdkType.h"
#include "sdk/ads/IAdsApi.h"
#include "sdk/core/TavikConfig.h"
#include "sdk/prompts/IGdpr.h"

namespace TavikSdk::Api {
class Tavik;
}  // namespace TavikSdk::Api

namespace TavikSdk::Internal::Adapters {
class TavikAdsAdapterBase;
}  // namespace TavikSdk::Internal::Adapters

namespace TavikSdk::Internal::Managers {

// Runs the banner, the interstitials and the rewarded videos on top of one mediation adapter: settles
// consent with the network (opening the consent dialog when needed), decides whether an interstitial may
// show now, runs the rewarded request with the game's callbacks, counts what was watched for the
// conversion events and reports every view. Network callbacks only set flags; the work runs next frame.
class AdsManager : public Engine::Component, public Api::Interfaces::IGdpr {
public:
    static constexpr float LoadDelay = 0.5f;

    // False when ads cannot run (no adapter, no network data); the reason is logged naming the key.
    bool Initialize(const Api::TavikConfig& config);
    void Update() override;
    void OnDestroy() override;

    // ---- from the facade ----
    bool ShowInterstitialIfNecessary(Models::InterstitialCallback callback);
    bool IsInterstitialLoaded();
    void ShowRewardedVideo(Models::RewardedCallback callback);
    bool IsRewardedVideoLoaded();
    void BlockRewardedWhenReady();
    bool IsTablet();
    std::string GetAdapterType();

    // ---- from the adapter ----
    void OnBannerLoaded();
    void OnBannerAdLoadFailed(const std::string& errorCode);
    void OnBannerAdClicked(const std::string& networkName);
    void OnInterstitialLoadedEvent(Api::Enums::AdsSdkType type);
    void OnInterstitialFailedEvent(const std::string& errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& errorCode);
    void OnInterstitialDismissedEvent();
    void OnRewardedAdLoadedEvent(Api::Enums::AdsSdkType type);
    void OnRewardedAdFailedEvent(const std::string& errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& errorCode);
    void OnRewardedAdDisplayedEvent();
    void OnRewardedAdClickedEvent();
    void OnRewardedAdDismissedEvent();
    void OnRewardedAdReceivedRewardEvent();
    void LoadRewardedAd();
    void LogAdShown(const std::string& adType, const std::string& adUnitId, const std::string& networkName);
    void LogImpressionTracked(const std::string& json);

    // ---- also available ----
    void LoadInterstitial();
    void HideBanner();
    void SetSkipInterstitialOnce(bool skip) { skipInterstitialOnce = skip; }
    void OpenGdprDialog();
    bool IsGdprConsentGranted() const;
    bool IsGdprConsentRefused() const;
    bool IsGdprConsentIgnored() const;
    int GetWatchedInterstitialCount() const;
    int GetWatchedRewardedCount() const;

    // ---- IGdpr ----
    void OnGdprConsentGranted() override;
    void OnGdprConsentRefused() override;

    // ---- for the trace and tests ----
    // Who asked for the next load of a format ("start", "game", "reload"); the retry scheduler's loads
    // find nothing set and read "retry".
    std::string TakeLoadSource(bool rewarded);
    // The source written on a rewarded event: the game's request while one is live.
    std::string RewardedTraceSource() const;
    bool IsPlacementInitialized() const { return isPlacementInitialized; }
    bool IsWaitingForRewarded() const { return showRewardedVideoWhenReady; }
    bool IsSkippingInterstitialOnce() const { return skipInterstitialOnce; }
    Interfaces::IAdsApi* AdsApi() const { return adsApi; }

private:
    void OnGdprSourceReady();
    void OnAdsSdkInitialized();
    bool CanOpenGdprDialog();
    void ShowGdprIfAvailable();
    void SetAdjustIdOnAdsSdk(const std::string& id);
    Engine::Routine WaitAndLoadAds(float delay);
    void StartLoadingAfterDelay();
    void InterstitialDismissed();
    void RewardedVideoCompleted();
    void SendConversionEventsIfNecessary();
    void ShowRewardedNow();
    void RequestLoad(bool rewarded, const char* source);

    Engine::Ref<Api::Tavik> tavik;
    Api::TavikConfig tavikConfig;
    Interfaces::IAdsApi* adsApi = nullptr;  // the adapter on this object; lives as long as it
    Engine::Ref<Adapters::TavikAdsAdapterBase> adapter;
    Models::RewardedCallback rewardedCallback;
    bool rewardedRequestLive = false;  // from the game's request to its video's close (or its block)
    bool rewardedShowing = false;
    Models::InterstitialCallback interstitialCallback;
    bool shouldRequestInterstitial = false;
    bool shouldRequestRewarded = false;
    bool showRewardedVideoWhenReady = false;
    bool isRewarded = false;
    bool isInterstitialDismissed = false;
    bool isPlacementInitialized = false;
    bool skipInterstitialOnce = false;
    bool waitingForConsentAnswer = false;
    bool consentDialogShown = false;
    int adIdSubscription = 0;
    std::string interstitialLoadSource, rewardedLoadSource;
    Engine::RoutineHandle loadRoutine;
};

}  // namespace TavikSdk::Internal::Managers
