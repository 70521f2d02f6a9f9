#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "sdk/analytics/IAdIdTaken.h"
#include "sdk/core/AnalyticsParameter.h"
#include "sdk/core/IFacebookLogin.h"
#include "sdk/core/IGameManager.h"
#include "sdk/core/ReviewUiType.h"
#include "sdk/core/RewardedSource.h"
#include "sdk/core/TavikConfig.h"
#include "sdk/core/TavikEventPublisher.h"
#include "sdk/online/FacebookUserData.h"
#include "sdk/prompts/IAppTrackingTransparency.h"
#include "sdk/prompts/IGdpr.h"

namespace TavikSdk::Internal::Managers {
class AdjustManager;
class AdsManager;
class PlaytimeManager;
class FacebookManager;
class FirebaseManager;
class GameAnalyticsManager;
class HttpManager;
class RemoteConfigManager;
}  // namespace TavikSdk::Internal::Managers

namespace TavikSdk::Api {

class BrandingOnRecordUi;
class ScreenRecordingController;

// The one entry point of the SDK: a component on the root of the SDK object, which survives every scene
// load. A second copy destroys its own object at once; the first keeps its state.
//
// Services are started from the configuration, in a fixed order: GameAnalytics, Facebook, Adjust, Firebase
// with remote configuration and the HTTP manager, then the play-time tracker; the ads manager starts with
// the game (GameStarted). Each logging operation below is the one place its event kind is routed
// (TavikOnline.cpp), asking each service's sending switch.
//
// Configuration errors (a missing or unreadable "Tavik/TavikConfig", the object not at the root of its
// hierarchy) throw TavikConfigurationError, from Awake and Start respectively.
class Tavik : public Engine::Component, public Internal::Interfaces::IAdIdTaken {
public:
    static constexpr const char* TavikVersion = "2.2";

    // The live facade; null before it exists and after it is destroyed.
    static Tavik* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // ---- start and level life cycle ----
    // The facade keeps a weak handle to the component that implements gameManagerApi: once that component
    // is destroyed, IsDebug and IsGdprCanBeOpened answer false again. An implementer that is not an
    // Engine::Object is refused with an error line (nothing could tell the facade when it dies).
    void GameStarted(Interfaces::IGameManager* gameManagerApi);
    void LogLevelStarted(int levelId);
    void LogLevelCompleted(int levelId, int success, int score);
    void LogCustomGameAnalyticsEvent(const std::string& eventName);
    void LogCustomGameAnalyticsEvent(const std::string& eventName, int value);
    void LogCustomGameAnalyticsEvent(const std::string& eventName, float value);
    void LogCustomFirebaseEvent(const std::string& eventName,
                                const std::vector<Models::AnalyticsParameter>& parameters = {});
    void LogCustomAdjustEvent(const std::string& eventName);
    void LogCustomAdjustEvent(const std::string& eventName,
                              const std::map<std::string, std::string>& parameters);
    void LogTutorialStarted();
    void LogTutorialCompleted(int levelId);
    void OnGameInterrupted();
    void ResetInterruptionStatus();

    // ---- interstitial and rewarded advertisements; every callback may be empty ----
    // True only when an interstitial is showing now; otherwise interstitialDismissedAction never runs.
    bool ShowInterstitialIfNecessary(std::function<void()> interstitialDismissedAction,
                                     const std::vector<Models::AnalyticsParameter>& extraParameters = {});
    bool IsInterstitialReady();
    void ShowRewardedVideo(Enums::RewardedSource rewardedSource, std::function<void()> closedCallbackAction,
                           std::function<void(Enums::RewardedSource)> rewardedCompletedAction,
                           std::function<void(bool)> loadingIndicatorAction, bool skipInterstitial,
                           const std::vector<Models::AnalyticsParameter>& extraParameters = {});
    bool IsRewardedReady();
    void BlockRewardedWhenReady();
    bool ShouldShowBanner() const;
    bool IsTablet();

    // ---- prompts and online services ----
    void OpenReviewUi(Enums::ReviewUiType type);
    void ShowToast(const std::string& message, float duration);
    void ShowNoInternetToast();
    void SendFeedbackText(const std::string& text);
    // Valid only while Facebook is enabled in the configuration.
    bool IsFacebookLoggedIn();
    Models::FacebookUserData GetFacebookUserData();
    void LoginFacebook(Interfaces::IFacebookLogin* listener);
    void OpenGdprConsentUi(Interfaces::IGdpr* gdprApi);
    // False when the platform has no tracking-permission dialog (every platform but iOS).
    bool OpenAppTrackingTransparencyUi(Interfaces::IAppTrackingTransparency* listener, bool customBackground);
    void ShowCrossPromoBannerUi();
    void HideCrossPromoBannerUi();
    bool ShowCrossPromoInterstitialUi(std::function<void()> dismissAction);

    // ---- screen recording ----
    // The callback runs at once with false: this platform cannot detect recording.
    void IsScreenRecording(const std::function<void(bool)>& callback);
    void ShowBrandingOnRecordUi();
    void HideBrandingOnRecordUi();

    // ---- install and user information ----
    bool IsInitialLaunch() const;
    bool IsVersionInstalledBefore(const std::string& version) const;
    int GetVersionAsInteger(const std::string& version) const;
    int GetFirstInstallVersion() const;
    bool IsBaseUserForAppVersion(const std::string& version) const;
    bool IsBaseUserForAppVersion(int version) const;
    std::string GetUserId() const;
    bool IsDebug() const;
    bool IsGdprCanBeOpened() const;
    std::string GetIdfv() const;
    std::string GetIdfa() const;

