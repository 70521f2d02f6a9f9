/*
 * Runs the login popup from its opening animation to its closing one. Enabling restores the button
 * and animates the panel in; a tap then goes either to the SDK, which gets this object as its
 * listener, or straight to the closing path. Success and failure both end in Exit, which shrinks
 * the panel and then asks the canvas manager to hide the popup. The ignoreClick flag links the
 * steps: the first accepted tap sets it and Reset clears it.
 */
#include "game/presentation/FacebookLoginUi.h"

#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/presentation/GameTrace.h"
#include "platform/core/Ease.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "sdk/core/Tavik.h"

namespace Core::Ui {
namespace {

using Engine::Ease;

// The lambdas hold a Ref and test it on each step, so the fade tolerates an image that goes away
// while it runs.
Engine::Tween FadeImage(Engine::Image& image, float alpha, float duration) {
    Engine::Ref<Engine::Image> target(&image);
    return Engine::Tweens::To(
        &image, [target] { return target ? target->color.a : 0.0f; },
        [target](float a) {
            if (target) target->color.a = a;
        },
        alpha, duration);
}

}  // namespace

void FacebookLoginUi::Start() {
    tavik = TavikSdk::Api::Tavik::Instance();
    Reset();
}

// Undoes what LoginStarted did to the button during an earlier showing: disabled state, grey fill
// and loading text.
void FacebookLoginUi::OnEnable() {
    if (loginButton) loginButton->interactable = true;
    if (loginButton)
        if (auto* image = loginButton->gameObject().GetComponent<Engine::Image>()) {
            // The layout's colour is stored on the first enable only, before LoginStarted can grey
            // the image; later enables put that stored colour back.
            if (!buttonFillKnown) buttonFill = image->color;
            buttonFillKnown = true;
            image->color = buttonFill;
        }
    if (loginButtonText) loginButtonText->text = Engine::StringTable::Get("facebook.login");
    AnimatePanel();
}

void FacebookLoginUi::OnDisable() {
    KillTweens();
    Reset();
}

void FacebookLoginUi::KillTweens() {
    backgroundTween.Kill();
    panelTween.Kill();
}

// Leaves running tweens alone: on the first showing Start resets after OnEnable has begun the animation.
void FacebookLoginUi::Reset() {
    ignoreClick = false;
    if (backgroundImage) backgroundImage->color.a = 0.0f;
    if (containerRt) containerRt->transform().localScale = glm::vec3(0.0f);
}

// Kills before resetting, since a tween left over from an earlier showing would keep writing alpha
// and scale over the zeros set here.
void FacebookLoginUi::AnimatePanel() {
    KillTweens();
    Reset();
    if (backgroundImage) backgroundTween = FadeImage(*backgroundImage, BackgroundAlpha, 0.25f).SetEase(Ease::OutSine);
    if (containerRt) panelTween = Engine::Tweens::Scale(containerRt->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack);
}

void FacebookLoginUi::LoginButtonTapped() {
    if (ignoreClick) return;
    ignoreClick = true;
    StartFacebookLogin();
}

// Shares ignoreClick with the login button, so once a login has begun a tap here does nothing, and
// closing cannot run twice.
void FacebookLoginUi::ExitButtonTapped() {
    if (ignoreClick) return;
    ignoreClick = true;
    Utility::GameTrace::Write({{"event", "facebook_login"}, {"result", "closed"}});
    Exit();
}

// An existing login skips the SDK's login call and reports success at once with the stored user
// data. Without an SDK the failure path still traces and closes, but shows no toast, because the
// toast needs the SDK too.
void FacebookLoginUi::StartFacebookLogin() {
    TavikSdk::Api::Tavik* sdk = tavik.Get();
    if (!sdk) {
        LoginFailed("the SDK is not running");
        return;
    }
    if (sdk->IsFacebookLoggedIn())
        LoginSuccess(sdk->GetFacebookUserData());
    else
        sdk->LoginFacebook(this);
}

void FacebookLoginUi::LoginStarted() {
    if (!loginButton) return;
    loginButton->interactable = false;
    if (auto* image = loginButton->gameObject().GetComponent<Engine::Image>())
        image->color = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    // "加载中" whatever the language, as the popup has always shown it.
    if (loginButtonText) loginButtonText->text = Engine::StringTable::In("facebook.loading", Engine::Language::Chinese);
}

void FacebookLoginUi::LoginSuccess(const TavikSdk::Api::Models::FacebookUserData& userData) {
    Utility::GameTrace::Write({{"event", "facebook_login"}, {"result", "success"}, {"firstName", userData.FirstName}});
    if (auto* data = Managers::DataManager::Instance()) data->SetFirstName(userData.FirstName);
    if (tavik) tavik->ShowToast(Engine::StringTable::Get("facebook.toast.success"), ToastDuration);
    Exit();
}

void FacebookLoginUi::LoginFailed(const std::string& error) {
    Utility::GameTrace::Write({{"event", "facebook_login"}, {"result", "failed"}, {"error", error}});
    if (tavik) tavik->ShowToast(Engine::StringTable::Format("facebook.toast.failed", {error}), ToastDuration);
    Exit();
}

// Kills the opening tweens first, as a close within the first 0.3 s would otherwise have two
// tweens driving the same scale.
void FacebookLoginUi::Exit() {
    KillTweens();
    if (backgroundImage) backgroundTween = FadeImage(*backgroundImage, 0.0f, 0.2f).SetEase(Ease::OutSine);
    // With no container there is no panel tween whose completion could hide the popup, so it is
    // hidden immediately.
    if (!containerRt) {
        if (auto* canvas = Managers::CanvasManager::Instance()) canvas->HideFacebookLoginUi();
        return;
    }
    panelTween = Engine::Tweens::Scale(containerRt->transform(), 0.0f, 0.2f)
                     .SetEase(Ease::OutSine)
                     .OnComplete([] {
                         if (auto* canvas = Managers::CanvasManager::Instance()) canvas->HideFacebookLoginUi();
                     });
}

}  // namespace Core::Ui
