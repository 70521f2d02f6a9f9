// The facade's analytics routing, remote-configuration readiness and online services (Facebook login,
// feedback upload): which service each logging operation reaches, and when the SDK counts as ready.
#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UiSprites.h"
#include "sdk/analytics/AnalyticsManagers.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/analytics/RemoteConfigManager.h"
#include "sdk/core/PlaytimeManager.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikRemoteParameters.h"
#include "sdk/core/TavikUtilities.h"
#include "sdk/online/FacebookLogin.h"
#include "sdk/online/HttpManager.h"

namespace TavikSdk::Api {
namespace {

using Engine::Log;
using Internal::Managers::AdjustManager;
using Internal::Managers::FacebookLogin;
using Internal::Managers::FacebookManager;
using Internal::Managers::FirebaseManager;
using Internal::Managers::GameAnalyticsManager;
using Internal::Managers::HttpManager;
using Internal::Managers::RemoteConfigManager;
using Internal::Utilities::TavikConstants;
using Internal::Utilities::TavikUtilities;

constexpr const char* Tag = TavikConstants::TavikTag;

// The mediation adapter's name, added to the ad-view events.
std::string& AdsAdapterType() {
    // One string for the whole process, created on first use. It stays empty until
    // LogAdsAdapterType sets it, and ad views sent before that carry an empty mediation value.
    static std::string type;
    return type;
}

bool IsOnline() {
    return Engine::Reachability::IsReachable();
}

// The manager among the facade's children, or a new child holding it.
template <typename T>
T* FindOrCreateChild(Engine::GameObject& root, const char* name) {
    // Only direct children are searched, by component and not by name, and the first match wins.
    // The name matters only when a new child has to be created.
    for (Engine::Transform* child : root.transform().children())
        if (T* found = child->gameObject().GetComponent<T>()) {
            // A manager placed in the scene may sit on an inactive object, so it is switched on
            // before use.
            child->gameObject().SetActive(true);
            return found;
        }
    Engine::GameObject* object = Engine::GameObject::Create(name, &root.transform());
    return object->AddComponent<T>();
}

// The first tuple with the name wins if there are duplicates. An unknown name gives an empty
// token, the same as a tuple without one, and callers take that as nothing to send.
std::string AdjustToken(const TavikConfig& config, std::string_view name) {
    for (const Models::AdjustEventTuple& tuple : config.adjustTuples)
        if (tuple.eventName == name) return tuple.eventToken;
    return {};
}

}  // namespace

// Finds or creates a manager for each enabled service and keeps it in the facade. A disabled
// service gets no manager from here, which is why the sending switches below test the pointer as
// well as the configuration.
void Tavik::StartOnlineServices() {
    Engine::GameObject& root = gameObject();
    if (config.enableGameAnalytics) {
        Log::Info("{}Initializing GameAnalytics", Tag);
        gameAnalyticsManager = FindOrCreateChild<GameAnalyticsManager>(root, "GameAnalyticsManager");
        gameAnalyticsManager->Initialize();
    }
    if (config.enableFacebook) {
        Log::Info("{}Initializing Facebook", Tag);
        bool created = true;
        // Looks for an existing manager first, because a new Facebook object needs two components
        // in a fixed order and FindOrCreateChild adds just one.
        for (Engine::Transform* child : root.transform().children())
            if (child->gameObject().GetComponent<FacebookManager>()) created = false;
        if (created) {
            // The login component first: the manager takes it from its own object as it wakes.
            Engine::GameObject* object = Engine::GameObject::Create("FacebookManager", &root.transform());
            object->AddComponent<FacebookLogin>()->defaultPhoto =
                Engine::UiSprites::Circle(128, Engine::Color::FromHex(0xc9ccd1));
            facebookManager = object->AddComponent<FacebookManager>();
        } else {
            facebookManager = FindOrCreateChild<FacebookManager>(root, "FacebookManager");
        }
        facebookManager->Initialize();
    }
    if (config.enableAdjust) {
        Log::Info("{}Initializing Adjust", Tag);
        adjustManager = FindOrCreateChild<AdjustManager>(root, "AdjustManager");
        adjustManager->Initialize(config.adjustEnvironment, config.adjustAppTokenKey, config.adjustSecretKeys, this,
                                  config.adjustTuples);
    }
    if (config.enableFirebase) {
        Log::Info("{}Initializing Firebase", Tag);
        firebaseManager = FindOrCreateChild<FirebaseManager>(root, "FirebaseManager");
        // Remote configuration is set up before Firebase is initialized, because Firebase's
        // Initialize takes the remote manager as an argument. Being nested here,
        // enableRemoteConfig has no effect while enableFirebase is off.
        if (config.enableRemoteConfig) {
            remoteConfigManager = FindOrCreateChild<RemoteConfigManager>(root, "RemoteConfigManager");
            remoteConfigManager->Initialize(firebaseManager.Get(), config.isDebug);
        }
        firebaseManager->Initialize(remoteConfigManager.Get(), config.isDebug, config.enableRemoteConfig,
                                    config.requestInstanceId);
    }
    // Created whatever the configuration says: SendFeedbackText needs it even when every analytics
    // service is off.
    httpManager = FindOrCreateChild<HttpManager>(root, "HttpManager");
}

Internal::Managers::FirebaseManager* Tavik::GetFirebaseManager() const {
    return firebaseManager.Get();
}

// ---- readiness and sending switches ----

bool Tavik::IsTavikReady() const {
    // A disabled service counts as ready, so with all four off only isInitialized decides.
    // Evaluation stops at the first service that is not ready; the ones after it are simply asked
    // again on the next call.
    const bool ready = IsGaReady() && IsFacebookReady() && IsAdjustReady() && IsFirebaseReady() && isInitialized;
    // An instance-id session only exists to obtain the token: it never lets the game start.
    if (config.enableRemoteConfig && firebaseManager && firebaseManager->IsInstanceIdSession()) return false;
    return ready;
}

bool Tavik::IsGaReady() const {
    if (!config.enableGameAnalytics || gaInitialized) return true;
    // The answer is remembered once it is true, even though the method is const, and later calls
    // return early without looking at the manager. For this service the manager's existence is
    // enough.
    return gaInitialized = static_cast<bool>(gameAnalyticsManager);
}
bool Tavik::IsFacebookReady() const {
    if (!config.enableFacebook || facebookInitialized) return true;
    // Here existence is not enough: the manager must also report that it has finished
    // initializing. Until then the result stays false and is worked out again on each call.
    return facebookInitialized = facebookManager && facebookManager->IsFacebookInitialized();
}
bool Tavik::IsAdjustReady() const {
    if (!config.enableAdjust || adjustInitialized) return true;
    return adjustInitialized = static_cast<bool>(adjustManager);
}
bool Tavik::IsFirebaseReady() const {
    if (!config.enableFirebase || firebaseInitialized) return true;
    return firebaseInitialized = firebaseManager && firebaseManager->IsInitialized();
}
bool Tavik::IsLogsAvailable() const {
    // The four switches below all pass through this one, so debug mode stops event sending to
    // every service while the readiness checks carry on unaffected.
    return !config.isDebug;
}
bool Tavik::IsGaLogsOn() const {
    // Not interchangeable with IsGaReady, which is true for a disabled service that has no
    // manager. The routing methods use the manager right after this test, so the pointer check
    // must stay.
    return IsLogsAvailable() && gameAnalyticsManager && config.enableGameAnalytics;
}
bool Tavik::IsFacebookLogsOn() const {
    return IsLogsAvailable() && facebookManager && config.enableFacebook && facebookManager->IsFacebookInitialized();
}
bool Tavik::IsFirebaseLogsOn() const {
    // Events logged before Firebase has initialized are dropped by the callers here; the facade
    // does not queue them.
    return IsLogsAvailable() && firebaseManager && config.enableFirebase && firebaseManager->IsInitialized();
}
bool Tavik::IsAdjustLogsOn() const {
    return IsLogsAvailable() && adjustManager && config.enableAdjust;
}

// ---- the routing table ----

void Tavik::LogUserId(const std::string& id) {
    if (IsFirebaseLogsOn()) firebaseManager->LogUserId(id);
}

void Tavik::AdIdTaken(const std::string& adId) {
    LogUserId(adId);
}

void Tavik::LogAbTestingVariants() {
    if (config.enableRemoteConfig && IsFirebaseLogsOn())
        firebaseManager->LogUserProperty(
            AbTesting::TavikRemoteParameters::GroupName,
            AbTesting::TavikRemoteParameters::GetStringValue(AbTesting::TavikRemoteParameters::GroupName));
}

void Tavik::LogInitialGameStart() {
    if (TavikUtilities::IsInitialGameStartSent()) return;
    // Marked before sending: an install that started with every service off never sends it later.
    TavikUtilities::SetInitialGameStartSent();
    // Read once, so both services are told the same state.
    const bool online = IsOnline();
    if (IsGaLogsOn()) gameAnalyticsManager->LogInitialGameStart(online);
    if (IsFirebaseLogsOn()) firebaseManager->LogInitialGameStart(online);
}

void Tavik::LogGameStart() {
    Log::Info("{}LogGameStart()", Tag);
    const bool online = IsOnline();
    const float loadTime = TavikUtilities::GetGameLoadTimeInSeconds();
    Log::Info("{}Game load time: {:.2f} s", Tag, loadTime);
    if (IsGaLogsOn()) {
        gameAnalyticsManager->LogGameStart(online);
        gameAnalyticsManager->LogGameLoadTime(loadTime);
    }
    if (IsFirebaseLogsOn()) {
        firebaseManager->LogGameStart(online, loadTime);
        firebaseManager->LogGameOpen();
    }
    // Sent only if adjustTuples maps "GameStart" to a token that is not empty.
    if (IsAdjustLogsOn())
        if (const std::string token = AdjustToken(config, "GameStart"); !token.empty())
            adjustManager->LogCustomEvent(token);
}

void Tavik::LogLevelStarted(int levelId) {
    // Cleared for each level; otherwise an interruption in an earlier level would suppress this
    // one's duration. The start time below is saved even when no service is on, because
    // LogLevelCompleted measures from it.
    gameInterruptedDuringLevel = false;
    TavikUtilities::SaveLevelStartTimestamp();
    if (IsGaLogsOn()) gameAnalyticsManager->LogLevelStarted(levelId);
    if (IsFirebaseLogsOn()) firebaseManager->LogLevelStart(levelId);
}

// Relies on LogLevelStarted having run for the same level. With success 1, no interruption and 42
// seconds on the clock, LogLevelPlayTime receives 42; any other success value reports the
// completion without a duration.
void Tavik::LogLevelCompleted(int levelId, int success, int score) {
    if (IsGaLogsOn()) gameAnalyticsManager->LogLevelCompleted(levelId, success, score);
    if (IsFirebaseLogsOn()) firebaseManager->LogLevelCompleted(levelId, success, static_cast<float>(score));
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
    if (IsGaLogsOn()) gameAnalyticsManager->LogLevelPlayTime(levelId, seconds);
    if (IsFirebaseLogsOn()) firebaseManager->LogLevelPlayTime(levelId, seconds);
}

void Tavik::LogTotalPlayTime(int threshold) {
    // Written before the switches are tested, so the trace has the entry in debug mode too.
    Engine::Trace::Write({{"event", "play_time"}, {"threshold", threshold}, {"t", Engine::Trace::NowMs()}});
    if (IsGaLogsOn()) gameAnalyticsManager->LogTotalPlayTime(threshold);
    if (IsFirebaseLogsOn()) firebaseManager->LogTotalPlayTime(threshold);
}

void Tavik::LogTutorialStarted() {
    if (IsFirebaseLogsOn()) firebaseManager->LogTutorialStarted();
}

// The level id is accepted but not forwarded.
void Tavik::LogTutorialCompleted(int /*levelId*/) {
    if (IsFirebaseLogsOn()) firebaseManager->LogTutorialCompleted();
}

void Tavik::LogAdsAdapterType(const std::string& type) {
    // Stored whether or not Firebase is on, so ad views sent later still carry the adapter's name.
    AdsAdapterType() = type;
    if (IsFirebaseLogsOn()) firebaseManager->LogAdsAdapterType(type);
}

void Tavik::LogAdShown(const std::string& adType, const std::string& network, const std::string& adUnitId,
                       const std::string& adsAdapterType) {
    // Stands outside the Firebase test: the Adjust conversion value must keep up with shown ads
    // even when Firebase is off.
    UpdateAdjustConversionValueIfNecessary();
    if (IsFirebaseLogsOn()) firebaseManager->LogAdShown(adType, network, adUnitId, adsAdapterType);
}

void Tavik::LogImpressionTracked(const std::string& json) {
    if (IsFirebaseLogsOn()) firebaseManager->LogImpressionTracked(json);
}

void Tavik::LogAdViewRewarded(const std::vector<Models::AnalyticsParameter>& parameters) {
    if (!IsFirebaseLogsOn()) return;
    // The caller's list is const, so a copy takes the extra entry: two parameters go out as three.
    // A "mediation" entry already in the list is not replaced.
    auto withMediation = parameters;
    withMediation.emplace_back("mediation", AdsAdapterType());
    firebaseManager->LogAdViewRewarded(withMediation);
}

void Tavik::LogAdViewInterstitial(const std::vector<Models::AnalyticsParameter>& parameters) {
    if (!IsFirebaseLogsOn()) return;
    auto withMediation = parameters;
    withMediation.emplace_back("mediation", AdsAdapterType());
    firebaseManager->LogAdViewInterstitial(withMediation);
}

void Tavik::LogRewardedSource(Enums::RewardedSource source) {
    if (IsGaLogsOn()) gameAnalyticsManager->LogRewardedSource(std::string(Enums::ToString(source)));
}

void Tavik::LogGdprConsentStatus(int value) {
    if (IsGaLogsOn()) gameAnalyticsManager->LogGdprConsentStatus(value);
}

void Tavik::LogGdprShownBeforePlaying(int value) {
    if (IsGaLogsOn()) gameAnalyticsManager->LogGdprShownBeforePlaying(value);
}

void Tavik::LogReviewRate(int rate) {
    if (IsGaLogsOn()) gameAnalyticsManager->LogReviewRate(rate);
}

void Tavik::LogAtt(const std::string& status) {
    TavikUtilities::Print("LOG EVENT ATT: " + status);
    // The services receive different forms: for "Authorized", GameAnalytics gets
    // ATTDialog:Authorized and Firebase gets authorized.
    if (IsGaLogsOn()) gameAnalyticsManager->LogAtt("ATTDialog:" + status);
    if (IsFirebaseLogsOn()) {
        std::string lower = status;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        firebaseManager->LogAtt(lower);
    }
}

void Tavik::LogCrossPromoClicked(const std::string& type) {
    if (IsGaLogsOn()) gameAnalyticsManager->LogCrossPromo(type);
}

void Tavik::LogCustomGameAnalyticsEvent(const std::string& eventName) {
    if (IsGaLogsOn()) gameAnalyticsManager->LogCustomEvent(eventName);
}
void Tavik::LogCustomGameAnalyticsEvent(const std::string& eventName, int value) {
    if (IsGaLogsOn()) gameAnalyticsManager->LogCustomEvent(eventName, value);
}
// Beside the int overload this makes a double argument ambiguous: pass 1.5f, since 1.5 does not
// compile.
void Tavik::LogCustomGameAnalyticsEvent(const std::string& eventName, float value) {
    if (IsGaLogsOn()) gameAnalyticsManager->LogCustomEvent(eventName, value);
}

void Tavik::LogCustomFirebaseEvent(const std::string& eventName,
                                   const std::vector<Models::AnalyticsParameter>& parameters) {
    if (IsFirebaseLogsOn()) firebaseManager->LogCustomEvent(eventName, parameters);
}

void Tavik::LogCustomAdjustEvent(const std::string& eventName) {
    if (!IsAdjustLogsOn()) return;
    // A name without a token is dropped silently, so a missing tuple shows up only as an absent
    // event.
    if (const std::string token = AdjustToken(config, eventName); !token.empty()) adjustManager->LogCustomEvent(token);
}

void Tavik::LogCustomAdjustEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    if (!IsAdjustLogsOn()) return;
    if (const std::string token = AdjustToken(config, eventName); !token.empty())
        adjustManager->LogCustomEvent(token, parameters);
}

