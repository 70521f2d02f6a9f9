#include "sdk/core/Tavik.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/app/Screenshot.h"
#include "platform/core/World.h"
#include "platform/data/Resources.h"
#include "platform/net/Reachability.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/ScreenRecording.h"
#include "sdk/ads/TavikAdsAdapterBase.h"
#include "sdk/ads/TavikMaxAdapter.h"
#include "sdk/core/PixelDpConverter.h"
#include "sdk/core/PlaytimeManager.h"
#include "sdk/core/TavikToast.h"
#include "sdk/prompts/GdprUi.h"
#include "sdk/core/TavikConfigurationError.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikExtensions.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Api {
namespace {

using Engine::Log;
using Internal::Utilities::PixelDpConverter;
using Internal::Utilities::TavikConstants;
using Internal::Utilities::TavikUtilities;

constexpr const char* Tag = TavikConstants::TavikTag;

Engine::Ref<Tavik>& LiveInstance() {
    static Engine::Ref<Tavik> instance;
    return instance;
}

void LogAdsDisabled() {
    Log::Info("{}Ads are disabled.", Tag);
}

[[noreturn]] void RaiseConfigurationError(const std::string& message) {
    Log::Error("{}{}", Tag, message);
    throw TavikConfigurationError(message);
}

void LogMissingFromBuild(const char* operation, const char* what) {
    Log::Warning("{}{} does nothing: this build has no {}.", Tag, operation, what);
}

}  // namespace

Tavik* Tavik::Instance() {
    return LiveInstance().Get();
}

// ---- life cycle ----

void Tavik::Awake() {
    if (Tavik* live = Instance(); live && live != this) {
        isDuplicate = true;
        Engine::Destroy(&gameObject());
        return;
    }
    LiveInstance() = this;
    // Only a root can survive scene loads; a nested facade fails its start instead.
    if (!transform().parent()) Engine::DontDestroyOnLoad(&gameObject());

    auto loaded = TavikUtilities::LoadTavikConfig();
    if (!loaded) {
        // Nothing starts, and a later copy may try again.
        LiveInstance().Reset();
        RaiseConfigurationError(loaded.error());
    }
    config = std::move(loaded).value();
    SwitchOffServicesMissingFromBuild();
    // An adapter type the build does not know switches ads off; the game plays on without them.
    if (config.enableAds && !config.adsProblems.empty()) {
        for (const std::string& problem : config.adsProblems) Log::Error("{}{}; ads stay off", Tag, problem);
        config.enableAds = false;
    }
}

void Tavik::Start() {
    if (isDuplicate) return;
    Initialize();
}

void Tavik::OnDestroy() {
    if (LiveInstance().Get() == this) LiveInstance().Reset();
}

void Tavik::OnApplicationPause(bool paused) {
    if (paused) gameInterruptedDuringLevel = true;
}

void Tavik::OnApplicationFocus(bool focused) {
    if (focused) CheckFirstSessionAndUpdateTime();
}

void Tavik::Initialize() {
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    if (transform().parent()) RaiseConfigurationError("TavikLogger prefab HAS to be at the ROOT level!");
    eventPublisher = GetComponent<TavikEventPublisher>();
    screenRecordingController = GetComponent<ScreenRecordingController>();
    if (!screenRecordingController) screenRecordingController = gameObject().AddComponent<ScreenRecordingController>();
    TavikUtilities::SetPrintsOn(config.isPrintsOn);
    TavikUtilities::SaveFirstInstallVersionIfNecessary();
    // The services start here, in order: GameAnalytics, Facebook, Adjust, Firebase with remote
    // configuration (not in this build yet), then the play-time tracker and the HTTP manager.
    StartPlaytimeManager();
    isInitialized = true;
}

namespace {

// The manager component among the facade's children, or a new child holding one.
template <typename T>
T* FindOrCreateChild(Engine::Transform& parent, const char* name) {
    for (Engine::Transform* child : parent.children())
        if (T* found = child->gameObject().GetComponent<T>()) {
            child->gameObject().SetActive(true);
            return found;
        }
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    return object->AddComponent<T>();
}

}  // namespace

void Tavik::StartPlaytimeManager() {
    playtimeManager = FindOrCreateChild<Internal::Managers::PlaytimeManager>(transform(), "PlaytimeManager");
}

