#pragma once

#include <map>
#include <string>

#include "platform/core/Component.h"

namespace TavikSdk::Internal::Adapters {

// Set-up of one network mediated through MoPub: the name of its adapter configuration class on each
// platform and the settings handed to it. No adapter of this build reads them: with MoPub there is no
// working adapter here.
class CustomNetworkConfig : public Engine::Component {
public:
    std::string AndroidAdapterConfigurationClassName;
    std::string IosAdapterConfigurationClassName;

    // The Android name on Android, the iOS name everywhere else.
    const std::string& AdapterConfigurationClassName() const;
    virtual std::map<std::string, std::string> NetworkConfiguration() const = 0;

protected:
    static bool OnAndroid();
};

class CustomA4GNetworkConfig : public CustomNetworkConfig {
public:
    std::map<std::string, std::string> NetworkConfiguration() const override { return {}; }
};

class CustomFyberNetworkConfig : public CustomNetworkConfig {
public:
    CustomFyberNetworkConfig();
    std::string androidAppId;
    std::string iosAppId;

    // The running platform's app id, on the same rule as the class name.
    const std::string& appID() const { return OnAndroid() ? androidAppId : iosAppId; }
    std::map<std::string, std::string> NetworkConfiguration() const override { return {{"appID", appID()}}; }
};

class CustomInMobiNetworkConfig : public CustomNetworkConfig {
public:
    CustomInMobiNetworkConfig();
    std::string accountid;

    // InMobi's adapters have read the key in both spellings.
    std::map<std::string, std::string> NetworkConfiguration() const override {
        return {{"accountid", accountid}, {"accountId", accountid}};
    }
};

class CustomSmaatoNetworkConfig : public CustomNetworkConfig {
public:
    CustomSmaatoNetworkConfig();
    std::string publisherId;

    std::map<std::string, std::string> NetworkConfiguration() const override {
        return {{"publisherId", publisherId}};
    }
};

}  // namespace TavikSdk::Internal::Adapters
