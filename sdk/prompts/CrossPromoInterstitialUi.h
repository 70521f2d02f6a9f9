/*
 * Declares a full-screen advert that serves for one showing, with its timings, storage keys and
 * state. The static functions work on the preferences alone, so they can be asked before an
 * instance exists. Show must come before the button handlers, which use the address and action it
 * stores.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ease.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"
#include "platform/core/World.h"

namespace Engine {
class Button;
class CanvasGroup;
class ClipPlayer;
class Image;
class RectTransform;
}  // namespace Engine

namespace TavikSdk::Internal::Ui {

// A full-screen advertisement for another game of the publisher: a clip, PLAY NOW and NO THANKS. Made per
// showing; it counts the showing as it opens and never opens again after a tap or after the configured
// number of showings.
class CrossPromoInterstitialUi : public Engine::Component {
public:
    // Renaming either key would orphan the values already stored: players would count as not
    // having tapped, with no showings.
    static constexpr const char* CrossPromoInterstitialTappedKey = "tavikCrossPromoInterstitialTapped";
    static constexpr const char* CrossPromoInterstitialShowCountKey = "tavikCrossPromoInterstitialShowCount";
    static constexpr float FadeInDuration = 0.25f;
    static constexpr float FadeOutDuration = 0.25f;
    static constexpr Engine::Ease FadeInEase = Engine::Ease::OutSine;
    static constexpr Engine::Ease FadeOutEase = Engine::Ease::OutSine;
    static constexpr float ButtonScaleDuration = 0.2f;
    static constexpr Engine::Ease ButtonScaleEase = Engine::Ease::OutBack;
    // Measured from the moment PLAY NOW starts to grow, so the two animations overlap by 0.1 s.
    static constexpr float NoThanksDelay = 0.1f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::RectTransform> containerRt;
    Engine::Ref<Engine::ClipPlayer> videoPlayer;
    Engine::Ref<Engine::Button> playNowButton;
    Engine::Ref<Engine::Button> noThanksButton;
    std::string url;
    std::string videoPath;
    // May be empty. Close runs it, after the fade-out when there is a canvas group.
    std::function<void()> dismissAction;
    // Kept so that Close can stop a fade-in that is still running.
    Engine::Tween fadeInTween;
    Engine::Tween fadeOutTween;

    void Show(std::function<void()> dismiss, const std::string& address, const std::string& clipPath);
    static bool CanShow(int maxShowCount);
    void PlayNowButtonTapped();
    void NoThanksButtonTapped();

    static bool IsCrossPromoInterstitialTapped();
    static void SetCrossPromoInterstitialTapped();
    static int GetCrossPromoInterstitialShowCount();
    static void IncreaseCrossPromoInterstitialShowCount();
    static void OpenUrl(const std::string& address);

    bool isClosing() const { return closing_; }
    void OnDestroy() override;

    static const Engine::Template& Template();

private:
    void AnimateIn();
    void Close(const char* how);
    // Set by Close and not reset, so an instance cannot be shown and answered a second time.
    bool closing_ = false;
};

}  // namespace TavikSdk::Internal::Ui
