/*
 * Runs Firebase start-up as a set of flags polled from Update, then forwards analytics events.
 * Initialize launches a worker that applies the collection settings and raises
 * completeInitialization; Update lowers that flag and runs CompleteInitialization, which either
 * finishes at once or starts a timer and, when online, a fetch. Whichever ends first decides the
 * session: SaveFetchedValues stores the remote values, or TimeOut settles for the defaults and a
 * later answer is ignored. The logging methods do not look at that state; each wraps its Firebase
 * call in Guarded.
 */
#include "sdk/analytics/FirebaseManager.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "platform/net/Reachability.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/RemoteConfig.h"
#include "sdk/analytics/RemoteConfigManager.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Internal::Managers {
namespace {

using Api::Models::AnalyticsParameter;
using Engine::Services::FirebaseAnalytics;
using Engine::Services::FirebaseParameter;
namespace Names = Engine::Services::FirebaseNames;
using Utilities::TavikUtilities;

// An outside call that fails is logged and otherwise ignored; the caller is not told.
template <typename F>
void Guarded(F&& call) {
    // The lambdas capture by reference, which holds because call runs before Guarded returns.
    // Convert is called inside them, so a failed copy of the parameters is caught as well. An
    // exception not derived from std::exception still passes through.
    try {
        call();
    } catch (const std::exception& e) {
        Engine::Log::Error("Firebase log error: {}", e.what());
    }
}

std::vector<FirebaseParameter> Convert(const std::vector<AnalyticsParameter>& parameters) {
    std::vector<FirebaseParameter> out;
    out.reserve(parameters.size());
    for (const AnalyticsParameter& p : parameters) {
        if (auto* text = std::get_if<std::string>(&p.value))
            out.push_back({p.name, *text});
        else if (auto* whole = std::get_if<int>(&p.value))
            out.push_back({p.name, static_cast<int64_t>(*whole)});
        else
            out.push_back({p.name, static_cast<double>(std::get<float>(p.value))});
    }
    return out;
}

}  // namespace

void FirebaseManager::Initialize(RemoteConfigManager* remoteConfig, bool debug, bool remoteConfigOn,
                                 bool instanceIdRequested) {
    // Both flags are lowered before the worker starts; clearing them afterwards could erase a
    // completion it had already signalled.
    completeInitialization = false;
    remoteConfigsFetched = false;
    remoteConfigManager = remoteConfig;
    isDebug = debug;
    enableRemoteConfig = remoteConfigOn;
    // Needs a debug run, a request and no mark from an earlier session. Such a session prints the
    // id instead of saving the fetched values.
    isInstanceIdSession = isDebug && instanceIdRequested && !IsInstanceIdTaken();
    isInitialLaunch = TavikUtilities::IsInitialLaunch();
    // Sampled once; a connection gained before CompleteInitialization runs does not start a fetch.
    isNetworkAvailable = Engine::Reachability::IsReachable();
    // A debug run switches collection off for both Analytics and Crashlytics. The lambda copies
    // this value, so the worker reads no plain field of the object.
    const bool collect = !isDebug;
    // The dependency check answers on a worker thread; its continuation only sets the flag.
    dependencyCheck = std::async(std::launch::async, [this, collect] {
        FirebaseAnalytics::SetAnalyticsCollectionEnabled(collect);
        FirebaseAnalytics::SetCrashlyticsCollectionEnabled(collect);
        // Raised last, so when Update sees it both collection settings have been applied.
        completeInitialization = true;
    });
}

void FirebaseManager::OnDestroy() {
    // The worker writes to this object, so destruction waits for it. valid() is false when
    // Initialize never ran, and waiting on such a future is undefined behaviour.
    if (dependencyCheck.valid()) dependencyCheck.wait();
}

void FirebaseManager::Update() {
    // exchange reads and clears in one step, so one signal leads to one call.
    if (completeInitialization.exchange(false)) {
        TavikUtilities::Print("FIREBASE dependency check completed.");
        CompleteInitialization();
    }
    if (fetch && fetch->finished.load()) {
        // One line for a failed fetch, even with SDK prints off: the game goes on with the defaults.
        if (!fetch->succeeded) Engine::Log::Warning("[TAVIK]: Remote config fetch failed: {}", fetch->error);
        // Dropping the handle keeps this block from running again next frame. The flag raised here
        // is consumed by the check below in the same Update, and a failed fetch takes that path
        // too.
        fetch.reset();
        remoteConfigsFetched = true;
    }
    if (remoteConfigsFetched.exchange(false)) {
        if (isInstanceIdSession)
            PrintInstanceId();
        else
            SaveFetchedValues();
    }
}

