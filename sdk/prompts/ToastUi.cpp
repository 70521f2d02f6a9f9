/*
 * Shows one of the two cards that the template builds, lets it float up and fade, then destroys
 * the object. An instance needs one call to either initializer, which hides the other card,
 * reports the toast as shown and hands its own card to the shared animation. The end of the fade
 * destroys the object, and OnDestroy then reports the toast as closed.
 */
#include "sdk/prompts/ToastUi.h"

#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/core/TavikTexts.h"
#include "sdk/prompts/PromptEvents.h"
#include "sdk/prompts/PromptKit.h"

namespace TavikSdk::Internal::Ui {

using Engine::Ease;

void ToastUi::Initialize(const std::string& message, float duration) {
    if (internetToastCanvasGroup) internetToastCanvasGroup->gameObject().SetActive(false);
    // The other card is already hidden by now; without this card the call ends with no shown event
    // and no tween.
    if (!defaultToastCanvasGroup) return;
    defaultToastCanvasGroup->gameObject().SetActive(true);
    if (defaultToastMessageText) defaultToastMessageText->text = message;
    Api::PromptEvents::Emit("toast", "shown", {{"message", message}, {"duration", duration}, {"noInternet", false}});
    Animate(*defaultToastCanvasGroup, duration);
}

void ToastUi::InitializeForNoInternet(float duration) {
    if (defaultToastCanvasGroup) defaultToastCanvasGroup->gameObject().SetActive(false);
    if (!internetToastCanvasGroup) return;
    internetToastCanvasGroup->gameObject().SetActive(true);
    // Kept for OnDestroy, so that the closed event carries the same flag as the shown event.
    noInternet_ = true;
    // The event carries the fixed English message, while the card's own labels take their text
    // from the string table when the card is built.
    Api::PromptEvents::Emit("toast", "shown",
                            {{"message", NoInternetMessage}, {"duration", duration}, {"noInternet", true}});
    Animate(*internetToastCanvasGroup, duration);
}

void ToastUi::OnDestroy() {
    Api::PromptEvents::Emit("toast", "closed", {{"noInternet", noInternet_}});
}

// The rise starts from where the card stands, and the fade runs 0.1 longer: a toast of 2 seconds
// stops rising at 2.0 and is gone at 2.1, so the rise is over before the object is destroyed.
void ToastUi::Animate(Engine::CanvasGroup& group, float duration) {
    if (auto* rect = group.GetComponent<Engine::RectTransform>())
        TweenAnchoredY(*rect, rect->anchoredPosition.y + Rise, duration).SetEase(Ease::OutSine);
    // The callback holds a Ref and tests it, so it does nothing if the object went away before the
    // fade ended.
    Engine::Ref<Engine::GameObject> self = &gameObject();
    // The fade eases in: the message stays readable for most of its life and is gone by the end (with the
    // tweens' default, easing out, a one-second toast was at a third of its strength after half a second).
    TweenAlpha(group, 0.0f, duration + FadeExtra).SetEase(Ease::InQuad).OnComplete([self] {
        if (self) Engine::Destroy(self.Get());
    });
}

const Engine::Template& ToastUi::Template() {
    static const Engine::Template toast{"ToastUi", [](Engine::GameObject& root) {
        PromptRoot(root, PromptSortingOrder::Toast, false);
        auto& ui = *root.AddComponent<ToastUi>();
        Engine::RectTransform& area = FullBox("Area", root.transform());

        Engine::Image& plain = Card("DefaultToast", area.transform(), {0.5f, 0.30f}, {0.0f, 0.0f},
                                    {860.0f, 150.0f}, PromptPalette::ToastFill, 64, 8);
        plain.raycastTarget = false;
        ui.defaultToastCanvasGroup = &Group(plain.gameObject(), 1.0f, false);
        Engine::Text& message = Label("Message", plain.transform(), "", 54, PromptPalette::White);
        // A long message shrinks from size 54 towards 30 to fit the card.
        message.resizeTextForBestFit = true;
        message.resizeTextMinSize = 30;
        message.resizeTextMaxSize = 54;
        ui.defaultToastMessageText = &message;

        // Dark like the other toast, the warning in its title: a light card went pale over light screens.
        Engine::Image& offline = Card("InternetToast", area.transform(), {0.5f, 0.30f}, {0.0f, 0.0f},
                                      {860.0f, 210.0f}, PromptPalette::ToastFill, 64, 8);
        offline.raycastTarget = false;
        ui.internetToastCanvasGroup = &Group(offline.gameObject(), 1.0f, false);
        Engine::RectTransform& title = Box("Title", offline.transform(), {0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 80.0f});
        Label("Text", title.transform(), Utilities::TavikTexts::Get("tavik.toast.no_internet"), 54,
              PromptPalette::Warning);
        Engine::RectTransform& hint = Box("Hint", offline.transform(), {0.5f, 0.0f}, {0.0f, 60.0f}, {800.0f, 60.0f});
        Label("Text", hint.transform(), Utilities::TavikTexts::Get("tavik.toast.no_internet_hint"), 36,
              PromptPalette::White, false);
        // The plain card is left active; InitializeForNoInternet swaps the two.
        offline.gameObject().SetActive(false);
    }};
    return toast;
}

}  // namespace TavikSdk::Internal::Ui
