#pragma once

#include <string>

#include "sdk/ads/AdsSdkType.h"

namespace TavikSdk::Api::Models {

// One mediation network's key and ad unit ids, an entry of the configuration's adsSdks list.
struct AdsSdkData {
    Enums::AdsSdkType type = Enums::AdsSdkType::Max;
    std::string adsSdkKey;
    std::string iosBannerId;
    std::string androidBannerId;
    std::string iosInterstitialId;
    std::string androidInterstitialId;
    std::string iosRewardedId;
    std::string androidRewardedId;
    // The configuration named an adapter type this build does not know.
    bool unknownType = false;

    // The running platform's unit ids; every platform but iOS uses the Android ones.
    const std::string& BannerId() const { return IsIos() ? iosBannerId : androidBannerId; }
    const std::string& InterstitialId() const { return IsIos() ? iosInterstitialId : androidInterstitialId; }
    const std::string& RewardedId() const { return IsIos() ? iosRewardedId : androidRewardedId; }
    static bool IsIos() { return false; }
    // Some networks are configured by unit id alone; fall back through the ids in this order.
    const std::string& GetSdkKey() const;
};

}  // namespace TavikSdk::Api::Models
