/*
 * Keeps ad operations apart from the network that carries them out. Banner, interstitial and
 * rewarded ads have separate set-up calls, and the two full-screen formats add load, readiness,
 * show and a way to stop a pending wait. Load calls return nothing, so an implementer reports the
 * outcome by another route, as the MAX adapter does by calling the manager.
 */
#pragma once

#include <functional>
#include <string>

namespace TavikSdk::Internal::Interfaces {

// What the ads manager asks of a mediation adapter, in slot order.
class IAdsApi {
public:
    virtual ~IAdsApi() = default;
    // The MAX adapter settles its consent state, then runs onGdprSourceReady, then onInitialized.
    virtual void InitializeAdsSdk(std::function<void()> onGdprSourceReady, std::function<void()> onInitialized) = 0;
    virtual void ShowDebugger() = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual bool IsInGdprDistrict() = 0;
    virtual void SetUserId(const std::string& adId) = 0;
    virtual void InitializeBannerAds() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void InitializeInterstitialAds() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void StopInterstitialWaitingCoroutine() = 0;
    virtual void InitializeRewardedAds() = 0;
    virtual void LoadRewarded() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void ShowRewarded() = 0;
    virtual void StopRewardedWaitingCoroutine() = 0;
    virtual bool IsTablet() = 0;
    virtual std::string GetAdapterType() = 0;
};

}  // namespace TavikSdk::Internal::Interfaces