void Tavik::StartAdsManager() {
    if (!config.enableAds || adsManager) return;
    Log::Info("{}Initializing AdsManager", Tag);
    auto* manager = FindOrCreateChild<Internal::Managers::AdsManager>(transform(), "AdsManager");
    // The adapter sits beside the manager; which class, the first network entry's type says.
    if (!manager->GetComponent<Internal::Adapters::TavikAdsAdapterBase>()) {
        const bool mopub = !config.adsSdks.empty() && config.adsSdks.front().type == Enums::AdsSdkType::MoPub;
        if (mopub)
            manager->gameObject().AddComponent<Internal::Adapters::TavikMoPubAdapter>();
        else
            manager->gameObject().AddComponent<Internal::Adapters::TavikMaxAdapter>();
    }
    adsManager = manager;
    if (!manager->Initialize(config)) {
        Engine::Destroy(&manager->gameObject());
        adsManager = nullptr;
        config.enableAds = false;
    }
}

void Tavik::SwitchOffServicesMissingFromBuild() {
    struct Service {
        const char* name;
        bool* enabled;
    };
    const Service services[] = {
        {"GameAnalytics", &config.enableGameAnalytics},
        {"Facebook", &config.enableFacebook},
        {"Adjust", &config.enableAdjust},
        {"Firebase", &config.enableFirebase},
        {"RemoteConfig", &config.enableRemoteConfig},
    };
    for (const Service& service : services) {
        if (!*service.enabled) continue;
        Log::Error("{}{} is enabled in TavikConfig, but this build has no {} service; it stays off.", Tag,
                   service.name, service.name);
        *service.enabled = false;
    }
}

// ---- start and level life cycle ----

void Tavik::GameStarted(Interfaces::IGameManager* gameManagerApi) {
    auto* object = dynamic_cast<Engine::Object*>(gameManagerApi);
    if (gameManagerApi && !object)
        Log::Error("{}GameStarted: the game manager is not a scene object, so it is not kept.", Tag);
    gameManagerObject = object;
    StartAdsManager();
    if (IsAdjustLogsOn() && !GetUserId().empty()) LogUserId(GetUserId());
    LogAbTestingVariants();
    LogInitialGameStart();
    LogGameStart();
    TavikUtilities::SaveGameInstallTimeStamp();
    TavikUtilities::SaveVersion();
    CheckFirstSessionAndUpdateTime();
}

// ---- event routing: one operation per event kind ----

void Tavik::RouteGaDesign(const std::string& /*path*/, std::optional<float> /*value*/) {
    if (!IsGaLogsOn()) return;
}

void Tavik::RouteGaProgression(const std::string& /*status*/, const std::string& /*level*/,
                               std::optional<int> /*score*/) {
    if (!IsGaLogsOn()) return;
}

void Tavik::RouteFirebase(const std::string& /*name*/, const std::vector<Models::AnalyticsParameter>& /*params*/) {
    if (!IsFirebaseLogsOn()) return;
}

void Tavik::RouteFirebaseUserProperty(const std::string& /*name*/, const std::string& /*value*/) {
    if (!IsFirebaseLogsOn()) return;
}

void Tavik::RouteAdjust(const std::string& eventName, const std::map<std::string, std::string>& /*parameters*/) {
    if (!IsAdjustLogsOn()) return;
    if (TavikUtilities::GetAdjustEventToken(config, eventName).empty()) return;  // no token: not an Adjust event
}

void Tavik::LogAbTestingVariants() {
    if (!config.enableRemoteConfig || !IsFirebaseLogsOn()) return;
    RouteFirebaseUserProperty("group", "");
}

void Tavik::LogInitialGameStart() {
    if (TavikUtilities::IsInitialGameStartSent()) return;
    // Marked before sending: an install that started with every service off never sends it later.
    TavikUtilities::SetInitialGameStartSent();
    const int online = TavikUtilities::IsInternetAvailable() ? 1 : 0;
    RouteGaDesign(TavikConstants::GaGameInitialStartPath, static_cast<float>(online));
    RouteFirebase(TavikConstants::GameInitialStartKey, {{"online", online}});
}

void Tavik::LogGameStart() {
    Log::Info("{}LogGameStart()", Tag);
    const int online = TavikUtilities::IsInternetAvailable() ? 1 : 0;
    const float loadTime = TavikUtilities::GetGameLoadTimeInSeconds();
    Log::Info("{}Game load time: {:.2f} s", Tag, loadTime);
    RouteGaDesign(TavikConstants::GaGameStartPath, static_cast<float>(online));
    RouteGaDesign(TavikConstants::GaGameLoadTimePath, loadTime);
    RouteFirebase(TavikConstants::GameStartKey, {{"online", online}, {"loadTime", loadTime}});
    RouteFirebase("app_open", {});
    RouteAdjust(TavikConstants::GameStartKey, {});
}

