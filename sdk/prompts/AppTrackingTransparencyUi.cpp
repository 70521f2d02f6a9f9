/*
 * Shows a card explaining tracking and carries the system dialog's answer back to the game.
 * AttHandler creates the prompt at start and calls OpenUi; the continue button leads to
 * RequestNativeDialog, whose callback ends in Completed, where the status is recorded, the
 * listener told and the prompt closed. Where the prompt cannot open, the listener gets
 * NotDetermined at once. The native request and the last status are shared by all prompts in the
 * process, so SetNativeRequest has to run before the dialog is asked for.
 */
#include "sdk/prompts/AppTrackingTransparencyUi.h"

#include <utility>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/data/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikConstants.h"
#include "sdk/core/TavikPrinter.h"
#include "sdk/core/TavikTexts.h"
#include "sdk/core/TavikUtilities.h"
#include "sdk/prompts/IosVersionComparator.h"
#include "sdk/prompts/PromptEvents.h"
#include "sdk/prompts/PromptKit.h"

namespace TavikSdk::Internal::Ui {

using Api::Enums::AuthorizationTrackingStatus;
using Utilities::TavikPrinter;
using Utilities::TavikTexts;

namespace {

// Empty until SetNativeRequest fills it; RequestNativeDialog tests for that before calling it.
AppTrackingTransparencyUi::NativeRequest& CurrentRequest() {
    static AppTrackingTransparencyUi::NativeRequest request;
    return request;
}

// Held in memory only, so it is 0 again in every run until a dialog has answered.
int& LastStatus() {
    static int status = 0;
    return status;
}

}  // namespace

const char* AuthorizationTrackingStatusName(AuthorizationTrackingStatus status) {
    switch (status) {
        case AuthorizationTrackingStatus::Unavailable:
            return "Unavailable";
        case AuthorizationTrackingStatus::NotDetermined:
            return "NotDetermined";
        case AuthorizationTrackingStatus::Restricted:
            return "Restricted";
        case AuthorizationTrackingStatus::Denied:
            return "Denied";
        case AuthorizationTrackingStatus::Authorized:
            return "Authorized";
    }
    // Reached only by a number outside the enum, which a cast from a raw status could produce.
    return "NotDetermined";
}

void AppTrackingTransparencyUi::Start() {
    if (!tavik) tavik = Api::Tavik::Instance();
}

// The system version is compared only once the platform is known to be iOS.
bool AppTrackingTransparencyUi::CanAttUiOpenable() {
    return Engine::Application::platform() == "iOS" && !Utilities::IosVersionComparator::IsLesserThanIos14();
}

// Where the prompt cannot open the result is 0, whatever status was recorded.
int AppTrackingTransparencyUi::GetCustomAuthorizationStatus() {
    return CanAttUiOpenable() ? LastStatus() : 0;
}

void AppTrackingTransparencyUi::SetNativeRequest(NativeRequest request) {
    CurrentRequest() = std::move(request);
}

void AppTrackingTransparencyUi::OpenUi(Api::Interfaces::IAppTrackingTransparency* listener, bool openedAutomatically,
                                       bool custom) {
    // The listener is held as an engine object and cast back in Completed. One that is not an
    // engine object becomes null, and the prompt still opens.
    auto* object = dynamic_cast<Engine::Object*>(listener);
    if (listener && !object)
        Engine::Log::Error("{}The tracking prompt's listener is not a scene object; it is not told.",
                           Utilities::TavikConstants::TavikTag);
    attApi = object;
    isOpenedAutomatically = openedAutomatically;
    customBackground = custom;
    // Re-arms the one-answer guard of Completed; without this a prompt opened a second time would
    // ignore its new answer.
    answered = false;
    tavik = Api::Tavik::Instance();
    // An automatic opening leaves only a mark in the preferences, while a manual one is logged
    // right away.
    if (isOpenedAutomatically)
        Engine::Preferences::SetInt(Utilities::TavikConstants::TavikLogAttShownKey, 1);
    else if (tavik)
        tavik->LogAtt("Shown");
    Api::PromptEvents::Emit("att", "opened", {{"automatic", openedAutomatically}, {"customBackground", custom}});
    // With the custom background the card fades in and the dialog waits for the continue button.
    // Without it the group is set to alpha 0 and the dialog is requested immediately.
    if (customBackground) {
        Fade(true, FadeDuration, false);
    } else {
        if (canvasGroup) SetGroup(*canvasGroup, 0.0f, false);
        RequestNativeDialog();
    }
}

void AppTrackingTransparencyUi::ContinueButtonTapped() {
    RequestNativeDialog();
}

void AppTrackingTransparencyUi::RequestNativeDialog() {
    // The SDK opened it on its own: the operating system's dialog is asked for elsewhere.
    if (isOpenedAutomatically) return;
    const std::string adjustName = tavik ? tavik->GetAdjustInstanceName() : std::string();
    // The answer may come after the prompt was destroyed, so the callback keeps a Ref and tests it
    // instead of capturing this.
    Engine::Ref<AppTrackingTransparencyUi> self = this;
    auto done = [self](int status) {
        if (self) self->Completed(status);
    };
    // With no request installed the prompt still completes, so the listener is told and the prompt
    // does not stay open waiting.
    if (const NativeRequest& request = CurrentRequest()) request(adjustName, done);
    else done(static_cast<int>(AuthorizationTrackingStatus::NotDetermined));
}

void AppTrackingTransparencyUi::Completed(int rawStatus) {
    if (answered) return;  // the dialog answers once; a late second answer changes nothing
    answered = true;
    // Limits the raw number before the cast: -1 to 3 pass unchanged, while 7 becomes 0.
    const int number = rawStatus < -1 || rawStatus > 3 ? 0 : rawStatus;
    // Recorded before the listener is told, so GetCustomAuthorizationStatus already gives the new
    // status inside that callback.
    LastStatus() = number;
    const auto status = static_cast<AuthorizationTrackingStatus>(number);
    TavikPrinter::Print(std::string("ATT status retrieved: ") + AuthorizationTrackingStatusName(status));
    Api::PromptEvents::Emit("att", "status", {{"status", AuthorizationTrackingStatusName(status)}});
    // Only a denial or an authorization is logged, but the advertiser flag is set after every
    // status, including an undecided one.
    if (!isOpenedAutomatically) {
        if (tavik && status == AuthorizationTrackingStatus::Denied) tavik->LogAtt("Rejected");
        if (tavik && status == AuthorizationTrackingStatus::Authorized) tavik->LogAtt("Accepted");
        if (tavik) tavik->SetFacebookAdvertiserFlag();
    }
    // A missing listener gives null here, and the prompt still closes below.
    if (auto* listener = dynamic_cast<Api::Interfaces::IAppTrackingTransparency*>(attApi.Get()))
        listener->AttAuthorizationRequestDone(status);
    if (customBackground) Fade(false, FadeDuration, true);
    else Engine::Destroy(&gameObject());
}

// Closes without an answer: no status is recorded and the listener is not called.
void AppTrackingTransparencyUi::Exit() {
    if (customBackground) Fade(false, FadeDuration, true);
    else Engine::Destroy(&gameObject());
}

void AppTrackingTransparencyUi::Fade(bool in, float duration, bool destroyAtEnd) {
    // With no group there is nothing to fade, but a requested destruction must still happen or the
    // prompt would stay in the scene.
    if (!canvasGroup) {
        if (destroyAtEnd) Engine::Destroy(&gameObject());
        return;
    }
    SetGroup(*canvasGroup, in ? 0.0f : 1.0f, !in);
    // The tween may finish after these objects are gone, so its callback holds Refs and tests each
    // one.
    Engine::Ref<Engine::CanvasGroup> group = canvasGroup;
    Engine::Ref<Engine::GameObject> self = &gameObject();
    TweenAlpha(*canvasGroup, in ? 1.0f : 0.0f, duration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([group, self, in, destroyAtEnd] {
            // Input is accepted once a fade-in has ended and refused once a fade-out has.
            if (group) group->interactable = group->blocksRaycasts = in;
            if (destroyAtEnd && self) Engine::Destroy(self.Get());
        });
}

// Describes the default prompt, which AttHandler uses when no prefab is assigned. The static is
// created on the first call, and the function inside it builds the whole tree under the root it is
// given.
const Engine::Template& AppTrackingTransparencyUi::Template() {
    static const Engine::Template att{"AppTrackingTransparencyUi", [](Engine::GameObject& root) {
        PromptRoot(root, PromptSortingOrder::Dialog, true);
        auto& ui = *root.AddComponent<AppTrackingTransparencyUi>();
        // Looked up after PromptRoot has prepared the root. OpenUi and Fade both cope with a null
        // group.
        ui.canvasGroup = root.GetComponent<Engine::CanvasGroup>();
        auto& shade = *FullBox("Shade", root.transform()).gameObject().AddComponent<Engine::Image>();
        shade.color = PromptPalette::Shade;
        Engine::Image& card = Card("Panel", root.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 820.0f},
                                   PromptPalette::Card);
        Engine::RectTransform& title = Box("Title", card.transform(), {0.5f, 1.0f}, {0.0f, -140.0f}, {820.0f, 110.0f});
        Label("Text", title.transform(), TavikTexts::Get("tavik.att.title"), 64, PromptPalette::Ink);
        Engine::RectTransform& body = Box("Body", card.transform(), {0.5f, 0.5f}, {0.0f, 40.0f}, {800.0f, 260.0f});
        Label("Text", body.transform(), TavikTexts::Get("tavik.att.body"), 46, PromptPalette::Muted, false);
        // The button's listener captures this Ref, not the local reference, so a tap after the
        // component is gone does nothing.
        Engine::Ref<AppTrackingTransparencyUi> self = &ui;
        PromptButton("ContinueButton", card.transform(), {0.5f, 0.0f}, {0.0f, 150.0f}, {600.0f, 170.0f},
                     TavikTexts::Get("tavik.att.continue"), PromptPalette::Accent, 64)
            .onClick.AddListener([self] {
                if (self) self->ContinueButtonTapped();
            });
    }};
    return att;
}

// ---- start-up handler ----

void AttHandler::Start() {
    // The handler is its own listener, so the answer comes back to AttAuthorizationRequestDone,
    // which moves on to the next scene.
    OpenAppTrackingTransparencyUi(this);
}

bool AttHandler::OpenAppTrackingTransparencyUi(Api::Interfaces::IAppTrackingTransparency* listener) {
    if (!AppTrackingTransparencyUi::CanAttUiOpenable()) {
        Api::PromptEvents::Emit("att", "skipped", {{"platform", Engine::Application::platform()}});
        // Answered inside this call, before false is returned, so with the handler as listener the
        // scene change is requested right here.
        if (listener) listener->AttAuthorizationRequestDone(AuthorizationTrackingStatus::NotDetermined);
        return false;
    }
    // A prefab assigned to the handler takes precedence over the built-in template.
    const Engine::Template& prefab =
        appTrackingTransparencyUiPrefab ? appTrackingTransparencyUiPrefab : AppTrackingTransparencyUi::Template();
    Engine::GameObject* made = Engine::Instantiate(prefab);
    auto* ui = made ? made->GetComponent<AppTrackingTransparencyUi>() : nullptr;
    if (!ui) return false;
    // Opened as manual with the custom background: the card shows first and its button asks for
    // the dialog. Passing true for the automatic flag would make RequestNativeDialog return
    // without asking.
    ui->OpenUi(listener, false, true);
    return true;
}

void AttHandler::AttAuthorizationRequestDone(AuthorizationTrackingStatus status) {
    TavikPrinter::Print(std::string("ATT handler status: ") + AuthorizationTrackingStatusName(status));
    // With an empty name the current scene simply stays.
    if (!nextSceneName.empty()) Engine::SceneManager::LoadScene(nextSceneName);
}

}  // namespace TavikSdk::Internal::Ui
