/*
 * Holds the naming rule for MoPub impressions and the set-up of the two adapters that provide no
 * API. Their Configure methods store what they are given and return null even on success, so a
 * caller must ask ConfigurationFailed to tell a fault from an adapter without an API.
 */
#include "sdk/ads/TavikAdsAdapterBase.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace TavikSdk::Internal::Adapters {
namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a signed char holding a non-ASCII byte would produce.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// The network name decides first and the ad group fills the gaps. Empty network with group
// "Marketplace" gives "mopub_marketplace"; network "marketplace" gives "mopub_bidding"; other
// names pass through with their case unchanged. Two empty names give an empty result.
std::string TavikAdsAdapterBase::GetMoPubNetworkName(const std::string& networkName,
                                                     const std::string& adGroupName) {
    if (networkName.empty()) {
        if (adGroupName.empty()) return {};
        const std::string group = Lower(adGroupName);
        return group == "marketplace" ? "mopub_marketplace" : group;
    }
    if (networkName == "marketplace") return "mopub_bidding";
    if (networkName == "custom_native" && !adGroupName.empty()) {
        // The first word of the group stands for the network: "Acme Tier 1" becomes "acme". With
        // no blank, find_first_of returns npos and substr takes the whole name.
        const size_t space = adGroupName.find_first_of(" \t\r\n");
        return Lower(adGroupName.substr(0, space));
    }
    return networkName;
}

Interfaces::IAdsApi* TavikMoPubAdapter::Configure(Managers::AdsManager* manager,
                                                  const std::vector<Api::Models::AdsSdkData>& list,
                                                  Api::Enums::AdsSdkType /*gdprSource*/) {
    adsManager = manager;
    if (list.empty()) {
        Engine::Log::Error("[TAVIK]: the MoPub adapter needs at least one adsSdks entry");
        configurationFailed = true;
        return nullptr;
    }
    adsSdkData = list.front();
    return nullptr;
}

Interfaces::IAdsApi* TavikHybridAdapter::Configure(Managers::AdsManager* manager,
                                                   const std::vector<Api::Models::AdsSdkData>& list,
                                                   Api::Enums::AdsSdkType source) {
    adsManager = manager;
    adsSdkData = list;
    gdprSource = source;
    return nullptr;
}

}  // namespace TavikSdk::Internal::Adapters
