/*
 * Carries the ads manager's requests to one mediation network and turns that network's events back
 * into manager calls, traces and retries. Configure has to succeed first, because the ad calls use
 * network without a null test. A format's set-up call belongs before its first load, since that is
 * where its handlers are installed. The handlers hold a Ref to the adapter and test it, so an
 * event that arrives after the adapter is gone does nothing. The network's name is remembered at
 * show time, so later events of the same ad can report it.
 */
#include "sdk/ads/TavikMaxAdapter.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/LocalMediationNetwork.h"
#include "sdk/ads/AdsManager.h"

namespace TavikSdk::Internal::Adapters {

using Engine::Services::AdEvents;
using Engine::Services::AdFormat;
using NetworkConsent = Engine::Services::ConsentDialogState;

Interfaces::IAdsApi* TavikMaxAdapter::Configure(Managers::AdsManager* manager,
                                                const std::vector<Api::Models::AdsSdkData>& list,
                                                Api::Enums::AdsSdkType /*gdprSource*/) {
    adsManager = manager;
    if (list.empty()) {
        Engine::Log::Error("[TAVIK]: the MAX adapter needs at least one adsSdks entry");
        configurationFailed = true;
        return nullptr;
    }
    // The first entry supplies the key and the ad unit ids; further entries are ignored here.
    adsSdkData = list.front();
    // A network assigned beforehand is kept, so another implementation can be put in before
    // Configure runs.
    if (!network) network = Engine::Services::LocalMediationNetwork::Instance();
    if (!network) {
        Engine::Log::Warning("[TAVIK]: no mediation network is installed; the MAX adapter has nothing to talk to");
        configurationFailed = true;
        return nullptr;
    }
    // Built last, after the failure exits: Update tests this pointer, so an adapter whose first
    // set-up failed schedules no retries.
    adRequestHelper = std::make_unique<Controllers::AdRequestHelper>(this, this);
    dialogState = DialogState::NotDetermined;
    return this;
}

// Hands load failures noted by the event handlers to the retry helper. The flags are booleans, so
// two failures of one format between updates lead to one call.
void TavikMaxAdapter::Update() {
    if (!adRequestHelper) return;
    if (isInterstitialFailed) {
        // Cleared before the call: if the helper starts a load that fails at once, the handler
        // sets the flag again and the next Update sees it. Clearing afterwards would lose that
        // failure.
        isInterstitialFailed = false;
        adRequestHelper->InterstitialAdRequestFailed();
    }
    if (isRewardedFailed) {
        isRewardedFailed = false;
        adRequestHelper->RewardedAdRequestFailed();
    }
}

// Writes one ad event to the trace, and does no work when tracing is off.
void TavikMaxAdapter::Trace(AdFormat format, const char* step, const std::string& unitId,
                            const std::string& networkName, const std::string& source) const {
    if (!Engine::Trace::Enabled()) return;
    std::string who = source;
    // A rewarded step without a source takes the one the manager holds. "requested" is left out
    // because LoadRewarded passes its own source. The string_view makes this a comparison of text;
    // two char pointers would compare addresses.
    if (who.empty() && format == AdFormat::Rewarded && adsManager && std::string_view(step) != "requested")
        who = adsManager->RewardedTraceSource();
    Engine::Trace::Write({{"event", "ad"},
                          {"format", Engine::Services::ToString(format)},
                          {"step", step},
                          {"unit", unitId},
                          {"network", networkName},
                          {"source", who},
                          {"t", Engine::Trace::NowMs()}});
}

// The key goes in before the start, and both callbacks wait for the network's completion call. If
// the adapter is gone by then, neither runs.
void TavikMaxAdapter::InitializeAdsSdk(std::function<void()> onGdprSourceReady, std::function<void()> onInitialized) {
    Engine::Ref<TavikMaxAdapter> self = this;
    network->SetSdkKey(adsSdkData.GetSdkKey());
    network->Initialize([self, onGdprSourceReady, onInitialized](NetworkConsent state) {
        if (!self) return;
        // Stored before the callbacks, so that IsInGdprDistrict already gives the new answer when
        // onGdprSourceReady asks. A state other than the two named ones becomes NotDetermined.
        self->dialogState = state == NetworkConsent::Applies        ? DialogState::Applies
                            : state == NetworkConsent::DoesNotApply ? DialogState::DoesNotApply
                                                                        : DialogState::NotDetermined;
        if (onGdprSourceReady) onGdprSourceReady();
        if (onInitialized) onInitialized();
    });
}

void TavikMaxAdapter::ShowDebugger() {
    network->ShowMediationDebugger();
}

void TavikMaxAdapter::SetHasUserConsent(bool consent) {
    network->SetHasUserConsent(consent);
}

// False covers both "does not apply" and "not determined", including the time before
// initialization ends. ConsentDialogState tells the two apart.
bool TavikMaxAdapter::IsInGdprDistrict() {
    return dialogState == DialogState::Applies;
}

// An id that comes before the network is initialized is dropped, not queued, so the caller has to
// pass it again later.
void TavikMaxAdapter::SetUserId(const std::string& adId) {
    if (network->IsInitialized()) network->SetUserId(adId);
}

// Empty when there is no network or it has no info on the unit, so callers need no separate check.
std::string TavikMaxAdapter::GetAdNetworkName(const std::string& unitId) const {
    auto info = network ? network->GetAdInfo(unitId) : std::nullopt;
    return info ? info->networkName : std::string();
}

bool TavikMaxAdapter::IsTablet() {
    return network->IsTablet();
}

// ---- banner ----

void TavikMaxAdapter::InitializeBannerAds() {
    Engine::Ref<TavikMaxAdapter> self = this;
    AdEvents events;
    events.loaded = [self](const std::string& unitId) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Banner, "loaded", unitId, self->GetAdNetworkName(unitId));
        self->adsManager->OnBannerLoaded();
        // No displayed handler is set for banners, so a load counts as the showing: a banner that
        // loads three times is logged three times.
        self->adsManager->LogAdShown("banner", unitId, self->GetAdNetworkName(unitId));
    };
    events.loadFailed = [self](const std::string& unitId, int code) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Banner, "load_failed", unitId, "");
        self->adsManager->OnBannerAdLoadFailed(std::to_string(code));
    };
    events.clicked = [self](const std::string& unitId) {
        if (self && self->adsManager) self->adsManager->OnBannerAdClicked(unitId);
    };
    // Handlers go in before CreateBanner, so a load that finishes at once is still heard.
    network->SetEvents(AdFormat::Banner, std::move(events));
    Trace(AdFormat::Banner, "requested", adsSdkData.BannerId(), "", "start");
    network->CreateBanner(adsSdkData.BannerId(), Engine::Services::BannerPosition::BottomCenter);
    // The fourth component, alpha, is zero, which leaves the area behind the banner transparent.
    network->SetBannerBackgroundColor(adsSdkData.BannerId(), Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void TavikMaxAdapter::ShowBanner() {
    network->ShowBanner(adsSdkData.BannerId());
}

void TavikMaxAdapter::HideBanner() {
    network->HideBanner(adsSdkData.BannerId());
}

// ---- interstitial ----

void TavikMaxAdapter::InitializeInterstitialAds() {
    Engine::Ref<TavikMaxAdapter> self = this;
    AdEvents events;
    events.loaded = [self](const std::string& unitId) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Interstitial, "loaded", unitId, self->GetAdNetworkName(unitId));
        // The retry helper learns of the success before the manager does, so its state is up to
        // date if the manager reacts by asking for more.
        if (self->adRequestHelper) self->adRequestHelper->InterstitialAdRequestSucceeded();
        self->adsManager->OnInterstitialLoadedEvent(Api::Enums::AdsSdkType::Max);
    };
    events.loadFailed = [self](const std::string& unitId, int code) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Interstitial, "load_failed", unitId, "");
        // The retry is left to Update, which keeps a new request from starting inside the
        // network's own failure callback.
        self->isInterstitialFailed = true;
        self->adsManager->OnInterstitialFailedEvent(std::to_string(code));
    };
    events.displayFailed = [self](const std::string& unitId, int code) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Interstitial, "display_failed", unitId, self->interstitialNetworkName);
        self->adsManager->InterstitialFailedToDisplayEvent(std::to_string(code));
    };
    // Tests the adapter alone, because Trace copes with a missing manager itself.
    events.displayed = [self](const std::string& unitId) {
        if (self) self->Trace(AdFormat::Interstitial, "shown", unitId, self->interstitialNetworkName);
    };
    events.hidden = [self](const std::string& unitId) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Interstitial, "closed", unitId, self->interstitialNetworkName);
        self->adsManager->LogAdShown("interstitial", unitId, self->interstitialNetworkName);
        // The order matters: the name is logged first, then cleared, and the manager is told last.
        // If its dismissal handler starts another show, ShowInterstitial stores a new name, which
        // a later clear would wipe.
        self->interstitialNetworkName.clear();
        self->adsManager->OnInterstitialDismissedEvent();
    };
    network->SetEvents(AdFormat::Interstitial, std::move(events));
}

