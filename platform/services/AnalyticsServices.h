#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Services {

// ---- Firebase Analytics: events with named typed parameters, user properties, the user id ----
namespace FirebaseNames {
inline constexpr const char* EventAppOpen = "app_open";
inline constexpr const char* EventLevelStart = "level_start";
inline constexpr const char* EventLevelEnd = "level_end";
inline constexpr const char* EventTutorialBegin = "tutorial_begin";
inline constexpr const char* EventTutorialComplete = "tutorial_complete";
inline constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* ParameterLevelName = "level_name";
inline constexpr const char* ParameterSuccess = "success";
inline constexpr const char* ParameterItemName = "item_name";
inline constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* ParameterValue = "value";
}  // namespace FirebaseNames

struct FirebaseParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

class FirebaseAnalytics {
public:
    // While collection is off (a debug configuration) nothing is recorded.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetCrashlyticsCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();
    static void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters = {});
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& id);
};

// ---- GameAnalytics: design events (a path and an optional value) and progression events ----
enum class ProgressionStatus { Start, Complete, Fail };

class GameAnalytics {
public:
    static void Initialize();
    static bool IsInitialized();
    static void NewDesignEvent(const std::string& eventId);
    static void NewDesignEvent(const std::string& eventId, double value);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01, int score);
};

// ---- Adjust: attribution with its device id, token events, the conversion value ----
struct AdjustConfig {
    std::string appToken;          // never recorded or logged
    int environment = 0;           // 0 sandbox, 1 production
    std::vector<int64_t> secret;   // the app secret: id and four info parts; never recorded or logged
    // The SDK's names for its event tokens, so the event log names events and never carries a token.
    std::map<std::string, std::string> eventNamesByToken;
};

struct AdjustAttribution {
    std::string adid;
};

struct AdjustEvent {
    std::string eventToken;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::vector<std::pair<std::string, std::string>> partnerParameters;
};

class Adjust {
public:
    using AttributionCallback = std::function<void(const AdjustAttribution&)>;
    static void SetAttributionCallback(AttributionCallback callback);
    // The device id is made once per installation and kept in the data directory.
    static void Start(const AdjustConfig& config);
    static bool IsStarted();
    // Main thread, each frame: delivers an attribution that arrived since the last call.
    static void Poll();
    static std::optional<AdjustAttribution> GetAttribution();
    static void TrackEvent(const AdjustEvent& event);
    static void UpdateConversionValue(int value);
    // Back to "never started" (tests).
    static void Reset();
};

}  // namespace Engine::Services
