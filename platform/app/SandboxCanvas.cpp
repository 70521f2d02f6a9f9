/*
 * Builds the demo's interface from a few nested helpers: Box places a rect at one anchor point,
 * Panel puts a rounded image on it, and MakeButton adds a button and a text that fills the panel.
 * BuildSandboxCanvas installs the interface systems if there are none, then builds a header and a
 * footer under one canvas. The controls touch the rest of the program only when used: the buttons
 * search the current world by path on each click, and the toggle sets the global time scale.
 */
#include <cmath>

#include "platform/app/Sandbox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSprites.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

namespace {

// Swells and fades like an audience warming up, so the bar has something to show.
class ApplauseMeter : public Component {
public:
    Ref<Image> fill;
    void Update() override {
        // fill is assigned after the component has been added, so an update without a bar has to
        // do nothing.
        if (!fill) return;
        const float t = Time::time();
        // The product of the sines stays within -1 and 1, so the bar stays between 0.20 and 0.90.
        // The two unrelated speeds keep the swell from settling into a short, regular beat.
        fill->SetFillAmount(0.55f + 0.35f * std::sin(t * 1.3f) * std::sin(t * 0.37f + 1.0f));
    }
};

// A rect anchored at one point of its parent: anchor (0..1 each axis), offset and size in canvas units.
RectTransform& Box(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    // With both anchors on one point, sizeDelta is the full size of the rect; with anchors apart
    // it would be a difference from the parent's size.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return rt;
}

Image& Panel(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
             Color fill, int radius = 28) {
    Image& image = *Box(name, parent, anchor, offset, size).gameObject().AddComponent<Image>();
    RoundedRectStyle style;
    style.radius = radius;
    // Slicing keeps the corners at their radius whatever the panel's size, so one sprite suits
    // wide bars and small boxes alike.
    image.SetSlicedSprite(UiSprites::RoundedRect(style));
    image.color = fill;
    return image;
}

Text& Label(const char* name, Transform& parent, const std::string& text, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    // Fills the whole parent. Callers can narrow the area afterwards, as the title does with its
    // anchors.
    rt.Stretch();
    auto& label = *rt.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    return label;
}

Button& MakeButton(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                   const std::string& text, Color fill) {
    Image& background = Panel(name, parent, anchor, offset, {300, 110}, fill, 40);
    auto& button = *background.gameObject().AddComponent<Button>();
    Label("Text", background.transform(), text, 40, Color::White()).bold = true;
    return button;
}

}  // namespace

