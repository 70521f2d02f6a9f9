#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "sdk/ads/AdsSdkData.h"
#include "sdk/ads/AdsSdkType.h"

namespace TavikSdk::Api {

namespace Enums {
enum class AdjustEnvironment {
    Sandbox = 0,
    Production = 1,
};
}  // namespace Enums

namespace Models {
// An Adjust event token by the SDK's event name.
struct AdjustEventTuple {
    std::string eventName;
    std::string eventToken;
};
}  // namespace Models

// The SDK's configuration asset. Every service is off in a new record. Picture and video fields hold asset
// paths. Keys, tokens and secrets here must never be written to the log.
struct TavikConfig {
    static constexpr std::string_view AssetPath = "Tavik/TavikConfig";
    // The SDK's player-facing texts, a string table merged beside the game's
    // (assets/Tavik/TavikStrings.json).
    static constexpr const char* StringsPath = "Tavik/TavikStrings";
    static constexpr std::string_view MissingFileMessage = "Can't find TavikConfig file.";

    bool isDebug = false;
    bool isPrintsOn = false;
    bool showSplash = false;
    bool showAttOnIosAutomatically = true;
    float loadingSliderDuration = 2.0f;
    std::string mainSceneName = "Game";

    bool enableGameAnalytics = false;
    std::string gameAnalyticsIosGameKey;
    std::string gameAnalyticsIosSecretKey;
    std::string gameAnalyticsAndroidGameKey;
    std::string gameAnalyticsAndroidSecretKey;

    bool enableFacebook = false;
    std::string facebookAppIdKey;

    bool enableFirebase = false;
    bool enableRemoteConfig = false;
    bool requestInstanceId = false;

    bool enableAdjust = false;
    Enums::AdjustEnvironment adjustEnvironment = Enums::AdjustEnvironment::Sandbox;
    std::string adjustAppTokenKey;
    std::vector<int64_t> adjustSecretKeys;
    std::vector<Models::AdjustEventTuple> adjustTuples;

    bool enableAds = false;
    std::vector<Models::AdsSdkData> adsSdks;
    Enums::AdsSdkType gdprSource = Enums::AdsSdkType::Max;
    int64_t interstitialFrequencyLimitingMs = 0;

    bool crossPromoBanner = false;
    std::string crossPromoBannerUrl;
    std::string crossPromoBannerVideoClip;
    bool crossPromoInterstitial = false;
    int crossPromoInterstitialMaxShowCount = 0;
    std::string crossPromoInterstitialUrl;
    std::string crossPromoInterstitialVideoClip;

    std::string appIconSprite;
    std::string appName;

    bool autoReplaceAndroidManifest = true;
    bool autoReplaceAndroidGradle = true;
    std::string iosSigningTeamId;
    std::string iosAppId;

    // Not part of the asset: the file it was read from, for error lines, and what the ads could not use.
    std::string sourceFile = "Tavik/TavikConfig";
    std::vector<std::string> adsProblems;

    // Loads the asset at AssetPath. A missing or unreadable file fails with MissingFileMessage, a file that is
    // not JSON as invalid, naming it and the parse error; a value of the wrong type fails naming the file and
    // the key. Details go to the log, never a value.
    static Engine::Result<TavikConfig> Load();
    // Maps a parsed document; missing keys keep their defaults, unknown keys are ignored.
    static Engine::Result<TavikConfig> FromJson(const nlohmann::json& document, std::string_view context);
};

}  // namespace TavikSdk::Api
