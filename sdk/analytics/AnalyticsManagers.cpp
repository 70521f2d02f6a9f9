/*
 * Passes the game's analytics calls on to GameAnalytics, Adjust and Facebook, with one manager for
 * each service. The first mostly shapes event names and values. The Adjust manager also keeps a
 * listener: it starts the service, polls it from Update, and sends a reported device id to the
 * event publisher and then to that listener. The Facebook manager activates the app once its SDK
 * is ready. Callbacks handed to Adjust and Facebook hold a Ref, so a destroyed manager is not
 * called.
 */
#include "sdk/analytics/AnalyticsManagers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/Facebook.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikEventPublisher.h"
#include "sdk/online/FacebookLogin.h"

namespace TavikSdk::Internal::Managers {
namespace {
using Engine::Services::GameAnalytics;
using Engine::Services::ProgressionStatus;
}  // namespace

// ---- GameAnalytics ----

void GameAnalyticsManager::Initialize() {
    GameAnalytics::Initialize();
}
void GameAnalyticsManager::LogInitialGameStart(bool online) {
    // Online is sent as 1 and offline as 0, so the average over these events is the share of
    // online starts.
    GameAnalytics::NewDesignEvent("Game:GameInitialStart", online ? 1.0 : 0.0);
}
void GameAnalyticsManager::LogGameStart(bool online) {
    GameAnalytics::NewDesignEvent("Game:GameStart", online ? 1.0 : 0.0);
}
void GameAnalyticsManager::LogGameLoadTime(float loadTime) {
    GameAnalytics::NewDesignEvent("Game:GameLoadTime", loadTime);
}
void GameAnalyticsManager::LogTotalPlayTime(int playTime) {
    GameAnalytics::NewDesignEvent("Game:TotalPlayTime", playTime);
}
void GameAnalyticsManager::LogLevelStarted(int levelId) {
    // Level 7 becomes "Level7", without padding. LogLevelCompleted builds the same name, which
    // ties a result to its start; change both together.
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "Level" + std::to_string(levelId));
}
void GameAnalyticsManager::LogLevelCompleted(int levelId, int success, int score) {
    // Exactly 1 means completed; 0, 2 or -1 are all sent as a failure, and the score goes along in
    // either case.
    GameAnalytics::NewProgressionEvent(success == 1 ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                       "Level" + std::to_string(levelId), score);
}
void GameAnalyticsManager::LogLevelPlayTime(int levelId, float playTime) {
    // The colon separates the levels of a GameAnalytics event id, so level 7 is reported as
    // "LevelTime:Level7", grouped under "LevelTime".
    GameAnalytics::NewDesignEvent("LevelTime:Level" + std::to_string(levelId), playTime);
}
void GameAnalyticsManager::LogRewardedSource(const std::string& rewardedSource) {
    GameAnalytics::NewDesignEvent("RewardedSource:" + rewardedSource, 1.0);
}
void GameAnalyticsManager::LogGdprConsentStatus(int value) {
    GameAnalytics::NewDesignEvent("ConsentStatus", value);
}
void GameAnalyticsManager::LogGdprShownBeforePlaying(int value) {
    GameAnalytics::NewDesignEvent("GdprShownBeforePlaying", value);
}
void GameAnalyticsManager::LogReviewRate(int rate) {
    GameAnalytics::NewDesignEvent("ReviewRate", rate);
}
// The name is sent as the complete event id, with no prefix or value added.
void GameAnalyticsManager::LogAtt(const std::string& eventName) {
    GameAnalytics::NewDesignEvent(eventName);
}
void GameAnalyticsManager::LogCrossPromo(const std::string& type) {
    GameAnalytics::NewDesignEvent("CrossPromoClicked:" + type, 1.0);
}
void GameAnalyticsManager::LogCustomEvent(const std::string& eventName) {
    GameAnalytics::NewDesignEvent(eventName);
}
void GameAnalyticsManager::LogCustomEvent(const std::string& eventName, int value) {
    GameAnalytics::NewDesignEvent(eventName, value);
}
void GameAnalyticsManager::LogCustomEvent(const std::string& eventName, float value) {
    GameAnalytics::NewDesignEvent(eventName, value);
}

// ---- Adjust ----

