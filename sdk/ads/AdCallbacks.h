#pragma once

#include <functional>
#include <vector>

#include "sdk/core/AnalyticsParameter.h"
#include "sdk/core/RewardedSource.h"

namespace TavikSdk::Internal::Models {

// The game's side of one interstitial request.
struct InterstitialCallback {
    std::function<void()> callbackAction;
    std::vector<Api::Models::AnalyticsParameter> extraParameters;
};

// The game's side of one rewarded request; extraParameters holds at least "source".
struct RewardedCallback {
    Api::Enums::RewardedSource rewardedSource = Api::Enums::RewardedSource::Dummy;
    std::function<void()> closedCallbackAction;
    std::function<void(Api::Enums::RewardedSource)> completedCallbackAction;
    std::function<void(bool)> loadingIndicatorAction;
    bool skipInterstitial = false;
    std::vector<Api::Models::AnalyticsParameter> extraParameters;
};

}  // namespace TavikSdk::Internal::Models