// ---- user id, feedback and Facebook login ----

std::string Tavik::GetUserId() const {
    // Goes through the sending switch, so the id is empty in debug mode as well as when Adjust is
    // disabled or not yet started.
    return IsAdjustLogsOn() ? adjustManager->GetAdId() : std::string();
}

// The text is the player's own words: it is never logged.
void Tavik::SendFeedbackText(const std::string& text) {
    // Not tied to the analytics switches, so feedback is passed on in debug mode too. Before
    // StartOnlineServices has created the manager, the text is dropped.
    if (httpManager) httpManager->SendFeedback(text);
}

bool Tavik::IsFacebookLoggedIn() {
    return FacebookLogin::IsFacebookLoggedIn();
}

Models::FacebookUserData Tavik::GetFacebookUserData() {
    // Either the manager or its login component may be absent; both cases end in an empty record,
    // so callers need no null check.
    FacebookLogin* login = facebookManager ? facebookManager->GetFacebookLogin() : nullptr;
    return login ? login->GetFacebookUserData() : Models::FacebookUserData{};
}

void Tavik::LoginFacebook(Interfaces::IFacebookLogin* listener) {
    FacebookLogin* login = facebookManager ? facebookManager->GetFacebookLogin() : nullptr;
    // The listener hears of this failure before the call returns, so it must be ready for the
    // callback when it is passed in. A null listener is accepted on this path.
    if (!login) {
        Log::Error("{}LoginFacebook: Facebook is disabled.", Tag);
        if (listener) listener->LoginFailed("Facebook is disabled");
        return;
    }
    login->LoginFacebook(listener);
}

}  // namespace TavikSdk::Api
