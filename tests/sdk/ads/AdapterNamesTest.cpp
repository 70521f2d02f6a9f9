#include <gtest/gtest.h>

#include <string>

#include "sdk/ads/TavikAdsAdapterBase.h"

namespace TavikSdk::Internal::Adapters {
namespace {

// The analytics network name made from the two names a MoPub impression carries.
TEST(AdapterNamesTest, MoPubImpressionNamesBecomeTheAnalyticsNetworkName) {
    struct Case {
        const char* network;
        const char* adGroup;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", ""},
        {"", "Marketplace", "mopub_marketplace"},
        {"", "MARKETPLACE", "mopub_marketplace"},
        {"", "AdColony Video", "adcolony video"},  // the group name in lower case, spaces kept
        {"marketplace", "", "mopub_bidding"},
        {"marketplace", "Anything At All", "mopub_bidding"},
        {"custom_native", "Facebook Native Ads", "facebook"},
        {"custom_native", "Unity", "unity"},
        {"custom_native", "", "custom_native"},
        {"Marketplace", "", "Marketplace"},  // only the exact lower-case word is MoPub's own bidding
        {"applovin_sdk", "Some Group", "applovin_sdk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TavikAdsAdapterBase::GetMoPubNetworkName(c.network, c.adGroup), c.expected)
            << "network '" << c.network << "', ad group '" << c.adGroup << "'";
}

}  // namespace
}  // namespace TavikSdk::Internal::Adapters
