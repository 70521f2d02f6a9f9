/*
 * Connects the game's ad requests, the adapter's callbacks and the frame loop. Initialize has to
 * succeed first; its two ready callbacks then settle consent and start the first loads after a
 * short delay. From there a show request either opens a loaded ad or flags a load through
 * RequestLoad, and Update turns the flags into loads, rewards and interstitial follow-up. Watch
 * counts, the time of the last interstitial and the sent conversion events are kept in
 * Preferences. Both full-screen formats move that time mark, so a finished reward also delays the
 * next interstitial.
 */
#include "sdk/ads/AdsManager.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/data/Preferences.h"
#include "sdk/ads/TavikAdsAdapterBase.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Internal::Managers {

using Api::Enums::GdprStatus;
using Engine::Log;
using Engine::Preferences;
using Utilities::TavikConstants;
using Utilities::TavikUtilities;

namespace {

// Each way out of ShowInterstitialIfNecessary writes one such record, so a new return path there
// needs its own reason.
void TraceDecision(bool shown, const char* reason) {
    Engine::Trace::Write({{"event", "interstitial_decision"}, {"t", Engine::Trace::NowMs()}, {"shown", shown},
                          {"reason", reason}});
}

// With no mark stored the result is 0, which makes the elapsed time huge, so the frequency limit
// lets the request pass.
int64_t LastInterstitialTime() {
    const std::string text = Preferences::GetString(TavikConstants::InterstitialLastShownTimeStampKey, "0");
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;  // a damaged mark counts as no interstitial yet
    }
}

void StoreInterstitialTimeNow() {
    Preferences::SetString(TavikConstants::InterstitialLastShownTimeStampKey,
                           std::to_string(Engine::Clock::NowUnixMs()));
}

}  // namespace

// ---- start ----

bool AdsManager::Initialize(const Api::TavikConfig& config) {
    // May be null, so each later use tests it. Without it ads can still load, but the reports, the
    // consent dialog and the ad id subscription are skipped.
    tavik = Api::Tavik::Instance();
    tavikConfig = config;
    adapter = GetComponent<Adapters::TavikAdsAdapterBase>();
    if (!adapter) {
        Log::Error("[TAVIK]: {}: the ads manager has no mediation adapter beside it; ads stay off",
                   config.sourceFile);
        return false;
    }
    if (config.adsSdks.empty()) {
        Log::Error("[TAVIK]: {}: key 'adsSdks': needs at least one mediation network entry; ads stay off",
                   config.sourceFile);
        return false;
    }
    // ConfigurationFailed is asked only after Configure has run. The returned pointer can be null
    // too, which is why the methods below test adsApi before using it.
    adsApi = adapter->Configure(this, config.adsSdks, config.gdprSource);
    if (adapter->ConfigurationFailed()) {
        Log::Warning("[TAVIK]: the mediation adapter could not be set up; ads stay off");
        return false;
    }
    if (tavik) tavik->LogAdsAdapterType(GetAdapterType());
    // The frequency limit counts from the start of ads.
    StoreInterstitialTimeNow();
    if (tavik && tavik->EventPublisher()) {
        // The callbacks given out here can arrive much later, so they capture a Ref instead of a
        // bare this and test it before each call.
        Engine::Ref<AdsManager> self = this;
        adIdSubscription = tavik->EventPublisher()->NotifyOnAdIdAttributionReadyObservers.Subscribe(
            [self](const std::string& id) {
                if (self) self->SetAdjustIdOnAdsSdk(id);
            });
    }
    Log::Info("[TAVIK]: Manually initializing ads adapter.");
    if (adsApi) {
        Engine::Ref<AdsManager> self = this;
        // OnGdprSourceReady may open the consent dialog and records that in consentDialogShown;
        // OnAdsSdkInitialized reads it to decide whether loading has to wait.
        adsApi->InitializeAdsSdk(
            [self] {
                if (self) self->OnGdprSourceReady();
            },
            [self] {
                if (self) self->OnAdsSdkInitialized();
            });
    }
    return true;
}

