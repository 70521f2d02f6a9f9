#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/app/Application.h"
#include "sdk/ads/NetworkConfigs.h"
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

// The MoPub networks' set-ups: the class name and app id follow the platform (Android's on Android, iOS's
// everywhere else) and each network's settings carry its keys in the spellings its adapters read.
TEST(AdapterNamesTest, NetworkConfigurationsFollowThePlatform) {
    CustomFyberNetworkConfig fyber;
    fyber.androidAppId = "a-app";
    fyber.iosAppId = "i-app";
    CustomInMobiNetworkConfig inMobi;
    inMobi.accountid = "acc";
    CustomSmaatoNetworkConfig smaato;
    smaato.publisherId = "pub";
    CustomA4GNetworkConfig a4g;

    using Settings = std::map<std::string, std::string>;
    EXPECT_EQ(fyber.AdapterConfigurationClassName(), "FyberAdapterConfiguration");
    EXPECT_EQ(fyber.NetworkConfiguration(), (Settings{{"appID", "i-app"}}));
    EXPECT_EQ(inMobi.NetworkConfiguration(), (Settings{{"accountid", "acc"}, {"accountId", "acc"}}));
    EXPECT_EQ(smaato.NetworkConfiguration(), (Settings{{"publisherId", "pub"}}));
    EXPECT_TRUE(a4g.NetworkConfiguration().empty());
    EXPECT_TRUE(a4g.AdapterConfigurationClassName().empty());

    Engine::Application::SetPlatformForTests("Android", "");
    EXPECT_EQ(fyber.AdapterConfigurationClassName(), "com.mopub.mobileads.FyberAdapterConfiguration");
    EXPECT_EQ(fyber.appID(), "a-app");
    EXPECT_EQ(fyber.NetworkConfiguration(), (Settings{{"appID", "a-app"}}));
    EXPECT_EQ(smaato.AdapterConfigurationClassName(), "com.mopub.mobileads.SmaatoAdapterConfiguration");
    Engine::Application::SetPlatformForTests("", "");
    EXPECT_EQ(inMobi.AdapterConfigurationClassName(), "InMobiAdapterConfiguration");
}

}  // namespace
}  // namespace TavikSdk::Internal::Adapters