void BuildSandboxCanvas(Scene&) {
    if (!UiSystem::current()) InstallUi(World::Current());
    const Color ink = Color::FromHex(0x2b1b45);
    const Color pink = Color::FromHex(0xe23d7b);
    const Color violet = Color::FromHex(0x6a4cff);

    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    Transform& root = canvas->transform();

    // Top: title and applause bar.
    Image& header =
        Panel("Header", root, {0.5f, 1.0f}, {0, -105}, {1000, 160}, Color(0.1f, 0.05f, 0.2f, 0.55f));
    Text& title = Label("Title", header.transform(), "Runway Rivals  ·  沙盒 Sandbox", 52, Color::White());
    title.bold = true;
    // Keeps the title to the upper part of the 160 high header, from 72 units up. The applause
    // bar, 40 high and centred at 40, spans 20 to 60 and stays clear of it.
    RectTransform::Require(title.gameObject()).SetAnchors({0, 0.45f}, {1, 1});
    Image& barBack = Panel("ApplauseBar", header.transform(), {0.5f, 0.0f}, {60, 40}, {640, 40},
                           Color(1, 1, 1, 0.25f), 20);
    Image& barFill =
        Panel("Fill", barBack.transform(), {0.5f, 0.5f}, {0, 0}, {640, 40}, Color::FromHex(0xffd166), 20);
    barFill.sprite = nullptr;  // a plain bar: a stretched rounded sprite would squash its corners
    barFill.type = Image::Type::Filled;
    barFill.fillMethod = Image::FillMethod::Horizontal;
    barFill.fillOrigin = Image::Left;
    barFill.SetFillAmount(0.6f);
    // The meter sets the amount on each update, so the 0.6 above only holds until its first one.
    barBack.gameObject().AddComponent<ApplauseMeter>()->fill = &barFill;
    RectTransform& applause = Box("ApplauseLabel", header.transform(), {0.0f, 0.0f}, {150, 40}, {220, 50});
    Text& applauseText = *applause.gameObject().AddComponent<Text>();
    applauseText.text = "掌声 Applause";
    applauseText.fontSize = 32;
    applauseText.color = Color(1, 1, 1, 0.9f);
    applauseText.alignment = TextAnchor::MiddleLeft;

    // Bottom: greeting, name field and the controls.
    Image& footer = Panel("Footer", root, {0.5f, 0.0f}, {0, 200}, {1000, 340}, Color(1, 1, 1, 0.82f));
    RectTransform& greetingBox = Box("Greeting", footer.transform(), {0.5f, 1.0f}, {0, -48}, {940, 70});
    Text& greeting = *greetingBox.gameObject().AddComponent<Text>();
    greeting.text = "Welcome to the runway!  欢迎来到T台！";
    greeting.fontSize = 42;
    greeting.color = ink;
    greeting.alignment = TextAnchor::MiddleCenter;

    Image& fieldBack = Panel("NameField", footer.transform(), {0.5f, 1.0f}, {0, -140}, {900, 90},
                             Color::FromHex(0xf1ecfa), 24);
    auto& field = *fieldBack.gameObject().AddComponent<InputField>();
    RectTransform& typedBox = Box("Text", fieldBack.transform(), {0.5f, 0.5f}, {0, 0}, {850, 80});
    Text& typed = *typedBox.gameObject().AddComponent<Text>();
    typed.fontSize = 40;
    typed.color = ink;
    typed.alignment = TextAnchor::MiddleLeft;
    // Same rect, font size and alignment as the typed text, so the hint stands exactly where the
    // name will appear.
    RectTransform& hintBox = Box("Placeholder", fieldBack.transform(), {0.5f, 0.5f}, {0, 0}, {850, 80});
    Text& hint = *hintBox.gameObject().AddComponent<Text>();
    hint.text = "Your name · 你的名字";
    hint.fontSize = 40;
    hint.color = Color(ink.r, ink.g, ink.b, 0.45f);
    hint.alignment = TextAnchor::MiddleLeft;
    field.textComponent = &typed;
    field.placeholder = &hint;
    field.characterLimit = 16;

    // Anchored to the footer's lower edge, while the greeting and the field hang from the upper
    // one. The button covers 23 to 133 from below; the field ends 185 from above, which is 155
    // from below, so 22 units remain between them.
    Button& pose =
        MakeButton("PoseButton", footer.transform(), {0.5f, 0.0f}, {-320, 78}, "Pose! 摆姿势", pink);
    // Looked up on each click and not captured, so no pointer to the model has to stay valid, and
    // without a model or animator the click does nothing.
    pose.onClick.AddListener([] {
        if (GameObject* model = World::Current().FindGameObject("Stage/Model"))
            if (auto* animator = model->GetComponent<Animator>()) animator->SetTrigger("pose");
    });
    Button& confetti =
        MakeButton("ConfettiButton", footer.transform(), {0.5f, 0.0f}, {0, 78}, "Confetti 彩带", violet);
    // Adds 60 pieces at once to whatever the looping emission has in the air.
    confetti.onClick.AddListener([] {
        if (GameObject* go = World::Current().FindGameObject("Stage/Confetti"))
            if (auto* ps = go->GetComponent<ParticleSystem>()) ps->Emit(60);
    });

    // Slow motion: a toggle box with a check mark and its label.
    Image& toggleBack = Panel("SlowMotion", footer.transform(), {0.5f, 0.0f}, {235, 78}, {70, 70},
                              Color::FromHex(0xd9d0ee), 16);
    auto& toggle = *toggleBack.gameObject().AddComponent<Toggle>();
    Image& check = Panel("Checkmark", toggleBack.transform(), {0.5f, 0.5f}, {0, 0}, {44, 44}, pink, 10);
    toggle.graphic = &check;
    // Set without a notification, and before the listener is attached, so building the canvas
    // leaves the time scale as it is.
    toggle.SetIsOnWithoutNotify(false);
    // At 0.35 one second of game time takes about 2.9 real seconds. Switching off sets 1.0, not
    // the value from before.
    toggle.onValueChanged.AddListener([](bool on) { Time::SetTimeScale(on ? 0.35f : 1.0f); });
    // Begins at 375 - 95 = 280, ten units right of the toggle box, which ends at 270.
    RectTransform& toggleLabelBox =
        Box("SlowMotionLabel", footer.transform(), {0.5f, 0.0f}, {375, 78}, {190, 90});
    Text& toggleLabel = *toggleLabelBox.gameObject().AddComponent<Text>();
    toggleLabel.text = "Slow 慢动作";
    toggleLabel.fontSize = 34;
    toggleLabel.color = ink;
    toggleLabel.alignment = TextAnchor::MiddleLeft;
}

}  // namespace Engine