void AdsManager::OnDestroy() {
    // An id of 0 means there is no subscription, as when Initialize returned early or had no
    // publisher.
    if (adIdSubscription && tavik && tavik->EventPublisher())
        tavik->EventPublisher()->NotifyOnAdIdAttributionReadyObservers.Unsubscribe(adIdSubscription);
    adIdSubscription = 0;
}

// Once an answer is saved the status is no longer ConsentIgnored, so the dialog is not offered
// again on this path.
bool AdsManager::CanOpenGdprDialog() {
    return adsApi && adsApi->IsInGdprDistrict() && TavikUtilities::GetGdprStatus() == GdprStatus::ConsentIgnored;
}

void AdsManager::OnGdprSourceReady() {
    Log::Info("[TAVIK]: GDPR Source is ready.");
    ShowGdprIfAvailable();
    if (!adsApi) return;
    const GdprStatus status = TavikUtilities::GetGdprStatus();
    // Outside the GDPR district consent starts as true, inside as false, and a saved answer
    // overrides either. A user inside who has not answered is therefore reported as false until
    // OnGdprConsentGranted sends true.
    bool consent = !adsApi->IsInGdprDistrict();
    if (status == GdprStatus::ConsentGranted) consent = true;
    if (status == GdprStatus::ConsentRefused) consent = false;
    adsApi->SetHasUserConsent(consent);
    // When the dialog was opened, the answer handlers write the consent record instead, with shown
    // set to true.
    if (!consentDialogShown)
        Engine::Trace::Write({{"event", "consent"}, {"shown", false}, {"granted", consent}});
}

void AdsManager::ShowGdprIfAvailable() {
    if (!CanOpenGdprDialog()) return;
    // A dialog that is due is logged as 1 when it opens and as 0 when the facade cannot open it
    // now. Nothing is logged when none is due.
    if (tavik && tavik->IsGdprCanBeOpened()) {
        consentDialogShown = true;
        tavik->OpenGdprConsentUi(this);
        tavik->LogGdprShownBeforePlaying(1);
    } else if (tavik) {
        tavik->LogGdprShownBeforePlaying(0);
    }
}

void AdsManager::OnAdsSdkInitialized() {
    Log::Info("[TAVIK]: Ads SDK is ready.");
    if (tavik) tavik->SetFacebookAdvertiserFlag();
    if (tavik && tavik->IsDebug() && adsApi) adsApi->ShowDebugger();
    if (tavik) SetAdjustIdOnAdsSdk(tavik->GetUserId());
    // Loading is held back only while a dialog opened by ShowGdprIfAvailable is still unanswered.
    // OnGdprConsentGranted or OnGdprConsentRefused then starts it, so both must keep their call to
    // StartLoadingAfterDelay.
    if (tavik && tavik->IsGdprCanBeOpened() && consentDialogShown && CanOpenGdprDialog()) {
        waitingForConsentAnswer = true;  // loading waits for the answer
        return;
    }
    StartLoadingAfterDelay();
}

void AdsManager::StartLoadingAfterDelay() {
    // Both the SDK's ready callback and a consent answer can lead here. The second call does
    // nothing, whether the delay is still running or already over, so the formats are not set up
    // twice.
    if (isPlacementInitialized || loadRoutine.IsRunning()) return;
    loadRoutine = StartRoutine(WaitAndLoadAds(LoadDelay));
}

Engine::Routine AdsManager::WaitAndLoadAds(float delay) {
    co_await Engine::WaitForSeconds(delay);
    // Set once the delay is over, even without an ads API; from here on a consent answer changes
    // the consent value but starts no loading.
    isPlacementInitialized = true;
    if (!adsApi) co_return;
    adsApi->InitializeBannerAds();
    adsApi->InitializeInterstitialAds();
    // These loads do not go through RequestLoad, so the source is written by hand, and before the
    // call so that it is already there if TakeLoadSource is asked during the load.
    interstitialLoadSource = "start";
    adsApi->LoadInterstitial();
    adsApi->InitializeRewardedAds();
    rewardedLoadSource = "start";
    adsApi->LoadRewarded();
}

