#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace Engine::Services {

// How the local mediation network behaves: read from assets/Services/AdNetwork.json, and for one run
// changed by --ad-network KEY=VALUE. Times are seconds.
struct AdNetworkSettings {
    static constexpr std::string_view AssetPath = "Services/AdNetwork.json";

    struct Format {
        float fill = 1.0f;     // chance that a load finds an ad
        float latency = 1.0f;  // seconds from a load request to its answer
    };
    struct DemandSource {
        std::string name;
        float weight = 1.0f;
        float ecpm = 1.0f;  // dollars per thousand impressions
    };

    std::string sdkKey;
    std::string bannerUnit, interstitialUnit, rewardedUnit;
    float initLatency = 0.3f;
    Format banner{1.0f, 1.0f};
    Format interstitial{1.0f, 1.5f};
    Format rewarded{1.0f, 2.0f};
    float bannerRefresh = 30.0f;
    float displayFailure = 0.0f;  // chance that a ready ad fails to draw when shown
    float videoLength = 15.0f;    // a rewarded video's countdown
    float closeDelay = 3.0f;      // an interstitial's close button appears after this
    std::string region = "none";  // consent | none | unknown
    std::string tablet = "auto";  // auto | yes | no
    std::string country = "US";
    std::vector<DemandSource> demandSources;

    static Result<AdNetworkSettings> Load();
    static Result<AdNetworkSettings> FromJsonText(std::string_view text, std::string_view context);
    // One KEY=VALUE of --ad-network: fill, latency, region, failure, video, close, init, tablet, country,
    // or a format's own interstitial.fill, rewarded.latency and so on.
    Status Apply(std::string_view keyEqualsValue);
    // Every value in range; the error names the key.
    Status Check(std::string_view context) const;
};

}  // namespace Engine::Services
