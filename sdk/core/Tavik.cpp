#include "sdk/core/Tavik.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "sdk/core/PixelDpConverter.h"
#include "sdk/core/TavikConfigurationError.h"
#include "sdk/core/TavikConstants.h"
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

void Tavik::Initialize() {
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    if (transform().parent()) RaiseConfigurationError("TavikLogger prefab HAS to be at the ROOT level!");
    eventPublisher = GetComponent<TavikEventPublisher>();
    TavikUtilities::SetPrintsOn(config.isPrintsOn);
    TavikUtilities::SaveFirstInstallVersionIfNecessary();
    // The services start here, in order: GameAnalytics, Facebook, Adjust, Firebase with remote
    // configuration, then the play-time tracker and the HTTP manager. None is in this build yet.
    isInitialized = true;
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
        {"AdsManager", &config.enableAds},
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
    // The ads manager starts here once ads are part of the build.
    LogInitialGameStart();
    LogGameStart();
    TavikUtilities::SaveGameInstallTimeStamp();
    TavikUtilities::SaveVersion();
}

void Tavik::LogInitialGameStart() {
    if (TavikUtilities::IsInitialGameStartSent()) return;
    // Marked before sending: an install that started with every service off never sends it later.
    TavikUtilities::SetInitialGameStartSent();
}

void Tavik::LogGameStart() {
    Log::Info("{}LogGameStart()", Tag);
}

void Tavik::LogLevelStarted(int /*levelId*/) {
    gameInterruptedDuringLevel = false;
    TavikUtilities::SaveLevelStartTimestamp();
}

void Tavik::LogLevelCompleted(int levelId, int success, int /*score*/) {
    // Only a won level played in one go has a meaningful duration.
    if (success == 1 && !gameInterruptedDuringLevel)
        LogLevelPlayTime(levelId, TavikUtilities::GetLevelTimeInSeconds());
}

void Tavik::LogLevelPlayTime(int /*levelId*/, float /*seconds*/) {}

// Analytics operations: nothing sends while every analytics service is off.
void Tavik::LogCustomGameAnalyticsEvent(const std::string& /*eventName*/) {}
void Tavik::LogCustomGameAnalyticsEvent(const std::string& /*eventName*/, int /*value*/) {}
void Tavik::LogCustomGameAnalyticsEvent(const std::string& /*eventName*/, float /*value*/) {}
void Tavik::LogCustomFirebaseEvent(const std::string& /*eventName*/,
                                   const std::vector<Models::AnalyticsParameter>& /*parameters*/) {}
void Tavik::LogCustomAdjustEvent(const std::string& /*eventName*/) {}
void Tavik::LogCustomAdjustEvent(const std::string& /*eventName*/,
                                 const std::map<std::string, std::string>& /*parameters*/) {}
void Tavik::LogTutorialStarted() {}
void Tavik::LogTutorialCompleted(int /*levelId*/) {}

void Tavik::OnGameInterrupted() {
    gameInterruptedDuringLevel = true;
}
void Tavik::ResetInterruptionStatus() {
    gameInterruptedDuringLevel = false;
}

// ---- advertisements: with ads off no callback ever runs ----

bool Tavik::ShowInterstitialIfNecessary(std::function<void()> /*interstitialDismissedAction*/,
                                        const std::vector<Models::AnalyticsParameter>& /*extraParameters*/) {
    LogAdsDisabled();
    return false;
}

bool Tavik::IsInterstitialReady() {
    LogAdsDisabled();
    return false;
}

void Tavik::ShowRewardedVideo(Enums::RewardedSource /*rewardedSource*/,
                              std::function<void()> /*closedCallbackAction*/,
                              std::function<void(Enums::RewardedSource)> /*rewardedCompletedAction*/,
                              std::function<void(bool)> /*loadingIndicatorAction*/, bool /*skipInterstitial*/,
                              const std::vector<Models::AnalyticsParameter>& /*extraParameters*/) {
    LogAdsDisabled();
}

bool Tavik::IsRewardedReady() {
    LogAdsDisabled();
    return false;
}

void Tavik::BlockRewardedWhenReady() {
    LogAdsDisabled();
}

bool Tavik::ShouldShowBanner() const {
    return config.enableAds;
}

bool Tavik::IsTablet() {
    Log::Info("{}Ads are disabled", Tag);
    return IsTabletCalculateManually();
}

bool Tavik::IsTabletCalculateManually() {
    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();
    const int longer = std::max(width, height);
    const int shorter = std::min(width, height);
    return PixelDpConverter::DeviceDiagonalSizeInInches() > 6.5f && longer / shorter < 2;
}

// ---- prompts and online services (the review, toast, tracking and cross-promotion prompts are in
// TavikPrompts.cpp) ----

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

void Tavik::OpenGdprConsentUi(Interfaces::IGdpr* /*gdprApi*/) {
    LogMissingFromBuild("OpenGdprConsentUi", "consent dialog");
}

// ---- screen recording ----

void Tavik::IsScreenRecording(const std::function<void(bool)>& callback) {
    if (callback) callback(false);
}

void Tavik::ShowBrandingOnRecordUi() {
    Log::Error("{}Branding On Record Ui could NOT be found in scene.", Tag);
}

void Tavik::HideBrandingOnRecordUi() {
    Log::Error("{}Branding On Record Ui could NOT be found in scene.", Tag);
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

bool Tavik::IsGaReady() const {
    return !config.enableGameAnalytics;
}
bool Tavik::IsFacebookReady() const {
    return !config.enableFacebook;
}
bool Tavik::IsAdjustReady() const {
    return !config.enableAdjust;
}
bool Tavik::IsFirebaseReady() const {
    return !config.enableFirebase;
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
    return config.enableAds;
}

}  // namespace TavikSdk::Api
