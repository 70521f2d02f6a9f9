#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/MediationNetwork.h"
#include "sdk/ads/AdRequestHelper.h"
#include "sdk/ads/TavikAdsAdapterBase.h"

namespace TavikSdk::Internal::Adapters {

// The adapter for the MAX-style mediation behind Engine::Services::IMediationNetwork. Load failures reach
// the retry scheduler on the frame after the network reported them.
class TavikMaxAdapter : public TavikAdsAdapterBase, public Interfaces::IAdsApi {
public:
    enum class DialogState { NotDetermined, Applies, DoesNotApply };

    // The network it talks to; Configure takes the installed local network when none was set.
    Engine::Services::IMediationNetwork* network = nullptr;

    Interfaces::IAdsApi* Configure(Managers::AdsManager* adsManager,
                                   const std::vector<Api::Models::AdsSdkData>& adsSdkData,
                                   Api::Enums::AdsSdkType gdprSource) override;
    void Update() override;

    // ---- IAdsApi ----
    void InitializeAdsSdk(std::function<void()> onGdprSourceReady, std::function<void()> onInitialized) override;
    void ShowDebugger() override;
    void SetHasUserConsent(bool consent) override;
    bool IsInGdprDistrict() override;
    void SetUserId(const std::string& adId) override;
    void InitializeBannerAds() override;
    void ShowBanner() override;
    void HideBanner() override;
    void InitializeInterstitialAds() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void StopInterstitialWaitingCoroutine() override;
    void InitializeRewardedAds() override;
    void LoadRewarded() override;
    bool IsRewardedReady() override;
    void ShowRewarded() override;
    void StopRewardedWaitingCoroutine() override;
    bool IsTablet() override;
    std::string GetAdapterType() override { return "max"; }

    std::string GetAdNetworkName(const std::string& unitId) const;
    Controllers::AdRequestHelper* RequestHelper() { return adRequestHelper.get(); }
    DialogState ConsentDialogState() const { return dialogState; }

private:
    void Trace(Engine::Services::AdFormat format, const char* step, const std::string& unitId,
               const std::string& networkName, const std::string& source = {}) const;

    Api::Models::AdsSdkData adsSdkData;
    std::unique_ptr<Controllers::AdRequestHelper> adRequestHelper;
    Managers::AdsManager* adsManager = nullptr;  // the manager on the same object, which outlives no adapter
    std::string interstitialNetworkName;
    std::string rewardedNetworkName;
    bool isInterstitialFailed = false;
    bool isRewardedFailed = false;
    DialogState dialogState = DialogState::NotDetermined;
};

}  // namespace TavikSdk::Internal::Adapters
