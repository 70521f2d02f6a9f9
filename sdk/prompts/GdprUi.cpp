/*
 * Builds and runs a consent dialog that exists in two layouts, portrait and landscape, under one
 * root. Build creates it inactive, and Initialize shows the layout that fits the screen and fades
 * it in. Both check boxes are kept equal, so the accept button can read one of them and report
 * consent or refusal to the listener. The answered flag lets one answer through, and the closing
 * fade then destroys the root.
 */
#include "sdk/prompts/GdprUi.h"

#include "platform/app/Screen.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/services/OverlayKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSprites.h"
#include "sdk/core/TavikTexts.h"
#include "sdk/core/TavikUtilities.h"

namespace TavikSdk::Internal::Ui {

using namespace Engine;
using namespace Engine::OverlayKit;
using Utilities::TavikTexts;
using Utilities::TavikUtilities;

namespace {

constexpr int SortingOrder = 20000;
constexpr Color Ink{0.15f, 0.11f, 0.25f, 1.0f};
constexpr Color Accent{0.42f, 0.24f, 0.94f, 1.0f};

// Plain pointers that just carry the parts from BuildLayout to Build; the objects belong to the
// scene tree.
struct Layout {
    GameObject* root;
    Toggle* toggle;
    Text* text;
    Button* accept;
};

// One layout of the dialog: a card with the title, the check box and its sentence, and the button.
Layout BuildLayout(const std::string& name, Transform& parent, glm::vec2 size) {
    GameObject& root = Fill(name, parent).gameObject();
    Solid("Dim", root.transform(), Color(0.0f, 0.0f, 0.0f, 0.65f));
    Image& panel = Rounded("Panel", root.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, Color::White(), 48, 8,
                           Accent);
    Box("Title", panel.transform(), {0.5f, 1.0f}, {0.0f, -110.0f}, {size.x - 120.0f, 120.0f});
    // Find looks up the box made on the line before by its name, so the two strings must stay the
    // same.
    Label("Text", *panel.transform().Find("Title"), TavikTexts::Get("tavik.gdpr.title"), 64, Ink)
        .raycastTarget = false;
    // Widths follow the card: 940 gives 800 here and 1000 gives 860.
    Box("Intro", panel.transform(), {0.5f, 1.0f}, {0.0f, -270.0f}, {size.x - 140.0f, 200.0f});
    Label("Text", *panel.transform().Find("Intro"), TavikTexts::Get("tavik.gdpr.intro"), 40, Ink, false)
        .raycastTarget = false;

    Image& box = Rounded("Toggle", panel.transform(), {0.0f, 0.5f}, {120.0f, 10.0f}, {110.0f, 110.0f},
                         Color::White(), 20, 8, Accent);
    Toggle& toggle = *box.gameObject().AddComponent<Toggle>();
    Image& check = Rounded("Checkmark", box.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {62.0f, 62.0f}, Accent, 12);
    check.raycastTarget = false;
    toggle.graphic = &check;
    Box("Sentence", panel.transform(), {0.5f, 0.5f}, {70.0f, 10.0f}, {size.x - 300.0f, 300.0f});
    // Starts with the unticked sentence, matching the unticked state that Build sets.
    Text& text = Label("Text", *panel.transform().Find("Sentence"),
                       TavikTexts::Get(GdprUi::ToggleDeactiveKey), 38, Ink, false, TextAnchor::MiddleLeft);
    // Keeps the sentence from taking touches.
    text.raycastTarget = false;
    Button& accept = MakeButton("AcceptButton", panel.transform(), {0.5f, 0.0f}, {0.0f, 140.0f},
                                {560.0f, 150.0f}, TavikTexts::Get("tavik.gdpr.accept"), Accent, 60);
    return {&root, &toggle, &text, &accept};
}

}  // namespace

GdprUi& GdprUi::Build() {
    Canvas& canvas = RootCanvas(ObjectName, SortingOrder, false);
    GameObject& root = canvas.gameObject();
    auto& ui = *root.AddComponent<GdprUi>();
    Layout vertical = BuildLayout("VerticalPanel", root.transform(), {940.0f, 1180.0f});
    Layout horizontal = BuildLayout("HorizontalPanel", root.transform(), {1000.0f, 900.0f});
    ui.verticalPanel = vertical.root;
    ui.horizontalPanel = horizontal.root;
    ui.toggle = vertical.toggle;
    ui.toggleText = vertical.text;
    ui.horizontalToggle = horizontal.toggle;
    ui.horizontalToggleText = horizontal.text;
    // Empty at first: a personalised experience is something the user opts into.
    for (Toggle* t : {vertical.toggle, horizontal.toggle}) t->SetIsOnWithoutNotify(false);
    Ref<GdprUi> self = &ui;
    for (Button* accept : {vertical.accept, horizontal.accept})
        accept->onClick.AddListener([self] {
            if (self) self->AcceptButton();
        });
    // Stays hidden until Initialize has a listener and has chosen the layout.
    root.SetActive(false);
    return ui;
}

// Call it once per dialog: each call adds another listener to both check boxes. The listener may
// be null, in which case an answer just closes the dialog.
void GdprUi::Initialize(Api::Interfaces::IGdpr* listener) {
    gdprApi = listener;
    gameObject().SetActive(true);
    // The orientation is read once, at opening. The other panel is inactive but still exists, so
    // its check box can be kept in step.
    const bool landscape = Screen::orientation() == ScreenOrientation::Landscape;
    if (horizontalPanel) horizontalPanel->SetActive(landscape);
    if (verticalPanel) verticalPanel->SetActive(!landscape);
    // Input stays off until the fade-in completes, so a touch meant for the screen before cannot
    // answer the question.
    Fade(0.0f, 1.0f, FadeDuration, false, true, false);
    Ref<GdprUi> self = this;
    for (Toggle* t : {toggle.Get(), horizontalToggle.Get()})
        if (t)
            t->onValueChanged.AddListener([self](bool isOn) {
                if (self) self->OnToggleValueChanged(isOn);
            });
}

// Setting the other box without notification matters: a normal change would call this method
// again.
void GdprUi::OnToggleValueChanged(bool isOn) {
    const std::string sentence = TavikTexts::Get(isOn ? ToggleActiveKey : ToggleDeactiveKey);
    if (toggleText) toggleText->text = sentence;
    if (horizontalToggleText) horizontalToggleText->text = sentence;
    // Both layouts tell the same answer, whichever one the user touched.
    for (Toggle* t : {toggle.Get(), horizontalToggle.Get()})
        if (t && t->isOn() != isOn) t->SetIsOnWithoutNotify(isOn);
}

void GdprUi::AcceptButton() {
    // Reading the portrait box is enough even in landscape, because OnToggleValueChanged copies
    // each change to both. A missing box counts as refusal.
    const bool checked = toggle ? toggle->isOn() : false;
    if (checked)
        GrantConsentButton();
    else
        RefuseConsentButton();
}

void GdprUi::GrantConsentButton() {
    if (answered) return;
    // Set before the listener is called, so a call back into the dialog, or a tap during the
    // fade-out, cannot give a second answer.
    answered = true;
    TavikUtilities::Print("GrantConsentButton", true);
    if (gdprApi) gdprApi->OnGdprConsentGranted();
    Fade(1.0f, 0.0f, FadeDuration, false, false, true);
}

void GdprUi::RefuseConsentButton() {
    if (answered) return;
    answered = true;
    TavikUtilities::Print("RefuseConsentButton", true);
    if (gdprApi) gdprApi->OnGdprConsentRefused();
    Fade(1.0f, 0.0f, FadeDuration, false, false, true);
}

// Closes without telling the listener anything; marking it answered also silences taps made during
// the fade.
void GdprUi::Terminate() {
    answered = true;
    Fade(1.0f, 0.0f, FadeDuration, false, false, true);
}

// The first two flags set whether input is accepted during the fade and after it. Opening passes
// false then true; closing passes false for both and destroys the object at the end.
void GdprUi::Fade(float from, float to, float duration, bool activeAtStart, bool activeAtEnd, bool destroyAtEnd) {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject().AddComponent<CanvasGroup>();
    group->interactable = group->blocksRaycasts = activeAtStart;
    group->alpha = from;
    Ref<CanvasGroup> target = group;
    Ref<GameObject> object = &gameObject();
    // Without this, closing during the fade-in would leave the old tween writing alpha, and its
    // completion would switch input back on.
    Tweens::Kill(target);
    Tweens::To(
        target, [target] { return target ? target->alpha : 0.0f; },
        [target](float a) {
            if (target) target->alpha = a;
        },
        to, duration)
        .SetEase(Ease::Linear)
        .OnComplete([target, object, activeAtEnd, destroyAtEnd] {
            if (target) target->interactable = target->blocksRaycasts = activeAtEnd;
            if (destroyAtEnd && object) Engine::Destroy(object.Get());
        });
}

}  // namespace TavikSdk::Internal::Ui
