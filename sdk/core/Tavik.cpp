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
    StartOnlineServices();
    isInitialized = true;
}

void Tavik::SwitchOffServicesMissingFromBuild() {
    struct Service {
        const char* name;
        bool* enabled;
    };
    const Service services[] = {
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
    if (IsAdjustLogsOn())
        if (const std::string id = GetUserId(); !id.empty()) LogUserId(id);
    LogAbTestingVariants();
    LogInitialGameStart();
    LogGameStart();
    TavikUtilities::SaveGameInstallTimeStamp();
    TavikUtilities::SaveVersion();
}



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

// ---- prompts and online services ----

void Tavik::OpenReviewUi(Enums::ReviewUiType /*type*/) {
    LogMissingFromBuild("OpenReviewUi", "review dialog");
}

void Tavik::ShowToast(const std::string& /*message*/, float /*duration*/) {
    LogMissingFromBuild("ShowToast", "toast dialog");
}

void Tavik::ShowNoInternetToast() {
    LogMissingFromBuild("ShowNoInternetToast", "toast dialog");
}


void Tavik::OpenGdprConsentUi(Interfaces::IGdpr* /*gdprApi*/) {
    LogMissingFromBuild("OpenGdprConsentUi", "consent dialog");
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


TavikEventPublisher* Tavik::EventPublisher() const {
    return eventPublisher.Get();
}
void Tavik::SetEventPublisher(TavikEventPublisher* publisher) {
    eventPublisher = publisher;
}

// ---- switches; a service that is off counts as ready and sends nothing (the others: TavikOnline.cpp) ----

bool Tavik::IsAdsOn() const {
    return config.enableAds;
}

}  // namespace TavikSdk::Api