void AdjustManager::Initialize(Api::Enums::AdjustEnvironment environment, const std::string& appToken,
                               const std::vector<int64_t>& secretKeys, Interfaces::IAdIdTaken* listener,
                               const std::vector<Api::Models::AdjustEventTuple>& eventNames) {
    // The interface is cast to Engine::Object so that a Ref can hold it. A listener that is not an
    // Engine object becomes null here and gets no notice later.
    adIdTakenListener = dynamic_cast<Engine::Object*>(listener);
    Engine::Services::AdjustConfig config;
    config.appToken = appToken;
    config.environment = environment == Api::Enums::AdjustEnvironment::Production ? 1 : 0;
    // Exactly five numbers make a secret (its id, then the four info parts); any other count sets none.
    if (secretKeys.size() == 5) config.secret = secretKeys;
    // Events without a token are left out, as the table is looked up by token.
    for (const Api::Models::AdjustEventTuple& tuple : eventNames)
        if (!tuple.eventToken.empty()) config.eventNamesByToken.emplace(tuple.eventToken, tuple.eventName);
    const Engine::Ref<AdjustManager> self(this);
    // Set before Start, so an attribution reported during the start still reaches the delegate.
    Engine::Services::Adjust::SetAttributionCallback([self](const Engine::Services::AdjustAttribution& attribution) {
        if (AdjustManager* manager = self.Get()) manager->AttributionChangedDelegate(attribution.adid);
    });
    Engine::Services::Adjust::Start(config);
}

// Gives the service its turn on each update of this component; while the component is not updated,
// no poll is made from here.
void AdjustManager::Update() {
    Engine::Services::Adjust::Poll();
}

void AdjustManager::OnDestroy() {
    // An empty function replaces the callback, so the service no longer holds one that refers to
    // this manager.
    Engine::Services::Adjust::SetAttributionCallback({});
}

void AdjustManager::AttributionChangedDelegate(const std::string& adid) {
    Engine::Log::Info("Attribution changed");
    // The ads network gets the device id as its user id through the publisher, then the facade.
    if (Api::Tavik* tavik = Api::Tavik::Instance())
        if (Api::TavikEventPublisher* publisher = tavik->EventPublisher()) publisher->AdIdAttributionReady(adid);
    // Casts back from the stored object to the interface. The result is null when no listener was
    // stored or the object is gone, and the call is then skipped.
    if (auto* listener = dynamic_cast<Interfaces::IAdIdTaken*>(adIdTakenListener.Get())) listener->AdIdTaken(adid);
}

// Empty until an attribution is available, so callers must treat an empty id as "not known yet".
std::string AdjustManager::GetAdId() const {
    auto attribution = Engine::Services::Adjust::GetAttribution();
    return attribution ? attribution->adid : std::string();
}

void AdjustManager::LogCustomEvent(const std::string& eventToken) {
    // The two empty braces are the callback and partner parameter lists.
    Engine::Services::Adjust::TrackEvent({eventToken, {}, {}});
}

void AdjustManager::LogCustomEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters) {
    Engine::Services::AdjustEvent event{eventToken, {}, {}};
    // Each pair goes into both lists: {"level", "3"} gives one callback and one partner parameter.
    // The map hands them over sorted by key, not in the order the caller added them.
    for (const auto& [key, value] : parameters) {
        event.callbackParameters.emplace_back(key, value);
        event.partnerParameters.emplace_back(key, value);
    }
    Engine::Services::Adjust::TrackEvent(event);
}

void AdjustManager::UpdateConversionValue(int value) {
    Engine::Services::Adjust::UpdateConversionValue(value);
}

// ---- Facebook ----

void FacebookManager::Awake() {
    // The login is looked up on the same object and may be absent; SetFacebookLogin can supply one
    // later.
    facebookLogin = GetComponent<FacebookLogin>();
}

void FacebookManager::Initialize() {
    // Init is skipped when the SDK is already running, for instance on a repeated call, but the
    // activation is still sent. Otherwise it waits for the completion callback, because activating
    // needs an initialized SDK.
    if (Engine::Services::Facebook::IsInitialized()) {
        Engine::Services::Facebook::ActivateApp();
        return;
    }
    const Engine::Ref<FacebookManager> self(this);
    Engine::Services::Facebook::Init([self] {
        if (FacebookManager* manager = self.Get()) manager->OnFacebookInitialized();
    });
}

void FacebookManager::OnFacebookInitialized() {
    Engine::Services::Facebook::ActivateApp();
}

bool FacebookManager::IsFacebookInitialized() const {
    return Engine::Services::Facebook::IsInitialized();
}

}  // namespace TavikSdk::Internal::Managers