void Tavik::LogLevelStarted(int levelId) {
    gameInterruptedDuringLevel = false;
    TavikUtilities::SaveLevelStartTimestamp();
    RouteGaProgression("Start", "Level" + std::to_string(levelId), std::nullopt);
    RouteFirebase("level_start", {{"level_name", "Level" + std::to_string(levelId)}});
}

void Tavik::LogLevelCompleted(int levelId, int success, int score) {
    RouteGaProgression(success == 1 ? "Complete" : "Fail", "Level" + std::to_string(levelId), score);
    RouteFirebase("level_end", {{"level_name", "Level" + std::to_string(levelId)}, {"success", success}});
    // Only a won level played in one go has a meaningful duration.
    if (success == 1 && !gameInterruptedDuringLevel)
        LogLevelPlayTime(levelId, TavikUtilities::GetLevelTimeInSeconds());
    if (playtimeManager) {
        // Stored here as well: a process killed later keeps the time played so far.
        playtimeManager->StorePlayTime();
        playtimeManager->LogTotalPlayTimeIfNecessary();
    }
}

void Tavik::LogLevelPlayTime(int levelId, float seconds) {
    RouteGaDesign(TavikConstants::GaLevelTimePath + std::to_string(levelId), seconds);
    RouteFirebase(TavikConstants::LevelTimeKey, {{"levelId", levelId}, {"playTime", seconds}});
}

void Tavik::LogTotalPlayTime(int threshold) {
    Engine::Trace::Write({{"event", "play_time"}, {"threshold", threshold}, {"t", Engine::Trace::NowMs()}});
    RouteGaDesign(TavikConstants::GaTotalPlayTimePath, static_cast<float>(threshold));
    RouteFirebase(TavikConstants::TotalPlayTimeKey, {{"playTime", threshold}});
}

void Tavik::LogUserId(const std::string& id) {
    RouteFirebaseUserProperty("user_id", id);
}

void Tavik::AdIdTaken(const std::string& adId) {
    LogUserId(adId);
}

std::string Tavik::GetAdjustInstanceName() const {
    return "Adjust";
}

void Tavik::LogTutorialStarted() {
    RouteFirebase("tutorial_begin", {});
}

void Tavik::LogTutorialCompleted(int levelId) {
    RouteFirebase("tutorial_complete", {{"levelId", levelId}});
}

void Tavik::LogAdsAdapterType(const std::string& type) {
    RouteFirebaseUserProperty(TavikConstants::MediationParameterKey, type);
}

void Tavik::LogAdShown(const std::string& adType, const std::string& network, const std::string& adUnitId,
                       const std::string& adsAdapterType) {
    UpdateAdjustConversionValueIfNecessary();
    RouteFirebase(TavikConstants::AdShownKey,
                  {{"type", adType}, {"network", network}, {"adUnitId", adUnitId}, {"mediation", adsAdapterType}});
}

void Tavik::LogImpressionTracked(const std::string& json) {
    RouteFirebase(TavikConstants::ImpressionTrackedKey, {{"json", json}});
}

void Tavik::LogAdViewRewarded(const std::vector<Models::AnalyticsParameter>& parameters) {
    auto withMediation = parameters;
    withMediation.emplace_back(TavikConstants::MediationParameterKey,
                               adsManager ? adsManager->GetAdapterType() : std::string());
    RouteFirebase(TavikConstants::AdViewRewardedKey, withMediation);
}

void Tavik::LogAdViewInterstitial(const std::vector<Models::AnalyticsParameter>& parameters) {
    auto withMediation = parameters;
    withMediation.emplace_back(TavikConstants::MediationParameterKey,
                               adsManager ? adsManager->GetAdapterType() : std::string());
    RouteFirebase(TavikConstants::AdViewInterstitialKey, withMediation);
}

void Tavik::LogRewardedSource(Enums::RewardedSource source) {
    RouteGaDesign(std::string(TavikConstants::GaRewardedSourcePath) + std::string(Enums::ToString(source)), 1.0f);
}

void Tavik::LogGdprConsentStatus(int value) {
    RouteGaDesign(TavikConstants::GaConsentStatus, static_cast<float>(value));
}

void Tavik::LogGdprShownBeforePlaying(int value) {
    RouteGaDesign(TavikConstants::GaGdprShownBeforePlaying, static_cast<float>(value));
}

