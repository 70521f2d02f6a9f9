/*
 * Declares the component that owns Firebase's start-up state and the entry points for its events.
 * Initialize comes first, Update then moves the state forward, and IsInitialized tells a poller
 * when start-up has been decided. The atomics carry signals between steps, while the plain fields
 * are left to the main thread.
 */
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "sdk/core/AnalyticsParameter.h"

namespace Engine::Services {
// A declaration is enough here, since shared_ptr can hold an incomplete type; only the source file
// needs the members.
struct RemoteFetch;
}

namespace TavikSdk::Internal::Managers {

// The two managers refer to each other, so declaring this one instead of including its header
// avoids an include cycle.
class RemoteConfigManager;

// Starts Firebase, decides whether remote values are fetched at this launch (only the initial one, and only
// online), bounds that fetch by ExpirationTime seconds of real time, and then carries every Firebase
// Analytics event of the SDK. Worker threads only set the two flags; everything else runs on the main thread.
class FirebaseManager : public Engine::Component {
public:
    static constexpr float ExpirationTime = 4.0f;
    static constexpr const char* InstanceIdTakenKey = "instanceIdTaken";

    // True means that waiting is over, not that remote values arrived: being offline, a later
    // launch or an expired timer sets it too.
    bool IsInitialized() const { return isInitialized; }
    bool IsInstanceIdSession() const { return isInstanceIdSession; }

    void Initialize(RemoteConfigManager* remoteConfigManager, bool isDebug, bool enableRemoteConfig,
                    bool instanceIdRequested);
    void Update() override;
    void OnDestroy() override;

    void LogUserProperty(const std::string& key, const std::string& value);
    void LogUserId(const std::string& id);
    void LogInitialGameStart(bool online);
    void LogGameOpen();
    void LogGameStart(bool online, float loadTime);
    void LogTotalPlayTime(int playTime);
    void LogLevelStart(int levelId);
    void LogLevelCompleted(int levelId, int success, float score);
    void LogLevelPlayTime(int levelId, float playTime);
    void LogTutorialStarted();
    void LogTutorialCompleted();
    void LogAdsAdapterType(const std::string& type);
    void LogAdShown(const std::string& adType, const std::string& network, const std::string& adUnitId,
                    const std::string& adsAdapterType);
    void LogImpressionTracked(const std::string& json);
    void LogAdViewRewarded(const std::vector<Api::Models::AnalyticsParameter>& parameters);
    void LogAdViewInterstitial(const std::vector<Api::Models::AnalyticsParameter>& parameters);
    void LogSpendVirtualCurrency(const std::string& currency, int value);
    void LogEarnVirtualCurrency(const std::string& currency, int value);
    void LogCustomEvent(const std::string& eventName, const std::vector<Api::Models::AnalyticsParameter>& parameters);
    void LogAtt(const std::string& attType);

    static bool IsInstanceIdTaken();
    static void SetInstanceIdTaken();
    // Also stores the taken mark, so calling it affects later sessions.
    void PrintInstanceId();

private:
    void CompleteInitialization();
    void SaveFetchedValues();
    Engine::Routine TimeOut();

    bool isInitialized = false;
    bool isInstanceIdSession = false;
    bool isInitialLaunch = false;
    bool isNetworkAvailable = false;
    // Set by TimeOut and read by SaveFetchedValues to turn a late fetch away.
    bool timerExpired = false;
    std::atomic<bool> remoteConfigsFetched{false};
    bool isDebug = false;
    Engine::Ref<RemoteConfigManager> remoteConfigManager;
    // Raised by the worker and lowered by Update.
    std::atomic<bool> completeInitialization{false};
    bool enableRemoteConfig = false;

    // Declared after the atomics and so destroyed before them; the destructor of a std::async
    // future blocks until its task has ended, so the flag outlives the worker.
    std::future<void> dependencyCheck;
    // Null unless a fetch is in progress; Update polls it and drops it when finished.
    std::shared_ptr<Engine::Services::RemoteFetch> fetch;
};

}  // namespace TavikSdk::Internal::Managers
