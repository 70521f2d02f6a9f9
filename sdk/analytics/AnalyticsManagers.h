#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "sdk/analytics/IAdIdTaken.h"
#include "sdk/core/TavikConfig.h"

namespace TavikSdk::Internal::Managers {

class FacebookLogin;

// GameAnalytics: design events (a path and an optional value) and progression events.
class GameAnalyticsManager : public Engine::Component {
public:
    void Initialize();
    void LogInitialGameStart(bool online);
    void LogGameStart(bool online);
    void LogGameLoadTime(float loadTime);
    void LogTotalPlayTime(int playTime);
    void LogLevelStarted(int levelId);
    void LogLevelCompleted(int levelId, int success, int score);
    void LogLevelPlayTime(int levelId, float playTime);
    void LogRewardedSource(const std::string& rewardedSource);
    void LogGdprConsentStatus(int value);
    void LogGdprShownBeforePlaying(int value);
    void LogReviewRate(int rate);
    void LogAtt(const std::string& eventName);
    void LogCrossPromo(const std::string& type);
    void LogCustomEvent(const std::string& eventName);
    void LogCustomEvent(const std::string& eventName, int value);
    void LogCustomEvent(const std::string& eventName, float value);
};

// Adjust: attribution and its device id, token events with callback and partner parameters, the
// conversion value. The app token and secret go to the service and nowhere else.
class AdjustManager : public Engine::Component {
public:
    void Initialize(Api::Enums::AdjustEnvironment environment, const std::string& appToken,
                    const std::vector<int64_t>& secretKeys, Interfaces::IAdIdTaken* listener,
                    const std::vector<Api::Models::AdjustEventTuple>& eventNames = {});
    void Update() override;
    void OnDestroy() override;
    void AttributionChangedDelegate(const std::string& adid);
    std::string GetAdId() const;
    void LogCustomEvent(const std::string& eventToken);
    void LogCustomEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters);
    void UpdateConversionValue(int value);

private:
    Engine::Ref<Engine::Object> adIdTakenListener;  // the facade, as its IAdIdTaken
};

// Facebook: SDK start and app activation; carries the login component on the same object.
class FacebookManager : public Engine::Component {
public:
    void Awake() override;
    void Initialize();
    void OnFacebookInitialized();
    bool IsFacebookInitialized() const;
    FacebookLogin* GetFacebookLogin() const { return facebookLogin.Get(); }
    void SetFacebookLogin(FacebookLogin* login) { facebookLogin = login; }

private:
    Engine::Ref<FacebookLogin> facebookLogin;
};

}  // namespace TavikSdk::Internal::Managers