void AdsManager::OnGdprConsentGranted() {
    // The network hears the answer before loading is started, so the first load held back for the
    // dialog already runs under it.
    if (adsApi) adsApi->SetHasUserConsent(true);
    if (!isPlacementInitialized) StartLoadingAfterDelay();
    TavikUtilities::SaveGdprStatus(GdprStatus::ConsentGranted);
    TavikUtilities::Print("OnConsentGranted", true);
    if (tavik) tavik->LogGdprConsentStatus(1);
    Engine::Trace::Write({{"event", "consent"}, {"shown", true}, {"granted", true}});
}

void AdsManager::OnGdprConsentRefused() {
    if (adsApi) adsApi->SetHasUserConsent(false);
    // A refusal does not turn ads off: loading starts just as after a grant, only with consent set
    // to false.
    if (!isPlacementInitialized) StartLoadingAfterDelay();
    TavikUtilities::SaveGdprStatus(GdprStatus::ConsentRefused);
    TavikUtilities::Print("OnConsentRefused", true);
    if (tavik) tavik->LogGdprConsentStatus(0);
    Engine::Trace::Write({{"event", "consent"}, {"shown", true}, {"granted", false}});
}

void AdsManager::OpenGdprDialog() {
    if (!tavik) return;
    // Debug mode bypasses the district and status checks, so the dialog can be opened again after
    // an answer.
    if (tavik->IsDebug() || CanOpenGdprDialog()) tavik->OpenGdprConsentUi(this);
}

bool AdsManager::IsGdprConsentGranted() const {
    return TavikUtilities::GetGdprStatus() == GdprStatus::ConsentGranted;
}
bool AdsManager::IsGdprConsentRefused() const {
    return TavikUtilities::GetGdprStatus() == GdprStatus::ConsentRefused;
}
bool AdsManager::IsGdprConsentIgnored() const {
    return TavikUtilities::GetGdprStatus() == GdprStatus::ConsentIgnored;
}

void AdsManager::SetAdjustIdOnAdsSdk(const std::string& id) {
    // Called when the SDK is ready and again when the attribution id arrives. Dropping an empty id
    // keeps it from replacing one set earlier.
    if (!id.empty() && adsApi) adsApi->SetUserId(id);
}

// ---- banner ----

void AdsManager::OnBannerLoaded() {
    Log::Info("<AdsManager> OnBannerLoaded");
    if (adsApi) adsApi->ShowBanner();
}

void AdsManager::OnBannerAdLoadFailed(const std::string& errorCode) {
    Log::Info("<AdsManager> OnBannerAdLoadFailed - Extra info: {}", errorCode);
}

void AdsManager::OnBannerAdClicked(const std::string& networkName) {
    Log::Info("<AdsManager> OnBannerAdClicked: {}", networkName);
}

void AdsManager::HideBanner() {
    Log::Info("<AdsManager> Hide Banner");
    if (adsApi) adsApi->HideBanner();
}

// ---- interstitial ----

bool AdsManager::ShowInterstitialIfNecessary(Models::InterstitialCallback callback) {
    // One request uses up the skip, even if the frequency limit would have refused it as well. The
    // two early refusals drop the callback, and whenever the result is false no ad opens from this
    // call, so the caller goes on by itself.
    if (skipInterstitialOnce) {
        skipInterstitialOnce = false;
        TraceDecision(false, "skip_once");
        return false;
    }
    // A limit of 0 turns the check off. With a limit of 30000, a request 12000 ms after the mark
    // is refused, while one at exactly 30000 ms passes.
    const int64_t limit = tavikConfig.interstitialFrequencyLimitingMs;
    if (limit != 0 && Engine::Clock::NowUnixMs() - LastInterstitialTime() < limit) {
        TraceDecision(false, "frequency");
        return false;
    }
    interstitialCallback = std::move(callback);
    if (adsApi && adsApi->IsInterstitialReady()) {
        TraceDecision(true, "shown");
        adsApi->ShowInterstitial();
        return true;
    }
    // The game's request loads at once instead of waiting out a retry.
    if (adsApi) adsApi->StopInterstitialWaitingCoroutine();
    // Unlike a rewarded request, this one is not remembered: the ad loaded now waits for the
    // game's next call.
    RequestLoad(false, "game");
    TraceDecision(false, "not_loaded");
    return false;
}

