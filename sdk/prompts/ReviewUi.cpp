/*
 * Runs the rating dialog and its feedback page. OpenUi() resets the layout, fades the panel in
 * and, for feedback alone, jumps straight to the opinion page. A tapped star leads to the store,
 * the opinion page or the exit, depending on the rating and the dialog type. OpinionUi follows the
 * text field, sends what was typed and closes the dialog through reviewUI. Closing goes through
 * Exit(), which fades the dialog out and destroys it, while Template() builds the objects and
 * fills in the references the other methods use.
 */
#include "sdk/prompts/ReviewUi.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"
#include "platform/ui/Utf8.h"
#include "sdk/core/Tavik.h"
#include "sdk/core/TavikTexts.h"
#include "sdk/core/TavikUtilities.h"
#include "sdk/prompts/PromptEvents.h"
#include "sdk/prompts/PromptKit.h"

namespace TavikSdk::Internal::Ui {

using Engine::Ease;
using Utilities::TavikUtilities;

namespace {

const char* TypeName(Api::Enums::ReviewUiType type) {
    switch (type) {
        case Api::Enums::ReviewUiType::OnlyReview:
            return "OnlyReview";
        case Api::Enums::ReviewUiType::OnlyFeedback:
            return "OnlyFeedback";
        case Api::Enums::ReviewUiType::ReviewAndFeedback:
            return "ReviewAndFeedback";
    }
    return "?";
}

}  // namespace

// ---- opinion page ----

void OpinionUi::Update() {
    if (!inputField) return;
    // Counts code points, not bytes, so an accented letter stored as two bytes in UTF-8 adds one
    // to the counter when it is a single code point.
    const int length = static_cast<int>(Engine::Utf8::CodePointCount(inputField->text()));
    // The field is polled on each update, but the counter, button and colour are touched only when
    // the length changes. Replacing text with other text of equal length needs no refresh, since
    // all three depend on the length alone.
    if (length == shownLength_) return;
    shownLength_ = length;
    if (characterLimitText)
        characterLimitText->text = std::to_string(length) + "/" + std::to_string(inputField->characterLimit);
    if (sendButton) {
        sendButton->interactable = length > 0;
        // The colour goes on the "Fill" child because the button's own image is the white rim
        // around it. The child is looked up by name, so renaming it in BuildOpinionPage() would
        // silently stop the colour change.
        if (auto* fill = sendButton->gameObject().transform().Find("Fill"))
            if (auto* image = fill->gameObject().GetComponent<Engine::Image>())
                image->color = length > 0 ? activeSendButtonColor : inactiveSendButtonColor;
    }
}

void OpinionUi::SendButton() {
    if (!inputField || inputField->text().empty()) return;  // the button is off then; a stray call too
    const std::string text = inputField->text();
    Api::Tavik* facade = tavik.Get();
    // A debug game tries the dialog without filling the publisher's inbox.
    const bool upload = facade && !facade->IsDebug();
    if (upload) facade->SendFeedbackText(text);
    // The event carries the length and whether the text was uploaded, but not the text itself, so
    // what the player wrote stays out of the trace.
    Api::PromptEvents::Emit("review", "sent",
                            {{"length", Engine::Utf8::CodePointCount(text)}, {"uploaded", upload}});
    if (facade) facade->ShowToast(Utilities::TavikTexts::Get(ThanksKey), ThanksDuration);
    // Closing comes last, after the text has been handed over and the thanks requested.
    if (reviewUI) reviewUI->Exit();
}

// ---- review dialog ----

void ReviewUi::OpenUi(Api::Enums::ReviewUiType uiType, const std::string& appId, Api::Tavik* facade) {
    type = uiType;
    iosAppId = appId;
    tavik = facade;
    if (opinionUi) opinionUi->tavik = facade;
    TavikUtilities::IncreaseReviewUiViewCount();
    Api::PromptEvents::Emit("review", "opened", {{"type", TypeName(uiType)}});
    // The reset must come before MoveToOpinion(false) below: it puts the star page back in the
    // centre and would undo the jump to the opinion page.
    ResetAll();
    AnimatePanelIn();
    if (type == Api::Enums::ReviewUiType::OnlyFeedback) MoveToOpinion(false);
}

void ReviewUi::AnimatePanelIn() {
    if (!canvasGroup) return;
    // Input stays off while the panel is still growing from nothing and is nearly invisible. It
    // comes on when the fade ends, at half of openDuration, so the dialog can already be used
    // while the scale finishes.
    SetGroup(*canvasGroup, 0.0f, false);
    if (parent) {
        parent->transform().localScale = glm::vec3(0.0f);
        Engine::Tweens::Scale(parent->transform(), 1.0f, openDuration).SetEase(Ease::OutBack);
    }
    Engine::Ref<Engine::CanvasGroup> group = canvasGroup;
    TweenAlpha(*canvasGroup, 1.0f, openDuration * 0.5f).OnComplete([group] {
        if (group) SetGroup(*group.Get(), 1.0f, true);
    });
}

void ReviewUi::MoveToOpinion(bool animated) {
    // The flag and the event are set as the move begins, not when the slide ends.
    onOpinionPage_ = true;
    Api::PromptEvents::Emit("review", "opinion", {{"animated", animated}});
    if (!animated) {
        if (starRect) starRect->anchoredPosition.x = -PageOffset;
        if (opinionRect) opinionRect->anchoredPosition.x = 0.0f;
        return;
    }
    // Both pages travel the same way: the star page leaves for -PageOffset while the opinion page
    // comes in from +PageOffset, starting OpinionDelay later.
    if (starRect) TweenAnchoredX(*starRect, -PageOffset, OpinionSlideDuration);
    if (opinionRect)
        TweenAnchoredX(*opinionRect, 0.0f, OpinionSlideDuration).SetEase(Ease::OutQuart).SetDelay(OpinionDelay);
}

void ReviewUi::StarImageTapped(int rateValue) {
    // One rating per dialog: a second tap while the page slides away must not report again.
    if (rated_ || closing_) return;
    rated_ = true;
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs a range that isn't
    // reversed. With five stars, 7 becomes 5 and 0 becomes 1; with no stars the rate is 1, and the
    // loop below then has nothing to fill.
    const int rate = std::clamp(rateValue, 1, static_cast<int>(std::max<size_t>(stars.size(), 1)));
    TavikUtilities::SetReviewDialogRated();
    if (tavik) tavik->LogReviewRate(rate);
    Api::PromptEvents::Emit("review", "rated", {{"rate", rate}});
    for (int i = 0; i < rate && i < static_cast<int>(stars.size()); ++i)
        if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->sprite = startFull;
    // A rating above HighestLowRating opens the store page and closes the dialog, whatever its
    // type. A lower one leads to the opinion page only for ReviewAndFeedback; other types just
    // close.
    if (rate > HighestLowRating) {
        const std::string url = TavikUtilities::StoreUrl(iosAppId);
        Api::PromptEvents::Emit("review", "store", {{"url", url}});
        TavikUtilities::OpenUrl(url);
        Exit();
    } else if (type == Api::Enums::ReviewUiType::ReviewAndFeedback) {
        MoveToOpinion(true);
    } else {
        Exit();
    }
}

void ReviewUi::ExitButtonTapped() {
    Exit();
}

void ReviewUi::SendButtonTapped() {
    if (opinionUi) opinionUi->SendButton();
}

// Closing runs once: closing_ turns away later calls and also blocks star taps during the fade.
void ReviewUi::Exit() {
    if (closing_) return;
    closing_ = true;
    // Without a group there is no fade whose end could destroy the dialog, so it goes at once.
    if (!canvasGroup) {
        Engine::Destroy(&gameObject());
        return;
    }
    // Input goes off before the fade starts, so the buttons take no presses while the dialog
    // shrinks.
    canvasGroup->interactable = canvasGroup->blocksRaycasts = false;
    if (parent) Engine::Tweens::Scale(parent->transform(), 0.0f, closeDuration);
    Engine::Ref<Engine::CanvasGroup> group = canvasGroup;
    Engine::Ref<Engine::GameObject> self = &gameObject();
    // The dialog is destroyed when the fade completes. The scale above runs for the same
    // closeDuration, so the panel has shrunk by then. Both Refs are tested because the dialog may
    // be gone by other means.
    TweenAlpha(*canvasGroup, 0.0f, closeDuration).OnComplete([group, self] {
        if (group) group->alpha = 0.0f;
        if (self) Engine::Destroy(self.Get());
    });
}

// Puts back the page positions and the page flag only. These offsets repeat those in
// BuildStarPage() and BuildOpinionPage(), so a change to one place needs the other. rated_ and
// closing_ are left alone: a dialog that has been closed isn't meant to be opened again.
void ReviewUi::ResetAll() {
    if (starRect) starRect->anchoredPosition = {0.0f, 110.0f};
    if (opinionRect) opinionRect->anchoredPosition = {PageOffset, 68.0f};
    onOpinionPage_ = false;
}

// Reports here instead of in Exit(), so a dialog destroyed some other way still logs its end.
void ReviewUi::OnDestroy() {
    Api::PromptEvents::Emit("review", "closed", {{"rated", rated_}});
}

// ---- template ----

namespace {

// Sits 70 units in from the top right corner of the given page. It is returned without a listener,
// which each page builder adds.
Engine::Button& CloseButton(Engine::Transform& parent) {
    Engine::RectTransform& box = Box("ExitButton", parent, {1.0f, 1.0f}, {-70.0f, -70.0f}, {100.0f, 100.0f});
    auto& image = *box.gameObject().AddComponent<Engine::Image>();
    image.sprite = PromptArt::CloseCross();
    return *box.gameObject().AddComponent<Engine::Button>();
}

void BuildStarPage(ReviewUi& ui, Engine::Transform& panel) {
    Engine::Image& page =
        Card("StarPage", panel, {0.5f, 0.5f}, {0.0f, 110.0f}, {920.0f, 720.0f}, PromptPalette::Card);
    ui.starRect = &page.rectTransform();
    Engine::RectTransform& title = Box("Title", page.transform(), {0.5f, 1.0f}, {0.0f, -150.0f}, {800.0f, 110.0f});
    Label("Text", title.transform(), Utilities::TavikTexts::Get("tavik.review.title"), 66,
          PromptPalette::Ink);
    Engine::RectTransform& subtitle =
        Box("Subtitle", page.transform(), {0.5f, 1.0f}, {0.0f, -250.0f}, {800.0f, 80.0f});
    Label("Text", subtitle.transform(), Utilities::TavikTexts::Get("tavik.review.subtitle"), 46,
          PromptPalette::Muted, false);

    Engine::RectTransform& row = Box("Stars", page.transform(), {0.5f, 0.5f}, {0.0f, -60.0f}, {860.0f, 170.0f});
    Engine::Ref<ReviewUi> self = &ui;
    // The loop counts from 1 because i is the rating itself. The factor (i - 3) centres the row:
    // the stars stand at x = -330, -165, 0, 165 and 330.
    for (int i = 1; i <= 5; ++i) {
        Engine::RectTransform& star = Box("Star" + std::to_string(i), row.transform(), {0.5f, 0.5f},
                                          {static_cast<float>(i - 3) * 165.0f, 0.0f}, {150.0f, 150.0f});
        auto& image = *star.gameObject().AddComponent<Engine::Image>();
        image.sprite = PromptArt::Star(false);
        auto& button = *star.gameObject().AddComponent<Engine::Button>();
        // Captures i by value, so each button keeps its own rating, and a Ref to the dialog that
        // is tested before the call.
        button.onClick.AddListener([self, i] {
            if (self) self->StarImageTapped(i);
        });
        // Stars are added from left to right, so the star for rating i has index i - 1.
        // StarImageTapped() relies on this order when it fills the first stars.
        ui.stars.push_back(&image);
    }
    Engine::RectTransform& hint = Box("Hint", page.transform(), {0.5f, 0.0f}, {0.0f, 110.0f}, {800.0f, 70.0f});
    Label("Text", hint.transform(), Utilities::TavikTexts::Get("tavik.review.hint"), 40, PromptPalette::Muted,
          false);
    CloseButton(page.transform()).onClick.AddListener([self] {
        if (self) self->ExitButtonTapped();
    });
}

void BuildOpinionPage(ReviewUi& ui, Engine::Transform& panel) {
    Engine::Image& page =
        Card("OpinionPage", panel, {0.5f, 0.5f}, {ReviewUi::PageOffset, 68.0f}, {920.0f, 900.0f}, PromptPalette::Card);
    ui.opinionRect = &page.rectTransform();
    auto& opinion = *page.gameObject().AddComponent<OpinionUi>();
    ui.opinionUi = &opinion;
    // The two components point at each other: the dialog forwards a send to the page, and the page
    // closes the dialog after sending.
    opinion.reviewUI = &ui;
    opinion.activeSendButtonColor = PromptPalette::Accent;
    opinion.inactiveSendButtonColor = PromptPalette::AccentDim;

    Engine::RectTransform& title = Box("Title", page.transform(), {0.5f, 1.0f}, {0.0f, -140.0f}, {800.0f, 110.0f});
    Label("Text", title.transform(), Utilities::TavikTexts::Get("tavik.opinion.title"), 66,
          PromptPalette::Ink);
    Engine::RectTransform& subtitle =
        Box("Subtitle", page.transform(), {0.5f, 1.0f}, {0.0f, -235.0f}, {800.0f, 80.0f});
    Label("Text", subtitle.transform(), Utilities::TavikTexts::Get("tavik.opinion.subtitle"), 44,
          PromptPalette::Muted, false);

    Engine::Image& field = Card("InputField", page.transform(), {0.5f, 0.5f}, {0.0f, 10.0f}, {800.0f, 300.0f},
                                PromptPalette::White, 32, 6, PromptPalette::AccentDim);
    auto& input = *field.gameObject().AddComponent<Engine::InputField>();
    // The counter's first text, "0/250" below, repeats this number, while Update() later reads it
    // from the field. Change both together.
    input.characterLimit = 250;
    Engine::RectTransform& textBox = FullBox("Text", field.transform());
    // The negative size keeps the text off the field's border. The placeholder uses the same
    // values, so the hint and the typed text share one area.
    textBox.sizeDelta = {-60.0f, -50.0f};
    auto& text = *textBox.gameObject().AddComponent<Engine::Text>();
    text.fontSize = 44;
    text.color = PromptPalette::Ink;
    text.fromData = true;  // what the player types
    Engine::RectTransform& placeholderBox = FullBox("Placeholder", field.transform());
    placeholderBox.sizeDelta = {-60.0f, -50.0f};
    auto& placeholder = *placeholderBox.gameObject().AddComponent<Engine::Text>();
    placeholder.text = Utilities::TavikTexts::Get("tavik.opinion.placeholder");
    placeholder.fontSize = 44;
    placeholder.color = PromptPalette::Muted;
    input.textComponent = &text;
    input.placeholder = &placeholder;
    opinion.inputField = &input;

    Engine::RectTransform& limit =
        Box("CharacterLimitText", page.transform(), {0.5f, 0.5f}, {300.0f, -175.0f}, {200.0f, 60.0f});
    Engine::Text& limitText = Label("Text", limit.transform(), "0/250", 38, PromptPalette::Muted, false,
                                    Engine::TextAnchor::MiddleRight);
    opinion.characterLimitText = &limitText;

    Engine::Image& send = Card("SendButton", page.transform(), {0.5f, 0.0f}, {0.0f, 140.0f}, {560.0f, 160.0f},
                               PromptPalette::White, 56, 0);
    Engine::RectTransform& fillBox = FullBox("Fill", send.transform());
    fillBox.sizeDelta = {-20.0f, -20.0f};
    Engine::Image& fill = *fillBox.gameObject().AddComponent<Engine::Image>();
    Engine::RoundedRectStyle fillStyle;
    fillStyle.radius = 48;
    fill.SetSlicedSprite(Engine::UiSprites::RoundedRect(fillStyle));
    // The fill is decoration over the send card, which carries the button, so it must not take the
    // press itself.
    fill.raycastTarget = false;
    fill.color = PromptPalette::AccentDim;
    Label("Text", send.transform(), Utilities::TavikTexts::Get("tavik.opinion.send"), 64,
          PromptPalette::White);
    auto& sendButton = *send.gameObject().AddComponent<Engine::Button>();
    // The button starts off and its fill dim, matching an empty field; Update() switches both once
    // there is text.
    sendButton.interactable = false;
    opinion.sendButton = &sendButton;
    Engine::Ref<OpinionUi> opinionRef = &opinion;
    sendButton.onClick.AddListener([opinionRef] {
        if (opinionRef) opinionRef->SendButton();
    });
    Engine::Ref<ReviewUi> self = &ui;
    CloseButton(page.transform()).onClick.AddListener([self] {
        if (self) self->ExitButtonTapped();
    });
}

}  // namespace

const Engine::Template& ReviewUi::Template() {
    // The template is made once, while the function inside it sets up the root it is handed, so
    // each dialog gets its own components and references.
    static const Engine::Template review{"ReviewUi", [](Engine::GameObject& root) {
        PromptRoot(root, PromptSortingOrder::Dialog, true);
        auto& ui = *root.AddComponent<ReviewUi>();
        // PromptRoot() has to run first, because it adds the group read here. AnimatePanelIn() and
        // Exit() fade that group.
        ui.canvasGroup = root.GetComponent<Engine::CanvasGroup>();
        ui.startFull = PromptArt::Star(true);
        // The shade takes every press outside the cards, as a modal sheet does.
        auto& shade = *FullBox("Shade", root.transform()).gameObject().AddComponent<Engine::Image>();
        shade.color = PromptPalette::Shade;
        Engine::RectTransform& panel = Box("Panel", root.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 1000.0f});
        // Opening and closing scale this panel with both pages in it. The shade lies outside it,
        // so it keeps covering the screen and only fades.
        ui.parent = &panel;
        BuildStarPage(ui, panel.transform());
        BuildOpinionPage(ui, panel.transform());
    }};
    return review;
}

}  // namespace TavikSdk::Internal::Ui
