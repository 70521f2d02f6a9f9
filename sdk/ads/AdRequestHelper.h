#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "sdk/ads/IAdsApi.h"

namespace TavikSdk::Internal::Controllers {

// Schedules the next load after a failed one, waiting longer the more loads failed in a row: 9, 13, 21, 37
// and then 60 s of game time. The adapter feeds it the failures and resets it on every loaded ad; the ads
// manager resets it (through the adapter) when the game asks for an ad that is not there.
//
// Both formats stop their running wait before starting the next one: an interstitial wait left running
// would still end in its own load, so failures while the game keeps asking would stack load chains.
class AdRequestHelper {
public:
    AdRequestHelper(Interfaces::IAdsApi* adsApi, Engine::Component* routineHost);

    void RewardedAdRequestFailed();
    void InterstitialAdRequestFailed();
    void RewardedAdRequestSucceeded();
    void InterstitialAdRequestSucceeded();
    void StopRewardedWaitingCoroutine();
    void StopInterstitialWaitingCoroutine();
    void CleanActiveRewardedRequestHandler();
    void CleanActiveInterstitialRequestHandler();

    // min(2^(power + 1) + 5, 60) seconds.
    static float GetWaitDuration(int power);

    int RewardedFailCounter() const { return rewardedFailCounter; }
    int InterstitialFailCounter() const { return interstitialFailCounter; }
    bool IsRewardedWaiting() const;
    bool IsInterstitialWaiting() const;

private:
    Engine::Routine WaitThenLoad(float seconds, bool rewarded);

    Interfaces::IAdsApi* adsApi = nullptr;  // the adapter that owns this helper and outlives it
    Engine::Ref<Engine::Component> routineHost;
    Engine::RoutineHandle activeRewardedRequestHandler;
    int rewardedFailCounter = 0;
    Engine::RoutineHandle activeInterstitialRequestHandler;
    int interstitialFailCounter = 0;
};

}  // namespace TavikSdk::Internal::Controllers