bool AdsManager::IsInterstitialLoaded() {
    // A pending skip hides a ready ad, because the next show request would be refused. The
    // frequency limit is not checked here, so true does not promise a show.
    return adsApi && adsApi->IsInterstitialReady() && !skipInterstitialOnce;
}

void AdsManager::OnInterstitialLoadedEvent(Api::Enums::AdsSdkType type) {
    Log::Info("[TAVIK]: Interstitial Loaded");
    if (tavik && tavik->EventPublisher()) tavik->EventPublisher()->InterstitialLoaded(type);
}

void AdsManager::OnInterstitialFailedEvent(const std::string& /*errorCode*/) {
    Log::Info("[TAVIK]: Interstitial Failed");
}

void AdsManager::InterstitialFailedToDisplayEvent(const std::string& /*errorCode*/) {
    Log::Info("[TAVIK]: Interstitial Failed to Display");
    // LoadInterstitial sets no source itself, so it is named here; otherwise TakeLoadSource could
    // report this load as a retry.
    interstitialLoadSource = "reload";
    LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent() {
    Log::Info("[TAVIK]: Interstitial Dismissed");
    // Raises two flags for the next Update, which asks for the replacement ad first and then runs
    // InterstitialDismissed with the counting and the game's callback.
    isInterstitialDismissed = true;
    RequestLoad(false, "reload");
}

void AdsManager::LoadInterstitial() {
    Log::Info("<AdsManager> Load Interstitial");
    if (adsApi) adsApi->LoadInterstitial();
}

void AdsManager::InterstitialDismissed() {
    Preferences::SetInt(TavikConstants::InterstitialCountKey, GetWatchedInterstitialCount() + 1);
    SendConversionEventsIfNecessary();
    if (tavik) tavik->LogAdViewInterstitial(interstitialCallback.extraParameters);
    // The limit counts from the close of the ad, not its opening. Stored before the callback, so
    // an interstitial requested from inside it is already measured against the new mark.
    StoreInterstitialTimeNow();
    if (interstitialCallback.callbackAction) {
        // Moved out and cleared before the call, because the callback may request another
        // interstitial and so replace interstitialCallback while it runs. It also keeps the action
        // from running twice.
        auto action = std::move(interstitialCallback.callbackAction);
        interstitialCallback.callbackAction = nullptr;
        action();
    }
}

// ---- rewarded ----

void AdsManager::ShowRewardedVideo(Models::RewardedCallback callback) {
    if (showRewardedVideoWhenReady) return;  // an earlier request still waits for its video
    // Offline, the request ends here with the toast: its callbacks are not stored and none of them
    // runs.
    if (!TavikUtilities::IsInternetAvailable()) {
        if (tavik) tavik->ShowNoInternetToast();
        return;
    }
    rewardedCallback = std::move(callback);
    rewardedRequestLive = true;
    // The indicator goes on even when a video is ready, and goes off when the video is displayed
    // or the request is blocked.
    if (rewardedCallback.loadingIndicatorAction) rewardedCallback.loadingIndicatorAction(true);
    if (IsRewardedVideoLoaded()) {
        ShowRewardedNow();
        return;
    }
    if (adsApi) adsApi->StopRewardedWaitingCoroutine();
    // RequestLoad only raises a flag, so the load begins in a later Update, when
    // showRewardedVideoWhenReady is already set and OnRewardedAdLoadedEvent can open the video.
    RequestLoad(true, "game");
    showRewardedVideoWhenReady = true;
}

void AdsManager::ShowRewardedNow() {
    if (adsApi) adsApi->ShowRewarded();
}

bool AdsManager::IsRewardedVideoLoaded() {
    return adsApi && adsApi->IsRewardedReady();
}

void AdsManager::BlockRewardedWhenReady() {
    // A request given up before its video showed is over; one on screen ends with its close.
    if (showRewardedVideoWhenReady && !rewardedShowing) rewardedRequestLive = false;
    // A video that finishes loading after this stays ready but no longer opens by itself.
    // RewardedVideoCompleted comes through here too, so the indicator action can receive false
    // more than once for one request.
    showRewardedVideoWhenReady = false;
    if (rewardedCallback.loadingIndicatorAction) rewardedCallback.loadingIndicatorAction(false);
}

void AdsManager::OnRewardedAdLoadedEvent(Api::Enums::AdsSdkType type) {
    if (showRewardedVideoWhenReady && IsRewardedVideoLoaded()) {
        // Cleared before showing, so another loaded event cannot open a second video for the same
        // request.
        showRewardedVideoWhenReady = false;
        ShowRewardedNow();
    }
    if (tavik && tavik->EventPublisher()) tavik->EventPublisher()->RewardedVideoLoaded(type);
}

void AdsManager::OnRewardedAdFailedEvent(const std::string& /*errorCode*/) {}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string& errorCode) {
    Log::Info("<AdsManager> Rewarded failed to display - Extra info: {}", errorCode);
    // Asks for no load; it only labels the next one.
    rewardedLoadSource = "reload";
}

