/*
 * Retries failed ad loads with a growing delay, keeping a separate counter and wait for each
 * format. A failure raises its counter and starts a routine on the host, which calls the ads API's
 * load when the time is up. A load that fails again feeds the next, longer wait, while a success
 * clears both counter and wait.
 */
#include "sdk/ads/AdRequestHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Trace.h"

namespace TavikSdk::Internal::Controllers {
namespace {

void TraceRetry(const char* format, int failures, float wait) {
    Engine::Trace::Write({{"event", "ad_retry"}, {"format", format}, {"failures", failures}, {"wait", wait},
                          {"t", Engine::Trace::NowMs()}});
}

}  // namespace

AdRequestHelper::AdRequestHelper(Interfaces::IAdsApi* api, Engine::Component* host)
    : adsApi(api), routineHost(host) {}

// The first failure passes 1 and gives 2^2 + 5 = 9 s; the fifth gives 2^6 + 5 = 69, cut to 60.
// Zero or less is clamped to 0 and gives 7 s.
float AdRequestHelper::GetWaitDuration(int power) {
    // Past 2^6 the sum is over the cap anyway; clamping keeps a long failure run from overflowing.
    const float grown = std::pow(2.0f, static_cast<float>(std::clamp(power, 0, 16) + 1)) + 5.0f;
    return std::min(grown, 60.0f);
}

Engine::Routine AdRequestHelper::WaitThenLoad(float seconds, bool rewarded) {
    co_await Engine::WaitForSeconds(seconds);  // game time: slow motion stretches the wait
    if (rewarded) {
        // Cleared before the load: if the load fails inside the call, the failure path must not
        // find this still running routine and stop it.
        activeRewardedRequestHandler = {};
        adsApi->LoadRewarded();
    } else {
        activeInterstitialRequestHandler = {};
        adsApi->LoadInterstitial();
    }
}

void AdRequestHelper::RewardedAdRequestFailed() {
    ++rewardedFailCounter;
    CleanActiveRewardedRequestHandler();
    const float wait = GetWaitDuration(rewardedFailCounter);
    TraceRetry("rewarded", rewardedFailCounter, wait);
    // Without a host the failure is still counted and traced, but no retry is scheduled.
    if (routineHost) activeRewardedRequestHandler = routineHost->StartRoutine(WaitThenLoad(wait, true));
}

void AdRequestHelper::InterstitialAdRequestFailed() {
    ++interstitialFailCounter;
    CleanActiveInterstitialRequestHandler();
    const float wait = GetWaitDuration(interstitialFailCounter);
    TraceRetry("interstitial", interstitialFailCounter, wait);
    if (routineHost) activeInterstitialRequestHandler = routineHost->StartRoutine(WaitThenLoad(wait, false));
}

void AdRequestHelper::RewardedAdRequestSucceeded() {
    StopRewardedWaitingCoroutine();
}

void AdRequestHelper::InterstitialAdRequestSucceeded() {
    StopInterstitialWaitingCoroutine();
}

void AdRequestHelper::StopRewardedWaitingCoroutine() {
    rewardedFailCounter = 0;
    CleanActiveRewardedRequestHandler();
}

void AdRequestHelper::StopInterstitialWaitingCoroutine() {
    interstitialFailCounter = 0;
    CleanActiveInterstitialRequestHandler();
}

// Leaves the fail counter alone, so the failure path can replace a wait and still lengthen the
// next one.
void AdRequestHelper::CleanActiveRewardedRequestHandler() {
    if (routineHost && activeRewardedRequestHandler) routineHost->StopRoutine(activeRewardedRequestHandler);
    activeRewardedRequestHandler = {};
}

void AdRequestHelper::CleanActiveInterstitialRequestHandler() {
    if (routineHost && activeInterstitialRequestHandler) routineHost->StopRoutine(activeInterstitialRequestHandler);
    activeInterstitialRequestHandler = {};
}

bool AdRequestHelper::IsRewardedWaiting() const {
    return activeRewardedRequestHandler.IsRunning();
}

bool AdRequestHelper::IsInterstitialWaiting() const {
    return activeInterstitialRequestHandler.IsRunning();
}

}  // namespace TavikSdk::Internal::Controllers