void Tavik::LogReviewRate(int rate) {
    RouteGaDesign(TavikConstants::GaReviewRate, static_cast<float>(rate));
}

void Tavik::LogAtt(const std::string& status) {
    TavikUtilities::Print("LOG EVENT ATT: " + status);
    RouteGaDesign(TavikConstants::GaAtt + status, std::nullopt);
    std::string lower = status;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    RouteFirebase(TavikConstants::FirebaseAttKey, {{TavikConstants::FirebaseAttTypeKey, lower}});
}

void Tavik::LogCrossPromoClicked(const std::string& type) {
    RouteGaDesign(TavikConstants::GaCrossPromoClicked + type, 1.0f);
}

void Tavik::LogCustomGameAnalyticsEvent(const std::string& eventName) {
    RouteGaDesign(eventName, std::nullopt);
}
void Tavik::LogCustomGameAnalyticsEvent(const std::string& eventName, int value) {
    RouteGaDesign(eventName, static_cast<float>(value));
}
void Tavik::LogCustomGameAnalyticsEvent(const std::string& eventName, float value) {
    RouteGaDesign(eventName, value);
}
void Tavik::LogCustomFirebaseEvent(const std::string& eventName,
                                   const std::vector<Models::AnalyticsParameter>& parameters) {
    RouteFirebase(eventName, parameters);
}
void Tavik::LogCustomAdjustEvent(const std::string& eventName) {
    RouteAdjust(eventName, {});
}
void Tavik::LogCustomAdjustEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    RouteAdjust(eventName, parameters);
}

// ---- first session (iOS) ----

int Tavik::GetConversionValue(int adCount) {
    const float x = std::max(static_cast<float>(std::min(adCount, 1000)) / 16.0f, 1.0f);
    const float value = std::log(std::pow(x, 16.0f)) / std::log(64.0f);
    return static_cast<int>(std::nearbyint(value));  // ties to even, the default rounding mode
}

void Tavik::UpdateAdjustConversionValueIfNecessary() {
    if (!Internal::Utilities::TavikExtensions::IsIos() || !TavikUtilities::IsFirstSession()) return;
    TavikUtilities::IncreaseTotalShownAdCount();
    const int total = TavikUtilities::GetTotalShownAdCount();
    [[maybe_unused]] const int value = GetConversionValue(total);
    TavikUtilities::Print("Total Shown Ad: " + std::to_string(total));
    TavikUtilities::UpdateLastFocussedTime();
}

void Tavik::CheckFirstSessionAndUpdateTime() {
    if (!Internal::Utilities::TavikExtensions::IsIos() || !TavikUtilities::IsFirstSession()) return;
    const int64_t since = TavikUtilities::GetMillisecondsPassFromLastFocus();
    TavikUtilities::Print("Focused in first session: After: " + std::to_string(since));
    if (since <= TavikConstants::TimeThresholdForSessions)
        TavikUtilities::UpdateLastFocussedTime();
    else
        TavikUtilities::SetIsFirstSession(false);
}

void Tavik::OnGameInterrupted() {
    gameInterruptedDuringLevel = true;
}
void Tavik::ResetInterruptionStatus() {
    gameInterruptedDuringLevel = false;
}

// ---- advertisements: with ads off no callback ever runs ----

bool Tavik::ShowInterstitialIfNecessary(std::function<void()> interstitialDismissedAction,
                                        const std::vector<Models::AnalyticsParameter>& extraParameters) {
    if (!IsAdsOn()) {
        LogAdsDisabled();
        return false;
    }
    return adsManager->ShowInterstitialIfNecessary({std::move(interstitialDismissedAction), extraParameters});
}

bool Tavik::IsInterstitialReady() {
    if (!IsAdsOn()) {
        LogAdsDisabled();
        return false;
    }
    return adsManager->IsInterstitialLoaded();
}

void Tavik::ShowRewardedVideo(Enums::RewardedSource rewardedSource, std::function<void()> closedCallbackAction,
                              std::function<void(Enums::RewardedSource)> rewardedCompletedAction,
                              std::function<void(bool)> loadingIndicatorAction, bool skipInterstitial,
                              const std::vector<Models::AnalyticsParameter>& extraParameters) {
    if (!IsAdsOn()) {
        LogAdsDisabled();
        return;
    }
    auto parameters = extraParameters;
    parameters.emplace_back("source", std::string(Enums::ToString(rewardedSource)));
    adsManager->ShowRewardedVideo({rewardedSource, std::move(closedCallbackAction), std::move(rewardedCompletedAction),
                                   std::move(loadingIndicatorAction), skipInterstitial, std::move(parameters)});
}