    // ---- loading-scene support ----
    void SaveGameLoadingStartTimestamp();
    float GetLoadingWaitDuration() const;
    std::string GetNextSceneName() const;
    bool IsTavikReady() const;

    // The publisher of advertising events on the same object.
    TavikEventPublisher* EventPublisher() const;
    void SetEventPublisher(TavikEventPublisher* publisher);

    // ---- used inside the SDK ----
    // The configuration as loaded, with the services this build lacks switched off.
    const TavikConfig& Config() const { return config; }
    Internal::Managers::AdsManager* AdsManagerComponent() const;
    Internal::Managers::PlaytimeManager* PlaytimeManagerComponent() const;

    // Analytics entry points of the ads manager and the dialogs.
    void LogAdsAdapterType(const std::string& type);
    void LogAdShown(const std::string& adType, const std::string& network, const std::string& adUnitId,
                    const std::string& adsAdapterType);
    void LogImpressionTracked(const std::string& json);
    void LogAdViewRewarded(const std::vector<Models::AnalyticsParameter>& parameters);
    void LogAdViewInterstitial(const std::vector<Models::AnalyticsParameter>& parameters);
    void LogRewardedSource(Enums::RewardedSource source);
    void LogGdprConsentStatus(int value);
    void LogGdprShownBeforePlaying(int value);
    void LogReviewRate(int rate);
    void LogAtt(const std::string& status);
    void LogCrossPromoClicked(const std::string& type);
    void LogUserId(const std::string& id);
    void LogTotalPlayTime(int threshold);
    // IAdIdTaken: the Adjust manager reports the device id.
    void AdIdTaken(const std::string& adId) override;
    std::string GetAdjustInstanceName() const;
    void SetFacebookAdvertiserFlag() {}
    void LogIdfv() {}
    void LogSavedAttEvents() {}

    // First-session bookkeeping (an iOS build's; elsewhere both do nothing).
    static int GetConversionValue(int adCount);
    void UpdateAdjustConversionValueIfNecessary();
    void CheckFirstSessionAndUpdateTime();
    void FindCrossPromoBannerUiReference();
    void FindBrandingOnRecordUiReference();
    bool IsGameInterruptedDuringLevel() const { return gameInterruptedDuringLevel; }
    bool IsGaReady() const;
    bool IsFacebookReady() const;
    bool IsAdjustReady() const;
    bool IsFirebaseReady() const;
    bool IsLogsAvailable() const;
    bool IsGaLogsOn() const;
    bool IsFacebookLogsOn() const;
    bool IsFirebaseLogsOn() const;
    bool IsAdjustLogsOn() const;
    bool IsAdsOn() const;
    // A diagonal above 6.5 inches and a side ratio, in whole numbers, below 2.
    static bool IsTabletCalculateManually();

    Internal::Managers::FirebaseManager* GetFirebaseManager() const;

    // ---- prompts: review, toasts, tracking permission, cross-promotion (TavikPrompts.cpp) ----
    // Templates of the dialogs made per use; an empty one means the SDK's own.
    Engine::Template reviewUiPrefab;
    Engine::Template toastUiPrefab;
    Engine::Template appTrackingTransparencyUiPrefab;
    Engine::Template crossPromoInterstitialUiPrefab;

private:
    void Initialize();
    void StartPlaytimeManager();
    void StartAdsManager();
    void LogAbTestingVariants();
    void LogInitialGameStart();
    void LogGameStart();
    void LogLevelPlayTime(int levelId, float seconds);
    Interfaces::IGameManager* GameManagerApi() const;
    // Analytics, remote configuration, Facebook and the HTTP manager, in their start order.
    void StartOnlineServices();

    TavikConfig config;
    Engine::Ref<TavikEventPublisher> eventPublisher;
    Engine::Ref<ScreenRecordingController> screenRecordingController;
    Engine::Ref<Internal::Managers::AdsManager> adsManager;
    Engine::Ref<Internal::Managers::PlaytimeManager> playtimeManager;
    Engine::Ref<BrandingOnRecordUi> brandingOnRecordUi;
    // Readiness latches: once a service was found ready it is not asked again.
    mutable bool gaInitialized = false;
    mutable bool facebookInitialized = false;
    mutable bool adjustInitialized = false;
    mutable bool firebaseInitialized = false;
    // The object implementing the game's IGameManager; a weak handle, null once it is destroyed.
    Engine::Ref<Engine::Object> gameManagerObject;
    bool isInitialized = false;
    bool gameInterruptedDuringLevel = false;
    // A second copy: it destroys its object and must not start.
    bool isDuplicate = false;

    // ---- analytics, remote configuration and online services: children of the SDK object ----
    Engine::Ref<Internal::Managers::GameAnalyticsManager> gameAnalyticsManager;
    Engine::Ref<Internal::Managers::FacebookManager> facebookManager;
    Engine::Ref<Internal::Managers::AdjustManager> adjustManager;
    Engine::Ref<Internal::Managers::FirebaseManager> firebaseManager;
    Engine::Ref<Internal::Managers::RemoteConfigManager> remoteConfigManager;
    Engine::Ref<Internal::Managers::HttpManager> httpManager;

    // The scene's cross-promotion banner (a TavikSdk::Internal::Ui::CrossPromoBannerUi), found on first use.
    Engine::Ref<Engine::Component> crossPromoBannerUi;
};

}  // namespace TavikSdk::Api