void AdsManager::OnRewardedAdDisplayedEvent() {
    // From here until the dismissal, BlockRewardedWhenReady does not end the live request.
    rewardedShowing = true;
    if (rewardedCallback.loadingIndicatorAction) rewardedCallback.loadingIndicatorAction(false);
}

void AdsManager::OnRewardedAdClickedEvent() {}

void AdsManager::OnRewardedAdDismissedEvent() {
    // Only flags the load, which therefore runs from Update, after the closed callback below has
    // returned.
    RequestLoad(true, "reload");
    // The only callback run inside the network's own: the game hears of the close at once.
    rewardedShowing = false;
    if (rewardedCallback.closedCallbackAction) rewardedCallback.closedCallbackAction();
    rewardedRequestLive = false;
}

void AdsManager::OnRewardedAdReceivedRewardEvent() {
    // The grant itself waits for Update and RewardedVideoCompleted. Because this is a flag and not
    // a count, repeated reward events before that Update give one reward.
    isRewarded = true;
}

void AdsManager::LoadRewardedAd() {
    if (adsApi) adsApi->LoadRewarded();
}

void AdsManager::RewardedVideoCompleted() {
    Preferences::SetInt(TavikConstants::RewardedCountKey, GetWatchedRewardedCount() + 1);
    SendConversionEventsIfNecessary();
    // Copied because the completed callback may start a new request, which replaces
    // rewardedCallback.
    const auto source = rewardedCallback.rewardedSource;
    TavikUtilities::Print(std::string(Api::Enums::ToString(source)), true);
    if (tavik) {
        tavik->LogAdViewRewarded(rewardedCallback.extraParameters);
        tavik->LogRewardedSource(source);
    }
    StoreInterstitialTimeNow();  // no interstitial right after a reward
    BlockRewardedWhenReady();
    // Taken out first: the reward is granted once even if the game asks again from inside its handler.
    auto completed = std::move(rewardedCallback.completedCallbackAction);
    rewardedCallback.completedCallbackAction = nullptr;
    if (completed) completed(source);
    skipInterstitialOnce = rewardedCallback.skipInterstitial;
}

// ---- conversion events ----