bool Tavik::IsRewardedReady() {
    if (!IsAdsOn()) {
        LogAdsDisabled();
        return false;
    }
    return adsManager->IsRewardedVideoLoaded();
}

void Tavik::BlockRewardedWhenReady() {
    if (!IsAdsOn()) {
        LogAdsDisabled();
        return;
    }
    adsManager->BlockRewardedWhenReady();
}

bool Tavik::ShouldShowBanner() const {
    return config.enableAds;
}

bool Tavik::IsTablet() {
    if (IsAdsOn()) return adsManager->IsTablet();
    Log::Info("{}Ads are disabled", Tag);
    return IsTabletCalculateManually();
}

Internal::Managers::AdsManager* Tavik::AdsManagerComponent() const {
    return adsManager.Get();
}

Internal::Managers::PlaytimeManager* Tavik::PlaytimeManagerComponent() const {
    return playtimeManager.Get();
}

bool Tavik::IsTabletCalculateManually() {
    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();
    const int longer = std::max(width, height);
    const int shorter = std::min(width, height);
    return PixelDpConverter::DeviceDiagonalSizeInInches() > 6.5f && longer / shorter < 2;
}

// ---- prompts and online services ----

void Tavik::OpenReviewUi(Enums::ReviewUiType /*type*/) {
    LogMissingFromBuild("OpenReviewUi", "review dialog");
}

void Tavik::ShowToast(const std::string& message, float duration) {
    Internal::Ui::TavikToast::Show(message, duration);
}

void Tavik::ShowNoInternetToast() {
    Internal::Ui::TavikToast::ShowNoInternet(1.0f);
}

// The text is the player's own words: it is never logged.
void Tavik::SendFeedbackText(const std::string& /*text*/) {
    LogMissingFromBuild("SendFeedbackText", "HTTP manager");
}

bool Tavik::IsFacebookLoggedIn() {
    return false;
}

Models::FacebookUserData Tavik::GetFacebookUserData() {
    return {};
}

void Tavik::LoginFacebook(Interfaces::IFacebookLogin* /*listener*/) {
    Log::Error("{}LoginFacebook: Facebook is disabled.", Tag);
}

void Tavik::OpenGdprConsentUi(Interfaces::IGdpr* gdprApi) {
    Internal::Ui::GdprUi::Build().Initialize(gdprApi);
}

bool Tavik::OpenAppTrackingTransparencyUi(Interfaces::IAppTrackingTransparency* /*listener*/,
                                          bool /*customBackground*/) {
    return false;
}

void Tavik::ShowCrossPromoBannerUi() {
    Log::Error("{}Cross Promo Banner Ui reference could NOT found in scene.", Tag);
}

void Tavik::HideCrossPromoBannerUi() {
    Log::Error("{}Cross Promo Banner Ui reference could NOT found in scene.", Tag);
}

bool Tavik::ShowCrossPromoInterstitialUi(std::function<void()> /*dismissAction*/) {
    if (config.crossPromoInterstitial)
        LogMissingFromBuild("ShowCrossPromoInterstitialUi", "cross-promotion interstitial");
    return false;
}

// ---- screen recording ----

void Tavik::IsScreenRecording(const std::function<void(bool)>& callback) {
    if (screenRecordingController)
        screenRecordingController->CheckScreenRecording(callback);
    else if (callback)
        callback(false);
}

void Tavik::FindBrandingOnRecordUiReference() {
    brandingOnRecordUi = Engine::FindObjectOfType<BrandingOnRecordUi>(true);
    if (!brandingOnRecordUi) {
        Log::Error("{}Branding On Record Ui could NOT be found in scene.", Tag);
        return;
    }
    // The icon is an asset path inside the assets root; anything that could leave it is refused.
    Engine::SpritePtr icon;
    const std::string& path = config.appIconSprite;
    const std::filesystem::path relative(path);
    if (!path.empty() && relative.is_relative() && path.find("..") == std::string::npos) {
        if (auto loaded = Engine::Screenshot::LoadPng(Engine::Resources::Root() / relative); loaded)
            icon = Engine::Sprite::FromTexture(loaded.value(), "AppIcon");
        else
            Log::Error("{}{}: key 'appIconSprite': {}", Tag, config.sourceFile, loaded.error());
    } else if (!path.empty()) {
        Log::Error("{}{}: key 'appIconSprite': not a path inside the assets", Tag, config.sourceFile);
    }
    brandingOnRecordUi->Initialize(icon, config.appName);
}