void TavikMaxAdapter::LoadInterstitial() {
    // The argument picks the format: false for interstitial, true for rewarded. Without a manager
    // the request is traced as "retry".
    const std::string source = adsManager ? adsManager->TakeLoadSource(false) : "retry";
    Trace(AdFormat::Interstitial, "requested", adsSdkData.InterstitialId(), "", source);
    network->Load(adsSdkData.InterstitialId());
}

bool TavikMaxAdapter::IsInterstitialReady() {
    return network->IsReady(adsSdkData.InterstitialId());
}

void TavikMaxAdapter::ShowInterstitial() {
    // Read while the loaded ad's info is at hand; the shown, closed and display-failed events use
    // this copy.
    interstitialNetworkName = GetAdNetworkName(adsSdkData.InterstitialId());
    network->Show(adsSdkData.InterstitialId());
}

void TavikMaxAdapter::StopInterstitialWaitingCoroutine() {
    if (adRequestHelper) adRequestHelper->StopInterstitialWaitingCoroutine();
}

// ---- rewarded ----

void TavikMaxAdapter::InitializeRewardedAds() {
    Engine::Ref<TavikMaxAdapter> self = this;
    AdEvents events;
    events.loaded = [self](const std::string& unitId) {
        if (!self || !self->adsManager) return;
        // The empty source lets Trace fall back to the manager's rewarded source.
        self->Trace(AdFormat::Rewarded, "loaded", unitId, self->GetAdNetworkName(unitId), "");
        if (self->adRequestHelper) self->adRequestHelper->RewardedAdRequestSucceeded();
        self->adsManager->OnRewardedAdLoadedEvent(Api::Enums::AdsSdkType::Max);
    };
    events.loadFailed = [self](const std::string& unitId, int code) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Rewarded, "load_failed", unitId, "", "");
        self->isRewardedFailed = true;
        self->adsManager->OnRewardedAdFailedEvent(std::to_string(code));
    };
    events.displayFailed = [self](const std::string& unitId, int code) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Rewarded, "display_failed", unitId, self->rewardedNetworkName);
        self->adsManager->OnRewardedAdFailedToDisplayEvent(std::to_string(code));
        // The failure is reported first and a replacement requested second. The interstitial
        // handler makes no such request itself.
        self->adsManager->LoadRewardedAd();
    };
    events.displayed = [self](const std::string& unitId) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Rewarded, "shown", unitId, self->rewardedNetworkName);
        self->adsManager->OnRewardedAdDisplayedEvent();
    };
    events.clicked = [self](const std::string&) {
        if (self && self->adsManager) self->adsManager->OnRewardedAdClickedEvent();
    };
    // Unlike its interstitial counterpart, this handler neither logs the showing nor clears the
    // name; the reward handler does both.
    events.hidden = [self](const std::string& unitId) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Rewarded, "closed", unitId, self->rewardedNetworkName);
        self->adsManager->OnRewardedAdDismissedEvent();
    };
    events.rewardReceived = [self](const std::string& unitId) {
        if (!self || !self->adsManager) return;
        self->Trace(AdFormat::Rewarded, "rewarded", unitId, self->rewardedNetworkName);
        // Rewarded ads are logged as shown when the reward arrives, not on display. The name must
        // be read here before the next line clears it.
        self->adsManager->LogAdShown("rewarded", unitId, self->rewardedNetworkName);
        self->rewardedNetworkName.clear();
        self->adsManager->OnRewardedAdReceivedRewardEvent();
    };
    network->SetEvents(AdFormat::Rewarded, std::move(events));
}

void TavikMaxAdapter::LoadRewarded() {
    const std::string source = adsManager ? adsManager->TakeLoadSource(true) : "retry";
    Trace(AdFormat::Rewarded, "requested", adsSdkData.RewardedId(), "", source);
    network->Load(adsSdkData.RewardedId());
}

bool TavikMaxAdapter::IsRewardedReady() {
    return network->IsReady(adsSdkData.RewardedId());
}

void TavikMaxAdapter::ShowRewarded() {
    // Remembered before the show: the display event names the network that serves it.
    rewardedNetworkName = GetAdNetworkName(adsSdkData.RewardedId());
    network->Show(adsSdkData.RewardedId());
}

// Does nothing before Configure has built the helper.
void TavikMaxAdapter::StopRewardedWaitingCoroutine() {
    if (adRequestHelper) adRequestHelper->StopRewardedWaitingCoroutine();
}

}  // namespace TavikSdk::Internal::Adapters
