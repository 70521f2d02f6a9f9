/*
 * Implements the facade that games call for the SDK's services. Awake claims the single live
 * instance and loads the configuration, Start brings up the online services and play-time
 * tracking, and GameStarted later brings up advertising, so ad calls made before it take the
 * ads-off path. Most public methods are thin forwards to a manager or to TavikUtilities, guarded
 * by the loaded configuration and by handles that may be null. The configuration is also run-time
 * state: when ads cannot be used, its ads switch is turned off and later calls follow that.
 */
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

// The handle lives inside a function, so it is built on first use and does not depend on the
// initialization order of other static objects.
Engine::Ref<Tavik>& LiveInstance() {
    static Engine::Ref<Tavik> instance;
    return instance;
}

void LogAdsDisabled() {
    Log::Info("{}Ads are disabled.", Tag);
}

// The message is logged before the throw, so it reaches the log even if a caller swallows the
// exception. This never returns, so callers need no return after it.
[[noreturn]] void RaiseConfigurationError(const std::string& message) {
    Log::Error("{}{}", Tag, message);
    throw TavikConfigurationError(message);
}

}  // namespace

Tavik* Tavik::Instance() {
    return LiveInstance().Get();
}

// ---- life cycle ----

void Tavik::Awake() {
    // A live instance other than this one makes this copy the duplicate. It leaves before touching
    // the shared handle or the configuration, and the flag makes Start a no-op should it still
    // run.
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
    // Reached only with a loaded value, because the failure branch above always throws.
    config = std::move(loaded).value();
    // An adapter type the build does not know switches ads off; the game plays on without them.
    if (config.enableAds && !config.adsProblems.empty()) {
        // Every problem is logged, not just the first, so a faulty configuration can be corrected
        // in one pass. Clearing the switch then makes StartAdsManager return at once and
        // ShouldShowBanner answer false.
        for (const std::string& problem : config.adsProblems) Log::Error("{}{}; ads stay off", Tag, problem);
        config.enableAds = false;
    }
}

void Tavik::Start() {
    if (isDuplicate) return;
    Initialize();
}

void Tavik::OnDestroy() {
    // A duplicate is destroyed while the first copy lives on, so only the instance that holds the
    // handle may clear it.
    if (LiveInstance().Get() == this) LiveInstance().Reset();
}

void Tavik::OnApplicationPause(bool paused) {
    // Resuming does not clear the flag; it stays set until ResetInterruptionStatus is called, so a
    // level can learn afterwards that it was interrupted.
    if (paused) gameInterruptedDuringLevel = true;
}

void Tavik::OnApplicationFocus(bool focused) {
    if (focused) CheckFirstSessionAndUpdateTime();
}

void Tavik::Initialize() {
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    // This has to precede the services: a nested object was not marked in Awake to survive scene
    // loads, and the throw ends Start before any service is created.
    if (transform().parent()) RaiseConfigurationError("TavikLogger prefab HAS to be at the ROOT level!");
    eventPublisher = GetComponent<TavikEventPublisher>();
    screenRecordingController = GetComponent<ScreenRecordingController>();
    // The recording controller is created when the object lacks one, whereas a missing event
    // publisher simply leaves its handle null.
    if (!screenRecordingController) screenRecordingController = gameObject().AddComponent<ScreenRecordingController>();
    TavikUtilities::SetPrintsOn(config.isPrintsOn);
    TavikUtilities::SaveFirstInstallVersionIfNecessary();
    // The services start here, in order: GameAnalytics, Facebook, Adjust, Firebase with remote
    // configuration, the HTTP manager, then the play-time tracker.
    StartOnlineServices();
    StartPlaytimeManager();
    // Set last, so it stays false if any step above throws.
    isInitialized = true;
}

