/*
 * Picks the first non-empty string as a network's key; the banner id is returned even if empty.
 */
#include "sdk/ads/AdsSdkData.h"

namespace TavikSdk::Api::Models {

const std::string& AdsSdkData::GetSdkKey() const {
    if (!adsSdkKey.empty()) return adsSdkKey;
    if (!RewardedId().empty()) return RewardedId();
    if (!InterstitialId().empty()) return InterstitialId();
    return BannerId();
}

}  // namespace TavikSdk::Api::Models
