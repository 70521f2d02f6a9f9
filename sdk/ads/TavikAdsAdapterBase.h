#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "sdk/ads/AdsSdkData.h"
#include "sdk/ads/AdsSdkType.h"
#include "sdk/ads/IAdsApi.h"

namespace TavikSdk::Internal::Managers {
class AdsManager;
}  // namespace TavikSdk::Internal::Managers

namespace TavikSdk::Internal::Adapters {

// A mediation adapter: a component beside the ads manager that turns its operations into one network's
// calls and that network's events back into calls of the manager.
class TavikAdsAdapterBase : public Engine::Component {
public:
    // The adapter's API, or null when it provides none (then every ads operation is skipped). An empty
    // list is a set-up fault: the error is logged and null returned.
    virtual Interfaces::IAdsApi* Configure(Managers::AdsManager* adsManager,
                                           const std::vector<Api::Models::AdsSdkData>& adsSdkData,
                                           Api::Enums::AdsSdkType gdprSource) = 0;

    // Set by Configure when the adapter could not be set up (as opposed to one that provides no API).
    bool ConfigurationFailed() const { return configurationFailed; }

    // A network name for analytics from the two names a MoPub impression carries.
    static std::string GetMoPubNetworkName(const std::string& networkName, const std::string& adGroupName);

protected:
    bool configurationFailed = false;
};

// MoPub, alone or together with MAX: in this build both configure themselves but provide no API.
class TavikMoPubAdapter : public TavikAdsAdapterBase {
public:
    Interfaces::IAdsApi* Configure(Managers::AdsManager* adsManager,
                                   const std::vector<Api::Models::AdsSdkData>& adsSdkData,
                                   Api::Enums::AdsSdkType gdprSource) override;

private:
    Managers::AdsManager* adsManager = nullptr;
    Api::Models::AdsSdkData adsSdkData;
};

class TavikHybridAdapter : public TavikAdsAdapterBase {
public:
    Interfaces::IAdsApi* Configure(Managers::AdsManager* adsManager,
                                   const std::vector<Api::Models::AdsSdkData>& adsSdkData,
                                   Api::Enums::AdsSdkType gdprSource) override;

private:
    Managers::AdsManager* adsManager = nullptr;
    std::vector<Api::Models::AdsSdkData> adsSdkData;
    Api::Enums::AdsSdkType gdprSource = Api::Enums::AdsSdkType::Max;
};

}  // namespace TavikSdk::Internal::Adapters