namespace {

// The manager component among the facade's children, or a new child holding one.
template <typename T>
T* FindOrCreateChild(Engine::Transform& parent, const char* name) {
    // Only direct children are searched, and the first match wins. It is activated before being
    // returned, so a manager placed in the scene as an inactive child still gets used.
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
    // The handle check makes repeated GameStarted calls harmless: a running manager is kept and
    // not initialized twice.
    if (!config.enableAds || adsManager) return;
    Log::Info("{}Initializing AdsManager", Tag);
    auto* manager = FindOrCreateChild<Internal::Managers::AdsManager>(transform(), "AdsManager");
    // The adapter sits beside the manager; which class, the first network entry's type says.
    if (!manager->GetComponent<Internal::Adapters::TavikAdsAdapterBase>()) {
        // Only the first network entry counts. An empty list, or any type other than MoPub,
        // selects the Max adapter.
        const bool mopub = !config.adsSdks.empty() && config.adsSdks.front().type == Enums::AdsSdkType::MoPub;
        if (mopub)
            manager->gameObject().AddComponent<Internal::Adapters::TavikMoPubAdapter>();
        else
            manager->gameObject().AddComponent<Internal::Adapters::TavikMaxAdapter>();
    }
    // The handle is stored before Initialize runs, so code reached from there already sees the
    // manager through the facade. On failure both the handle and the switch are cleared, so
    // IsAdsOn is false and a later GameStarted does not try again.
    adsManager = manager;
    if (!manager->Initialize(config)) {
        Engine::Destroy(&manager->gameObject());
        adsManager = nullptr;
        config.enableAds = false;
    }
}


// ---- start and level life cycle ----

void Tavik::GameStarted(Interfaces::IGameManager* gameManagerApi) {
    // The interface is unrelated to Engine::Object, so a run-time cast finds the object behind it.
    // A null argument is accepted silently and clears the stored handle; a non-null one that fails
    // the cast also leaves it null, but with an error line.
    auto* object = dynamic_cast<Engine::Object*>(gameManagerApi);
    if (gameManagerApi && !object)
        Log::Error("{}GameStarted: the game manager is not a scene object, so it is not kept.", Tag);
    gameManagerObject = object;
    StartAdsManager();
    if (IsAdjustLogsOn())
        if (const std::string id = GetUserId(); !id.empty()) LogUserId(id);
    LogAbTestingVariants();
    LogInitialGameStart();
    LogGameStart();
    TavikUtilities::SaveGameInstallTimeStamp();
    TavikUtilities::SaveVersion();
    CheckFirstSessionAndUpdateTime();
}

std::string Tavik::GetAdjustInstanceName() const {
    return "Adjust";
}

// ---- first session (iOS) ----

int Tavik::GetConversionValue(int adCount) {
    // The result is 16 times the base-64 logarithm of adCount / 16, rounded. Up to 16 ads, x is
    // held at 1 and the result is 0; 32 ads give x = 2, then 16 / 6 = 2.67, so 3. The cap at 1000
    // gives x = 62.5 and a result of 16, and keeps the sixteenth power within float range.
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
    // Showing an ad renews the stored time too, so the gap that CheckFirstSessionAndUpdateTime
    // measures starts again from the ad.
    TavikUtilities::UpdateLastFocussedTime();
}

void Tavik::CheckFirstSessionAndUpdateTime() {
    if (!Internal::Utilities::TavikExtensions::IsIos() || !TavikUtilities::IsFirstSession()) return;
    const int64_t since = TavikUtilities::GetMillisecondsPassFromLastFocus();
    TavikUtilities::Print("Focused in first session: After: " + std::to_string(since));
    // The window slides: each return to focus within the threshold, the limit included, renews the
    // time and keeps the first session going. One longer gap ends it, after which the check at the
    // top returns early.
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
    // The caller's list is const, so the source entry is appended to a copy.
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
    // Reads the configuration alone, so unlike IsAdsOn it can be true before GameStarted has
    // created the manager.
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
    // The division is between integers, so the ratio is truncated: 1920 by 1080 gives 1 and
    // passes, while 2160 by 1080 gives 2 and fails.
    return PixelDpConverter::DeviceDiagonalSizeInInches() > 6.5f && longer / shorter < 2;
}

// ---- prompts and online services (the review, toast, tracking and cross-promotion prompts are in
// TavikPrompts.cpp) ----


void Tavik::OpenGdprConsentUi(Interfaces::IGdpr* gdprApi) {
    Internal::Ui::GdprUi::Build().Initialize(gdprApi);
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
    // The test rejects two consecutive dots anywhere, so "icons/app.png" passes while "../app.png"
    // and even "app..png" do not. An empty path is no error and just means no icon.
    if (!path.empty() && relative.is_relative() && path.find("..") == std::string::npos) {
        if (auto loaded = Engine::Screenshot::LoadPng(Engine::Resources::Root() / relative); loaded)
            icon = Engine::Sprite::FromTexture(loaded.value(), "AppIcon");
        else
            Log::Error("{}{}: key 'appIconSprite': {}", Tag, config.sourceFile, loaded.error());
    } else if (!path.empty()) {
        Log::Error("{}{}: key 'appIconSprite': not a path inside the assets", Tag, config.sourceFile);
    }
    // Runs even when no icon was loaded; the view then gets a null sprite along with the app name.
    brandingOnRecordUi->Initialize(icon, config.appName);
}

void Tavik::ShowBrandingOnRecordUi() {
    // The view is looked up on first use and again whenever the handle is null. If the lookup
    // fails it has logged the error, and the call does nothing more.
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


Interfaces::IGameManager* Tavik::GameManagerApi() const {
    // Reverses the cast made in GameStarted. The result is null before a manager is given and
    // after it is destroyed, so callers must test it on each use.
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
    // Initialize assigns the same handle from the object's own components, so a publisher set
    // before Start is replaced.
    eventPublisher = publisher;
}

// ---- switches; a service that is off counts as ready and sends nothing (the others: TavikOnline.cpp) ----

bool Tavik::IsAdsOn() const {
    // Both parts are needed: the handle guards the calls made through it, and the switch covers
    // ads turned off in the configuration.
    return adsManager && config.enableAds;
}

}  // namespace TavikSdk::Api