void AdsManager::SendConversionEventsIfNecessary() {
    // The callers raise their counter first, so the very view that reaches a threshold sends its
    // event.
    const int rewarded = GetWatchedRewardedCount();
    const int interstitials = GetWatchedInterstitialCount();
    // Compared with >= and not ==, so an event not yet marked as sent still goes out when the
    // count is already past its threshold.
    const bool rewardedDue = rewarded >= TavikConstants::RewardedConversionEventThreshold;
    const bool interstitialDue = interstitials >= TavikConstants::InterstitialConversionEventThreshold;
    auto send = [this](const char* key, const char* name) {
        // Stored even when Firebase is not sending: each event is handled once per install.
        Preferences::SetInt(key, 1);
        if (tavik) tavik->LogCustomFirebaseEvent(name);
        TavikUtilities::Print(fmt::format("{} event sent", name));
        Engine::Trace::Write({{"event", "conversion"}, {"name", name}, {"t", Engine::Trace::NowMs()}});
    };
    if (!Preferences::HasKey(TavikConstants::RewConvEventSentKey) && rewardedDue)
        send(TavikConstants::RewConvEventSentKey, "Rewarded2Conv");
    if (!Preferences::HasKey(TavikConstants::IntConvEventSentKey) && interstitialDue)
        send(TavikConstants::IntConvEventSentKey, "Interstitial15Conv");
    // Has its own mark, so when the second format reaches its threshold, that format's event and
    // this one can go out in the same call.
    if (!Preferences::HasKey(TavikConstants::BothIntAndRewConvEventSentKey) && rewardedDue && interstitialDue)
        send(TavikConstants::BothIntAndRewConvEventSentKey, "BothIntAndRewConv");
}

int AdsManager::GetWatchedInterstitialCount() const {
    return Preferences::GetInt(TavikConstants::InterstitialCountKey, 0);
}

int AdsManager::GetWatchedRewardedCount() const {
    return Preferences::GetInt(TavikConstants::RewardedCountKey, 0);
}

// ---- per frame ----

void AdsManager::RequestLoad(bool rewarded, const char* source) {
    // Requests made before the next Update merge into one load per format, and the last source
    // wins: a "reload" followed by a game request in the same frame is reported as "game".
    if (rewarded) {
        shouldRequestRewarded = true;
        rewardedLoadSource = source;
    } else {
        shouldRequestInterstitial = true;
        interstitialLoadSource = source;
    }
}

std::string AdsManager::TakeLoadSource(bool rewarded) {
    std::string& source = rewarded ? rewardedLoadSource : interstitialLoadSource;
    // Copied before the clear, since source refers to the member itself. Taking it empties it, so
    // one label serves one load and a second take reads "retry".
    std::string taken = source.empty() ? std::string("retry") : source;
    source.clear();
    return taken;
}

std::string AdsManager::RewardedTraceSource() const {
    // rewardedCallback keeps its old source after a request has ended, so the live flag decides
    // whether it still counts; without a live request the result is empty.
    return rewardedRequestLive ? std::string(Api::Enums::ToString(rewardedCallback.rewardedSource)) : std::string();
}

void AdsManager::Update() {
    // Each flag is cleared before its work, so one raised again during that work is kept. Loads
    // come before the game's callbacks: if a callback below asks for an ad that is not loaded, its
    // flag is raised after this test and the load starts on the next frame.
    if (shouldRequestInterstitial) {
        shouldRequestInterstitial = false;
        LoadInterstitial();
    }
    if (shouldRequestRewarded) {
        shouldRequestRewarded = false;
        LoadRewardedAd();
    }
    if (isRewarded) {
        isRewarded = false;
        RewardedVideoCompleted();
    }
    if (isInterstitialDismissed) {
        isInterstitialDismissed = false;
        InterstitialDismissed();
    }
}

// ---- reporting ----

void AdsManager::LogAdShown(const std::string& adType, const std::string& adUnitId, const std::string& networkName) {
    // The facade takes the network name before the unit id, the reverse of this method's
    // parameters. Both are strings, so a swap would still build and only mix up the reports.
    if (tavik) tavik->LogAdShown(adType, networkName, adUnitId, GetAdapterType());
}

void AdsManager::LogImpressionTracked(const std::string& json) {
    if (tavik) tavik->LogImpressionTracked(json);
}

std::string AdsManager::GetAdapterType() {
    // Empty until Initialize has received an ads API from the adapter.
    return adsApi ? adsApi->GetAdapterType() : std::string();
}

bool AdsManager::IsTablet() {
    if (adsApi) return adsApi->IsTablet();
    // A static call, so it gives an answer even when ads are off and there is no facade instance.
    return Api::Tavik::IsTabletCalculateManually();
}

}  // namespace TavikSdk::Internal::Managers