void Tavik::ShowBrandingOnRecordUi() {
    if (!brandingOnRecordUi) FindBrandingOnRecordUiReference();
    if (brandingOnRecordUi) brandingOnRecordUi->Show();
}

void Tavik::HideBrandingOnRecordUi() {
    if (!brandingOnRecordUi) FindBrandingOnRecordUiReference();
    if (brandingOnRecordUi) brandingOnRecordUi->Hide();
}

// ---- install and user information ----

bool Tavik::IsInitialLaunch() const {
    return TavikUtilities::IsInitialLaunch();
}

bool Tavik::IsVersionInstalledBefore(const std::string& version) const {
    return TavikUtilities::IsVersionInstalledBefore(version);
}

int Tavik::GetVersionAsInteger(const std::string& version) const {
    return TavikUtilities::GetVersionAsInteger(version);
}

int Tavik::GetFirstInstallVersion() const {
    return TavikUtilities::GetFirstInstallVersion();
}

bool Tavik::IsBaseUserForAppVersion(const std::string& version) const {
    return TavikUtilities::IsBaseUserForAppVersion(version);
}

bool Tavik::IsBaseUserForAppVersion(int version) const {
    return TavikUtilities::IsBaseUserForAppVersion(version);
}

// The Adjust device id once Adjust sends; it is off here.
std::string Tavik::GetUserId() const {
    return {};
}

Interfaces::IGameManager* Tavik::GameManagerApi() const {
    return dynamic_cast<Interfaces::IGameManager*>(gameManagerObject.Get());
}

bool Tavik::IsDebug() const {
    Interfaces::IGameManager* gameManager = GameManagerApi();
    return gameManager && gameManager->IsDebug();
}

bool Tavik::IsGdprCanBeOpened() const {
    Interfaces::IGameManager* gameManager = GameManagerApi();
    return gameManager && gameManager->IsGdprCanBeOpened();
}

std::string Tavik::GetIdfv() const {
    return {};
}
std::string Tavik::GetIdfa() const {
    return {};
}

// ---- loading-scene support ----

void Tavik::SaveGameLoadingStartTimestamp() {
    TavikUtilities::SaveGameLoadingStartTimestamp();
}
float Tavik::GetLoadingWaitDuration() const {
    return config.loadingSliderDuration;
}
std::string Tavik::GetNextSceneName() const {
    return config.mainSceneName;
}

bool Tavik::IsTavikReady() const {
    return IsGaReady() && IsFacebookReady() && IsAdjustReady() && IsFirebaseReady() && isInitialized;
}

TavikEventPublisher* Tavik::EventPublisher() const {
    return eventPublisher.Get();
}
void Tavik::SetEventPublisher(TavikEventPublisher* publisher) {
    eventPublisher = publisher;
}

// ---- switches; a service that is off counts as ready and sends nothing ----

// Each latch, once set, stays: a service found ready is not asked again. The managers are not in this
// build yet, so an enabled service has none and is not ready.
bool Tavik::IsGaReady() const {
    if (!gaInitialized) gaInitialized = !config.enableGameAnalytics;
    return gaInitialized;
}
bool Tavik::IsFacebookReady() const {
    if (!facebookInitialized) facebookInitialized = !config.enableFacebook;
    return facebookInitialized;
}
bool Tavik::IsAdjustReady() const {
    if (!adjustInitialized) adjustInitialized = !config.enableAdjust;
    return adjustInitialized;
}
bool Tavik::IsFirebaseReady() const {
    if (!firebaseInitialized) firebaseInitialized = !config.enableFirebase;
    return firebaseInitialized;
}
bool Tavik::IsLogsAvailable() const {
    return !config.isDebug;
}
bool Tavik::IsGaLogsOn() const {
    return IsLogsAvailable() && config.enableGameAnalytics;
}
bool Tavik::IsFacebookLogsOn() const {
    return IsLogsAvailable() && config.enableFacebook;
}
bool Tavik::IsFirebaseLogsOn() const {
    return IsLogsAvailable() && config.enableFirebase;
}
bool Tavik::IsAdjustLogsOn() const {
    return IsLogsAvailable() && config.enableAdjust;
}
bool Tavik::IsAdsOn() const {
    return adsManager && config.enableAds;
}

}  // namespace TavikSdk::Api
