// The facade's prompts: the review and opinion dialog, toasts, the tracking-permission prompt and
// cross-promotion. The dialogs themselves live in sdk/prompts.
#include <typeinfo>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikUtilities.h"
#include "sdk/prompts/AppTrackingTransparencyUi.h"
#include "sdk/prompts/CrossPromoBannerUi.h"
#include "sdk/prompts/CrossPromoInterstitialUi.h"
#include "sdk/prompts/ReviewUi.h"
#include "sdk/prompts/ToastUi.h"

namespace TavikSdk::Api {
namespace {

using Engine::Log;
using Internal::Ui::AppTrackingTransparencyUi;
using Internal::Ui::CrossPromoBannerUi;
using Internal::Ui::CrossPromoInterstitialUi;
using Internal::Ui::ReviewUi;
using Internal::Ui::ToastUi;
using Internal::Utilities::TavikConstants;
using Internal::Utilities::TavikUtilities;

constexpr const char* Tag = TavikConstants::TavikTag;

// Returns a reference to one of its arguments, not a copy. The callers below use it within the
// same expression, which keeps it valid even if builtIn is a temporary.
const Engine::Template& Or(const Engine::Template& chosen, const Engine::Template& builtIn) {
    return chosen ? chosen : builtIn;
}

// Instantiates a template and returns its T component, or null when there is none. Callers need
// only test the pointer: an object without the component is destroyed here, so it doesn't stay
// behind in the world.
template <typename T>
T* Make(const Engine::Template& prefab) {
    Engine::GameObject* made = Engine::Instantiate(prefab);
    T* component = made ? made->GetComponent<T>() : nullptr;
    if (made && !component) {
        Log::Error("{}The template '{}' has no {} component.", Tag, prefab.name, typeid(T).name());
        Engine::Destroy(made);
    }
    return component;
}

}  // namespace

// The view check runs before Make, so a refusal creates no object.
void Tavik::OpenReviewUi(Enums::ReviewUiType type) {
    // An opinion request ignores the view count and the rated flag.
    if (type != Enums::ReviewUiType::OnlyFeedback && !TavikUtilities::CanOpenReviewUi()) return;
    if (ReviewUi* review = Make<ReviewUi>(Or(reviewUiPrefab, ReviewUi::Template())))
        review->OpenUi(type, config.iosAppId, this);
}

void Tavik::ShowToast(const std::string& message, float duration) {
    if (ToastUi* toast = Make<ToastUi>(Or(toastUiPrefab, ToastUi::Template()))) toast->Initialize(message, duration);
}

void Tavik::ShowNoInternetToast() {
    if (ToastUi* toast = Make<ToastUi>(Or(toastUiPrefab, ToastUi::Template()))) toast->InitializeForNoInternet(1.0f);
}

// True only when the prompt was created and OpenUi called. On false the listener was handed to
// nobody, so the caller has to carry on without waiting for it.
bool Tavik::OpenAppTrackingTransparencyUi(Interfaces::IAppTrackingTransparency* listener, bool customBackground) {
    if (!AppTrackingTransparencyUi::CanAttUiOpenable()) return false;
    auto* prompt = Make<AppTrackingTransparencyUi>(
        Or(appTrackingTransparencyUiPrefab, AppTrackingTransparencyUi::Template()));
    if (!prompt) return false;
    prompt->OpenUi(listener, false, customBackground);
    return true;
}

// ---- cross-promotion ----

void Tavik::FindCrossPromoBannerUiReference() {
    auto* banner = Engine::FindObjectOfType<CrossPromoBannerUi>(true);
    if (!banner) {
        Log::Error("{}Cross Promo Banner Ui reference could NOT found in scene.", Tag);
        return;
    }
    crossPromoBannerUi = banner;
    banner->Initialize(config.crossPromoBannerUrl, config.crossPromoBannerVideoClip);
}

// The search is repeated on each call while the reference is empty, so a banner that enters the
// scene later is still picked up; each failed search logs an error.
void Tavik::ShowCrossPromoBannerUi() {
    if (!crossPromoBannerUi) FindCrossPromoBannerUiReference();
    // FindCrossPromoBannerUiReference stores a CrossPromoBannerUi in this field, which the
    // downcast relies on; a null stays null and is tested next.
    auto* banner = static_cast<CrossPromoBannerUi*>(crossPromoBannerUi.Get());
    if (banner && config.crossPromoBanner && banner->CanShow()) banner->Show();
}

// Unlike showing, hiding doesn't ask config.crossPromoBanner, so a banner on screen can be removed
// with the switch off.
void Tavik::HideCrossPromoBannerUi() {
    if (!crossPromoBannerUi) FindCrossPromoBannerUiReference();
    if (auto* banner = static_cast<CrossPromoBannerUi*>(crossPromoBannerUi.Get())) banner->Hide();
}

// Make runs only after the config switch, the show limit and the banner tap have all been checked.
// On false dismissAction is dropped without being called, so the caller must continue by itself.
bool Tavik::ShowCrossPromoInterstitialUi(std::function<void()> dismissAction) {
    if (!config.crossPromoInterstitial) return false;
    if (!CrossPromoInterstitialUi::CanShow(config.crossPromoInterstitialMaxShowCount)) return false;
    // A player who followed the banner has seen the game already.
    if (CrossPromoBannerUi::IsCrossPromoBannerTapped()) return false;
    auto* interstitial =
        Make<CrossPromoInterstitialUi>(Or(crossPromoInterstitialUiPrefab, CrossPromoInterstitialUi::Template()));
    if (!interstitial) return false;
    interstitial->Show(std::move(dismissAction), config.crossPromoInterstitialUrl,
                       config.crossPromoInterstitialVideoClip);
    return true;
}

}  // namespace TavikSdk::Api