void FirebaseManager::CompleteInitialization() {
    if (!enableRemoteConfig) {
        TavikUtilities::Print("FIREBASE initialized.");
        isInitialized = true;
        return;
    }
    if (!isInitialLaunch) {
        TavikUtilities::Print("FIREBASE Was not initial launch, continuing with old values.");
        isInitialized = true;
        return;
    }
    TavikUtilities::Print("FIREBASE Starting timer.");
    // The timer starts before the network check, so it also runs offline; there isInitialized is
    // already true when it wakes, and it changes nothing.
    StartRoutine(TimeOut());
    if (isNetworkAvailable && remoteConfigManager) {
        fetch = remoteConfigManager->InitializeRemoteConfig();
    } else {
        TavikUtilities::Print("FIREBASE There is not internet connection. Default values should be used.");
        isInitialized = true;
    }
}

Engine::Routine FirebaseManager::TimeOut() {
    co_await Engine::WaitForSecondsRealtime(ExpirationTime);
    // With the limit at 4 s, a fetch saved after 2.5 s has set isInitialized, so the routine just
    // ends. If the fetch takes 6 s, timerExpired is set at 4 s and SaveFetchedValues turns the
    // answer away.
    if (isInitialized || isInstanceIdSession) {
        TavikUtilities::Print("FIREBASE Ignoring time expiration as data is fetched.");
        co_return;
    }
    TavikUtilities::Print("FIREBASE Time expired.");
    // One line in the log even with SDK prints off: the game goes on with the defaults.
    Engine::Log::Warning("[TAVIK]: Remote config did not answer within {} s; playing with the defaults",
                         ExpirationTime);
    timerExpired = true;
    isInitialized = true;
}

void FirebaseManager::SaveFetchedValues() {
    // The timer has already reported start-up as done, so late values are neither activated nor
    // written; the settings do not change in the middle of a run.
    if (timerExpired) {
        TavikUtilities::Print("FIREBASE Fetch complete, but after expiration.");
        return;
    }
    TavikUtilities::Print("FIREBASE Activating fetch.");
    // Activation comes before saving because GetValue returns activated values. isInitialized is
    // set last, so whoever polls it finds the preferences written.
    Engine::Services::RemoteConfig::Activate();
    if (remoteConfigManager) remoteConfigManager->SaveRemoteConfigs();
    isInitialized = true;
}

bool FirebaseManager::IsInstanceIdTaken() {
    return Engine::Preferences::GetInt(InstanceIdTakenKey) == 1;
}

void FirebaseManager::SetInstanceIdTaken() {
    Engine::Preferences::SetInt(InstanceIdTakenKey, 1);
}

void FirebaseManager::PrintInstanceId() {
    Engine::Log::Info("FIREBASE InstanceId will be printed");
    if (remoteConfigManager) remoteConfigManager->PrintDeviceInstanceId();
    // With the mark stored, the next Initialize computes isInstanceIdSession as false and fetched
    // values are saved again.
    SetInstanceIdTaken();
}

// ---- analytics ----

