/*
 * Runs a full-screen advert from opening to closing. Template describes the object tree, Show
 * fills it in, counts the showing and starts the fade, and both button handlers end in Close,
 * which fades out, destroys the object and runs the caller's action. The tapped flag and the show
 * count live in the preferences, where CanShow reads them. Show does not check them itself, so
 * CanShow must be asked beforehand.
 */
#include "sdk/prompts/CrossPromoInterstitialUi.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/data/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ClipPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikTexts.h"
#include "sdk/core/TavikUtilities.h"
#include "sdk/prompts/CrossPromoBannerUi.h"
#include "sdk/prompts/PromptEvents.h"
#include "sdk/prompts/PromptKit.h"

namespace TavikSdk::Internal::Ui {

using Engine::Preferences;

// The action is kept until Close runs it, so the caller continues after the advert has gone and
// not when Show returns.
void CrossPromoInterstitialUi::Show(std::function<void()> dismiss, const std::string& address,
                                    const std::string& clipPath) {
    url = address;
    videoPath = clipPath;
    dismissAction = std::move(dismiss);
    if (videoPlayer) {
        videoPlayer->SetClip(LoadPromoClip(clipPath));
        videoPlayer->Play();
    }
    // Counted on opening, so a showing that is cut short still uses one up. The event below
    // carries the new value: the first showing reports 1.
    IncreaseCrossPromoInterstitialShowCount();
    Api::PromptEvents::Emit("cross_promo_interstitial", "shown",
                            {{"showCount", GetCrossPromoInterstitialShowCount()}});
    AnimateIn();
}

// Staggers the entrance: the fade takes 0 to 0.25 s, PLAY NOW grows from 0.25 to 0.45 s and NO
// THANKS from 0.35 to 0.55 s. Buttons start at scale zero so that they appear after the
// background.
void CrossPromoInterstitialUi::AnimateIn() {
    if (playNowButton) playNowButton->transform().localScale = glm::vec3(0.0f);
    if (noThanksButton) noThanksButton->transform().localScale = glm::vec3(0.0f);
    if (!canvasGroup) return;
    canvasGroup->alpha = 0.0f;
    // The callback gets its own checked references, as either button may be destroyed before the
    // fade completes.
    Engine::Ref<Engine::Button> playNow = playNowButton;
    Engine::Ref<Engine::Button> noThanks = noThanksButton;
    fadeInTween = TweenAlpha(*canvasGroup, 1.0f, FadeInDuration).SetEase(FadeInEase).OnComplete([playNow, noThanks] {
        if (playNow)
            Engine::Tweens::Scale(playNow->transform(), 1.0f, ButtonScaleDuration).SetEase(ButtonScaleEase);
        if (noThanks) Engine::Tweens::Scale(noThanks->transform(), 1.0f, ButtonScaleDuration).SetDelay(NoThanksDelay);
    });
}

bool CrossPromoInterstitialUi::CanShow(int maxShowCount) {
    // With a limit of 3, stored counts 0, 1 and 2 pass and 3 is refused; a limit of 0 refuses from
    // the start. A stored tap refuses whatever the count.
    return !IsCrossPromoInterstitialTapped() && GetCrossPromoInterstitialShowCount() < maxShowCount;
}

void CrossPromoInterstitialUi::PlayNowButtonTapped() {
    // The object stays alive during the fade-out; without this check a second tap would log and
    // open the link again.
    if (closing_) return;
    if (Api::Tavik* tavik = Api::Tavik::Instance()) tavik->LogCrossPromoClicked("Interstitial");
    SetCrossPromoInterstitialTapped();
    Api::PromptEvents::Emit("cross_promo_interstitial", "play_now", {{"url", url}});
    OpenUrl(url);
    Close("play_now");
}

// Leaves the tapped flag alone, so the advert may return until the show count reaches its limit.
void CrossPromoInterstitialUi::NoThanksButtonTapped() {
    if (closing_) return;
    Api::PromptEvents::Emit("cross_promo_interstitial", "no_thanks");
    Close("no_thanks");
}

void CrossPromoInterstitialUi::Close(const char* /*how*/) {
    closing_ = true;
    // Both fades drive the same alpha. Stopping the first keeps them from competing when a button
    // is tapped early.
    fadeInTween.Kill();
    Engine::Ref<CrossPromoInterstitialUi> self = this;
    // With no group to fade, the action runs and the object goes at once.
    if (!canvasGroup) {
        if (dismissAction) dismissAction();
        Engine::Destroy(&gameObject());
        return;
    }
    // Input is released as the fade-out starts, so touches can reach what lies underneath while
    // the advert is still fading.
    canvasGroup->interactable = canvasGroup->blocksRaycasts = false;
    fadeOutTween = TweenAlpha(*canvasGroup, 0.0f, FadeOutDuration).SetEase(FadeOutEase).OnComplete([self] {
        if (!self) return;
        // Taken out first: the action may show something new, and this object is gone after it.
        std::function<void()> action = std::move(self->dismissAction);
        Engine::Destroy(&self->gameObject());
        if (action) action();
    });
}

// Sent on destruction rather than from Close, so it also covers an object removed in some other
// way, such as with its scene.
void CrossPromoInterstitialUi::OnDestroy() {
    Api::PromptEvents::Emit("cross_promo_interstitial", "closed");
}

bool CrossPromoInterstitialUi::IsCrossPromoInterstitialTapped() {
    return Preferences::GetInt(CrossPromoInterstitialTappedKey, 0) == 1;
}

void CrossPromoInterstitialUi::SetCrossPromoInterstitialTapped() {
    Preferences::SetInt(CrossPromoInterstitialTappedKey, 1);
}

int CrossPromoInterstitialUi::GetCrossPromoInterstitialShowCount() {
    // A missing entry reads as 0, meaning no showing so far.
    return Preferences::GetInt(CrossPromoInterstitialShowCountKey, 0);
}

void CrossPromoInterstitialUi::IncreaseCrossPromoInterstitialShowCount() {
    Preferences::SetInt(CrossPromoInterstitialShowCountKey, GetCrossPromoInterstitialShowCount() + 1);
}

void CrossPromoInterstitialUi::OpenUrl(const std::string& address) {
    if (!address.empty()) Utilities::TavikUtilities::OpenUrl(address);
}

const Engine::Template& CrossPromoInterstitialUi::Template() {
    // A function-local static: the template is made on the first call and the same one is returned
    // afterwards.
    static const Engine::Template interstitial{"CrossPromoInterstitialUi", [](Engine::GameObject& root) {
        PromptRoot(root, PromptSortingOrder::Dialog, true);
        auto& ui = *root.AddComponent<CrossPromoInterstitialUi>();
        // Nothing below adds a CanvasGroup, so the root must have one by this point. If it has
        // none the reference is null and Close skips the fade.
        ui.canvasGroup = root.GetComponent<Engine::CanvasGroup>();
        auto& background = *FullBox("Background", root.transform()).gameObject().AddComponent<Engine::Image>();
        background.color = PromptPalette::Shade;
        ui.backgroundImage = &background;

        Engine::Image& container = Card("Container", root.transform(), {0.5f, 0.5f}, {0.0f, 40.0f},
                                        {940.0f, 1500.0f}, PromptPalette::Card, 56, 12);
        ui.containerRt = &container.rectTransform();
        Engine::RectTransform& tag = Box("Tag", container.transform(), {0.5f, 1.0f}, {0.0f, -90.0f}, {860.0f, 70.0f});
        Label("Text", tag.transform(), Utilities::TavikTexts::Get("tavik.crosspromo.tag"), 42,
              PromptPalette::Accent);
        Engine::RectTransform& title =
            Box("Title", container.transform(), {0.5f, 1.0f}, {0.0f, -175.0f}, {860.0f, 110.0f});
        Label("Text", title.transform(), Utilities::TavikTexts::Get("tavik.crosspromo.title"), 92,
              PromptPalette::Ink);

        Engine::Image& frame = Card("VideoFrame", container.transform(), {0.5f, 1.0f}, {0.0f, -560.0f},
                                    {840.0f, 640.0f}, PromptPalette::White, 40, 0);
        frame.raycastTarget = false;
        Engine::RectTransform& videoBox = FullBox("Video", frame.transform());
        // On a box stretched over its parent the negative size is an inset: 840 by 640 leaves 816
        // by 616, a rim of 12 on each side.
        videoBox.sizeDelta = {-24.0f, -24.0f};
        auto& video = *videoBox.gameObject().AddComponent<Engine::Image>();
        video.raycastTarget = false;
        ui.videoPlayer = videoBox.gameObject().AddComponent<Engine::ClipPlayer>();

        Engine::RectTransform& pitch =
            Box("Pitch", container.transform(), {0.5f, 0.5f}, {0.0f, -225.0f}, {860.0f, 120.0f});
        Label("Text", pitch.transform(), Utilities::TavikTexts::Get("tavik.crosspromo.pitch"), 46,
              PromptPalette::Muted, false);

        Engine::Ref<CrossPromoInterstitialUi> self = &ui;
        Engine::Button& playNow = PromptButton(
            "PlayNowButton", container.transform(), {0.5f, 0.0f}, {0.0f, 330.0f}, {680.0f, 190.0f},
            Utilities::TavikTexts::Get("tavik.crosspromo.play_now"), PromptPalette::Play, 80);
        playNow.onClick.AddListener([self] {
            if (self) self->PlayNowButtonTapped();
        });
        ui.playNowButton = &playNow;
        Engine::RectTransform& noThanksBox =
            Box("NoThanksButton", container.transform(), {0.5f, 0.0f}, {0.0f, 140.0f}, {480.0f, 110.0f});
        auto& noThanksHit = *noThanksBox.gameObject().AddComponent<Engine::Image>();
        // The picture is invisible but gives the button an area to be touched, larger than the
        // words themselves.
        noThanksHit.color = Engine::Color::Clear();
        Label("Text", noThanksBox.transform(), Utilities::TavikTexts::Get("tavik.crosspromo.no_thanks"), 52,
              PromptPalette::Muted, false);
        auto& noThanks = *noThanksBox.gameObject().AddComponent<Engine::Button>();
        noThanks.onClick.AddListener([self] {
            if (self) self->NoThanksButtonTapped();
        });
        ui.noThanksButton = &noThanks;
    }};
    return interstitial;
}

}  // namespace TavikSdk::Internal::Ui
