/*
 * Loads TavikConfig from the shipped assets and from small files written to a temporary root, and
 * checks both the mapped fields and the wording of failures. Three outcomes are kept apart: a
 * missing or unreadable file fails the load, a value of the wrong kind fails it too, and an
 * unknown ads adapter type loads but is noted in `adsProblems`. Messages must name the file and
 * key without repeating the value, since a config can hold keys and tokens. A TemporaryAssetsRoot
 * has to exist before Load is called, or the shipped file is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/VideoClip.h"
#include "platform/services/AdNetworkSettings.h"
#include "sdk/core/TavikConfig.h"
#include "tests/sdk/core/TavikTesting.h"

namespace TavikSdk::Api {
namespace {

using Engine::Log;
using Testing::TemporaryAssetsRoot;

// Ads on the local network, analytics, remote configuration and Facebook ship on (their service
// addresses are empty: offline-first).
TEST(TavikConfigTest, ShippedAssetHasAdsOnTheLocalNetworkAndTheAnalyticsServicesOnWithoutKeys) {
    // No temporary root here, so this reads the real asset. A change to the shipped configuration
    // has to be matched below.
    auto config = TavikConfig::Load();
    ASSERT_TRUE(config.ok()) << config.error();
    const TavikConfig& c = config.value();
    for (bool enabled : {c.enableGameAnalytics, c.enableFacebook, c.enableFirebase, c.enableRemoteConfig,
                         c.enableAdjust, c.enableAds, c.crossPromoBanner, c.crossPromoInterstitial})
        EXPECT_TRUE(enabled);
    for (bool enabled : {c.isDebug, c.isPrintsOn, c.requestInstanceId})
        EXPECT_FALSE(enabled);
    EXPECT_EQ(c.interstitialFrequencyLimitingMs, 30000);
    EXPECT_TRUE(c.adsProblems.empty());
    EXPECT_FALSE(c.appName.empty());
    EXPECT_FALSE(c.appIconSprite.empty());
    // Cross-promotion is the SDK's own and needs no service: it ships on, with clips that load.
    EXPECT_TRUE(c.crossPromoBanner);
    EXPECT_TRUE(c.crossPromoInterstitial);
    EXPECT_EQ(c.crossPromoInterstitialMaxShowCount, 2);
    // Goes through pointers so that the fields are not copied, and loads each clip, which catches
    // a name that points to no usable file.
    for (const std::string* clip : {&c.crossPromoBannerVideoClip, &c.crossPromoInterstitialVideoClip}) {
        auto loaded = Engine::VideoClip::Load(*clip);
        EXPECT_TRUE(loaded.ok()) << *clip << ": " << loaded.error();
    }
    // These fields stay empty in the shipped asset. A real key put there would fail the test.
    for (const std::string* secret :
         {&c.gameAnalyticsIosGameKey, &c.gameAnalyticsIosSecretKey, &c.gameAnalyticsAndroidGameKey,
          &c.gameAnalyticsAndroidSecretKey, &c.facebookAppIdKey, &c.adjustAppTokenKey})
        EXPECT_TRUE(secret->empty());
    EXPECT_TRUE(c.adjustSecretKeys.empty());
    // The units and key are the local network's own (assets/Services/AdNetwork.json).
    ASSERT_EQ(c.adsSdks.size(), 1u);
    // The expected ids come from the network's own settings file rather than from literals, so the
    // two assets can't drift apart unnoticed.
    auto network = Engine::Services::AdNetworkSettings::Load();
    ASSERT_TRUE(network.ok()) << network.error();
    EXPECT_EQ(c.adsSdks[0].GetSdkKey(), network->sdkKey);
    EXPECT_EQ(c.adsSdks[0].BannerId(), network->bannerUnit);
    EXPECT_EQ(c.adsSdks[0].InterstitialId(), network->interstitialUnit);
    EXPECT_EQ(c.adsSdks[0].RewardedId(), network->rewardedUnit);
    EXPECT_EQ(c.mainSceneName, "Game");
    EXPECT_FLOAT_EQ(c.loadingSliderDuration, 2.0f);
}

// One document covers flags, numbers, text, enums, lists and nested records. It also has a key the
// config doesn't know, which must be passed over without an error so that newer files still load.
TEST(TavikConfigTest, MapsEveryKindOfFieldAndKeepsDefaultsForMissingKeys) {
    TemporaryAssetsRoot assets;
    assets.WriteConfig(R"({
        "isPrintsOn": true,
        "loadingSliderDuration": 3.5,
        "mainSceneName": "Runway",
        "adjustEnvironment": "Production",
        "adjustSecretKeys": [1, 9007199254740993, 3, 4, 5],
        "adjustTuples": [{"eventName": "GameStart", "eventToken": "abc123"}],
        "adsSdks": [{"type": "MoPub", "androidRewardedId": "rw-1", "iosRewardedId": "ios-rw"}],
        "gdprSource": "MoPub",
        "interstitialFrequencyLimitingMs": 4294967296000,
        "crossPromoInterstitialMaxShowCount": 3,
        "someFutureField": {"anything": [1, 2]}
    })");
    auto config = TavikConfig::Load();
    ASSERT_TRUE(config.ok()) << config.error();
    const TavikConfig& c = config.value();
    EXPECT_TRUE(c.isPrintsOn);
    EXPECT_FLOAT_EQ(c.loadingSliderDuration, 3.5f);
    EXPECT_EQ(c.mainSceneName, "Runway");
    EXPECT_EQ(c.adjustEnvironment, Enums::AdjustEnvironment::Production);
    // 9007199254740993 is 2^53 + 1, the first whole number a double can't hold. Read through a
    // double it would come back as 9007199254740992, so integers must stay integers all the way.
    EXPECT_EQ(c.adjustSecretKeys, (std::vector<int64_t>{1, 9007199254740993, 3, 4, 5}));
    ASSERT_EQ(c.adjustTuples.size(), 1u);
    EXPECT_EQ(c.adjustTuples[0].eventName, "GameStart");
    EXPECT_EQ(c.adjustTuples[0].eventToken, "abc123");
    ASSERT_EQ(c.adsSdks.size(), 1u);
    EXPECT_EQ(c.adsSdks[0].type, Enums::AdsSdkType::MoPub);
    EXPECT_EQ(c.adsSdks[0].GetSdkKey(), "rw-1");  // no SDK key: the running platform's rewarded id
    EXPECT_EQ(c.gdprSource, Enums::AdsSdkType::MoPub);
    // The value is 1000 times 2^32, so storing it in 32 bits would leave 0. The field has to stay
    // 64 bits wide.
    EXPECT_EQ(c.interstitialFrequencyLimitingMs, 4294967296000);
    EXPECT_EQ(c.crossPromoInterstitialMaxShowCount, 3);
    // Keys the file leaves out keep a new record's defaults.
    EXPECT_TRUE(c.showAttOnIosAutomatically);
    EXPECT_TRUE(c.autoReplaceAndroidGradle);
    // Ads are off unless the file turns them on, whereas the shipped asset does turn them on.
    EXPECT_FALSE(c.enableAds);
}

// The temporary root is left without a config, so there is no file to find. The message is
// compared whole, and changing its wording breaks this test.
TEST(TavikConfigTest, MissingFileFailsWithTheFixedMessage) {
    TemporaryAssetsRoot assets;
    auto config = TavikConfig::Load();
    ASSERT_FALSE(config.ok());
    EXPECT_EQ(config.error(), "Can't find TavikConfig file.");
}

// A file that is there but is not JSON is said to be invalid, naming it and the parse error, never "can't
// find"; the file's text is never quoted.
TEST(TavikConfigTest, FileThatIsNotJsonIsInvalidNotMissing) {
    // An empty file, text that is no JSON at all, and an object with a broken literal. The empty
    // one matters most, as it could easily be taken for a missing file.
    const char* contents[] = {"", "enableAds = true", "{\"enableAds\": tru}"};
    for (const char* text : contents) {
        SCOPED_TRACE(text);
        TemporaryAssetsRoot assets;
        assets.WriteConfig(text);
        auto config = TavikConfig::Load();
        ASSERT_FALSE(config.ok());
        EXPECT_TRUE(config.error().starts_with("The TavikConfig file ")) << config.error();
        // The message is checked in two pieces because the path of the temporary root, different
        // from run to run, stands between them.
        EXPECT_NE(config.error().find("TavikConfig.json is invalid: "), std::string::npos) << config.error();
        EXPECT_EQ(config.error().find("Can't find"), std::string::npos) << config.error();
        // An empty file has no text that could be quoted.
        if (*text) {
            EXPECT_EQ(config.error().find("tru}"), std::string::npos) << config.error();
        }
    }
}

// A syntax error inside a string must not put the text around it, perhaps a token, into the log.
TEST(TavikConfigTest, SyntaxErrorsNeverEchoTheFile) {
    TemporaryAssetsRoot assets;
    // The escape puts a real line break inside the JSON string, which JSON forbids, so parsing
    // stops right after the token. Parser errors often quote the text last read, and here that
    // would be the token.
    assets.WriteConfig("{\"adjustAppTokenKey\": \"SeCrEt-Token\n\"}");
    // Drops earlier log lines, so that both checks below speak only of this load.
    Log::ClearCaptured();
    EXPECT_FALSE(TavikConfig::Load().ok());
    // Shows that the failure was logged at all. Without it, the check for the token would also
    // pass on an empty log.
    EXPECT_TRUE(Log::Contains("TavikConfig.json"));
    EXPECT_FALSE(Log::Contains("SeCrEt"));
}

// A number and an unknown name are treated alike: the load succeeds and one problem is recorded,
// so a bad ads entry does not take the rest of the configuration down with it.
TEST(TavikConfigTest, AnUnknownAdapterTypeIsKeptAsAnAdsProblemNamingTheFileAndKey) {
    for (const char* json : {R"({"adsSdks": [{"type": 1}]})", R"({"adsSdks": [{"type": "Ironsource"}]})"}) {
        SCOPED_TRACE(json);
        TemporaryAssetsRoot assets;
        assets.WriteConfig(json);
        auto config = TavikConfig::Load();
        ASSERT_TRUE(config.ok()) << config.error();
        ASSERT_EQ(config->adsProblems.size(), 1u);
        EXPECT_NE(config->adsProblems[0].find(assets.ConfigFile().string()), std::string::npos);
        EXPECT_NE(config->adsProblems[0].find("key 'adsSdks[0].type'"), std::string::npos);
    }
}

// Unlike an unknown adapter type, these errors fail the whole load. List entries are named by
// index, so a bad second secret key is reported as 'adjustSecretKeys[1]'.
TEST(TavikConfigTest, WrongValuesNameTheFileAndKeyButNeverTheValue) {
    struct Case {
        const char* json;
        const char* key;
        // Null where the case makes no claim about the value.
        const char* hidden;  // a value that must not appear in the message
    };
    // The cases include valid JSON of the wrong shape: "[1, 2]" parses but is no object, so the
    // message says "(document)" in place of a key. 18446744073709551615 is 2^64 - 1, above the
    // largest signed 64-bit value, and must be refused rather than wrap to -1.
    const Case cases[] = {
        {R"({"enableAds": "yes"})", "key 'enableAds'", "yes"},
        {R"({"adjustAppTokenKey": 734519})", "key 'adjustAppTokenKey'", "734519"},
        {R"({"adjustSecretKeys": [1, 2.71828]})", "key 'adjustSecretKeys[1]'", "2.71828"},
        {R"({"adjustSecretKeys": "12345"})", "key 'adjustSecretKeys'", "12345"},
        {R"({"interstitialFrequencyLimitingMs": 18446744073709551615})",
         "key 'interstitialFrequencyLimitingMs'", "18446744073709551615"},
        {R"({"adjustEnvironment": "Prod"})", "key 'adjustEnvironment'", nullptr},
        {R"({"adjustTuples": [{"eventName": "GameStart", "eventToken": 99881}]})",
         "key 'adjustTuples[0].eventToken'", "99881"},
        {"[1, 2]", "(document)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TemporaryAssetsRoot assets;
        assets.WriteConfig(c.json);
        auto config = TavikConfig::Load();
        ASSERT_FALSE(config.ok());
        EXPECT_NE(config.error().find(assets.ConfigFile().string()), std::string::npos) << config.error();
        EXPECT_NE(config.error().find(c.key), std::string::npos) << config.error();
        if (c.hidden) {
            EXPECT_EQ(config.error().find(c.hidden), std::string::npos) << config.error();
        }
    }
}

}  // namespace
}  // namespace TavikSdk::Api