void FirebaseManager::LogUserProperty(const std::string& key, const std::string& value) {
    Guarded([&] { FirebaseAnalytics::SetUserProperty(key, value); });
}
void FirebaseManager::LogUserId(const std::string& id) {
    Guarded([&] { FirebaseAnalytics::SetUserId(id); });
}
void FirebaseManager::LogAdsAdapterType(const std::string& type) {
    // Set as a user property; LogAdShown sends the same key as a parameter of one event.
    Guarded([&] { FirebaseAnalytics::SetUserProperty("mediation", type); });
}
void FirebaseManager::LogInitialGameStart(bool online) {
    Guarded([&] { FirebaseAnalytics::LogEvent("InitialGameStart", {{"online", int64_t(online ? 1 : 0)}}); });
}
void FirebaseManager::LogGameOpen() {
    Guarded([&] { FirebaseAnalytics::LogEvent(Names::EventAppOpen); });
}
void FirebaseManager::LogGameStart(bool online, float loadTime) {
    Guarded([&] {
        FirebaseAnalytics::LogEvent("GameStart", {{"online", int64_t(online ? 1 : 0)}, {"loadTime", double(loadTime)}});
    });
}
void FirebaseManager::LogTotalPlayTime(int playTime) {
    Guarded([&] { FirebaseAnalytics::LogEvent("TotalPlayTime", {{"playTime", int64_t(playTime)}}); });
}
void FirebaseManager::LogLevelStart(int levelId) {
    // The level's number goes under Firebase's level-name parameter. LogLevelCompleted uses the
    // same key, so starts and ends can be matched.
    Guarded([&] { FirebaseAnalytics::LogEvent(Names::EventLevelStart, {{Names::ParameterLevelName, int64_t(levelId)}}); });
}
void FirebaseManager::LogLevelCompleted(int levelId, int success, float score) {
    Guarded([&] {
        FirebaseAnalytics::LogEvent(Names::EventLevelEnd, {{Names::ParameterLevelName, int64_t(levelId)},
                                                           {Names::ParameterSuccess, int64_t(success)},
                                                           {"score", double(score)}});
    });
}
void FirebaseManager::LogLevelPlayTime(int levelId, float playTime) {
    Guarded([&] {
        FirebaseAnalytics::LogEvent("LevelTime", {{"levelId", int64_t(levelId)}, {"playTime", double(playTime)}});
    });
}
void FirebaseManager::LogTutorialStarted() {
    Guarded([&] { FirebaseAnalytics::LogEvent(Names::EventTutorialBegin); });
}
void FirebaseManager::LogTutorialCompleted() {
    Guarded([&] { FirebaseAnalytics::LogEvent(Names::EventTutorialComplete); });
}
void FirebaseManager::LogAdShown(const std::string& adType, const std::string& network, const std::string& adUnitId,
                                 const std::string& adsAdapterType) {
    Guarded([&] {
        FirebaseAnalytics::LogEvent(
            "AdShown", {{"type", adType}, {"network", network}, {"adUnitId", adUnitId}, {"mediation", adsAdapterType}});
    });
}
void FirebaseManager::LogImpressionTracked(const std::string& json) {
    Guarded([&] { FirebaseAnalytics::LogEvent("ImpressionTracked", {{"json", json}}); });
}
void FirebaseManager::LogAdViewRewarded(const std::vector<AnalyticsParameter>& parameters) {
    Guarded([&] { FirebaseAnalytics::LogEvent("AdViewRewarded", Convert(parameters)); });
}
void FirebaseManager::LogAdViewInterstitial(const std::vector<AnalyticsParameter>& parameters) {
    Guarded([&] { FirebaseAnalytics::LogEvent("AdViewInterstitial", Convert(parameters)); });
}
void FirebaseManager::LogSpendVirtualCurrency(const std::string& currency, int value) {
    Guarded([&] {
        // The item name is fixed, so spending is told apart by currency and amount alone.
        FirebaseAnalytics::LogEvent(Names::EventSpendVirtualCurrency,
                                    {{Names::ParameterItemName, std::string("Inventory")},
                                     {Names::ParameterVirtualCurrencyName, currency},
                                     {Names::ParameterValue, int64_t(value)}});
    });
}
void FirebaseManager::LogEarnVirtualCurrency(const std::string& currency, int value) {
    Guarded([&] {
        FirebaseAnalytics::LogEvent(Names::EventEarnVirtualCurrency, {{Names::ParameterVirtualCurrencyName, currency},
                                                                      {Names::ParameterValue, int64_t(value)}});
    });
}
void FirebaseManager::LogCustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
    Guarded([&] { FirebaseAnalytics::LogEvent(eventName, Convert(parameters)); });
}
void FirebaseManager::LogAtt(const std::string& attType) {
    Guarded([&] { FirebaseAnalytics::LogEvent("ATTDialog", {{"attType", attType}}); });
}

}  // namespace TavikSdk::Internal::Managers
