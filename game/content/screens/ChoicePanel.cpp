/*
 * Puts the clothing choice panel together from generated pictures and hands its parts to
 * SelectCombinUI, which drives it afterwards. Build makes the root first, then hangs the backdrop,
 * title, time bar, cards, apply button and finger hint under it; later children draw over earlier
 * ones. A build scope opened at the top holds back Awake until the function returns, so references
 * can be filled in at any point before that.
 */
#include "game/content/screens/ChoicePanel.h"

#include <string>
#include <vector>

#include "game/choice/SelectCombinOption.h"
#include "game/choice/FirstPickHint.h"
#include "game/choice/SelectCombinUI.h"
#include "game/content/art/Painter.h"
#include "game/presentation/FingerTracerUi.h"
#include "game/content/screens/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace Core::Content {

using namespace Engine;

namespace {

constexpr Color ChoiceAccent{1.0f, 0.36f, 0.47f, 1.0f};  // watermelon
constexpr Color CardFill{0.97f, 0.94f, 1.0f, 1.0f};
constexpr Color TrackFill{0.17f, 0.11f, 0.27f, 0.85f};
constexpr Color BarFill{1.0f, 0.72f, 0.01f, 1.0f};
constexpr int CardRadius = 46;
constexpr int CardOutline = 12;

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Picked and unpicked cards differ only in the fill; the white rim and the corners stay put when
// the sprites are swapped.
SpritePtr CardBackground(Color fill) {
    RoundedRectStyle style;
    style.radius = CardRadius;
    style.outline = CardOutline;
    style.fill = fill;
    style.outlineColor = Palette::White;
    return UiSprites::RoundedRect(style).sprite;
}

// The bar's fill is one rounded picture at its exact size, so filling it cuts the shape rather than squashing
// the corners.
SpritePtr BarPicture(glm::vec2 size) {
    RoundedRectStyle style;
    style.radius = static_cast<int>(size.y * 0.5f);
    style.fill = BarFill;
    return Sprite::FromTexture(
        UiSprites::RasterizeRoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), style),
        "ChoiceTimeBar");
}

void BuildTimeBar(Transform& panel, Ui::SelectCombinUI& ui) {
    Image& track =
        Panel("TimeBar", panel, {0.5f, 0.5f}, {0.0f, ChoicePanel::TimeBarY}, ChoicePanel::TimeBarSize,
              TrackFill, static_cast<int>(ChoicePanel::TimeBarSize.y * 0.5f), 6);
    track.raycastTarget = false;
    // Leaves 8 units of track showing on each side: 880 by 52 becomes 864 by 36.
    const glm::vec2 fillSize = ChoicePanel::TimeBarSize - glm::vec2(16.0f);
    Image& fill = Picture("Fill", track.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, fillSize);
    fill.preserveAspect = false;
    fill.sprite = BarPicture(fillSize);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // Fixed at the left, so a falling fill amount eats the bar from the right and its edge runs
    // from 432 to -432, the same span as the two end points below.
    fill.fillOrigin = Image::Left;
    ui.timeImage = &fill;
    // The marker travels from the full end back to the empty end as the time runs out.
    const float halfWidth = fillSize.x * 0.5f;
    // Start is the empty left end and End the full right end, whatever their order in time. The
    // indicator is therefore placed at End.
    ui.timerStart = &Box("Start", track.transform(), {0.5f, 0.5f}, {-halfWidth, 0.0f}, {0.0f, 0.0f});
    ui.timerEnd = &Box("End", track.transform(), {0.5f, 0.5f}, {halfWidth, 0.0f}, {0.0f, 0.0f});
    Image& marker = Picture("Indicator", track.transform(), {0.5f, 0.5f}, {halfWidth, 0.0f}, {78.0f, 78.0f});
    marker.sprite = UiSprites::Circle(96, Palette::White, 14, ChoiceAccent);
    ui.timeIndicator = marker.GetComponent<RectTransform>();
}

// A white pointing hand with a dark rim; frame i of `count` presses a little further down, and the last
// frames ring the fingertip.
constexpr int FingerSize = 192;

// Draws in fractions of the picture's size. The count must be above 1, since the press depth
// divides by count - 1: with 11 frames it is 0 at frame 0, 0.03 at frame 5 and 0.06 at frame 10.
SpritePtr FingerFrame(int i, int count) {
    Painter p(FingerSize);
    const float press = 0.06f * static_cast<float>(i) / static_cast<float>(count - 1);
    const Color white = Color::White();
    const Color ink = Palette::Ink;
    // With 11 frames this covers 8, 9 and 10, with radii 0.10, 0.12 and 0.14. It is painted first,
    // so the hand lies over it and only the part around the fingertip shows.
    if (i >= count - 3) p.Circle({0.5f, 0.12f + press}, 0.1f + 0.02f * static_cast<float>(i - count + 3),
                                 Color(1.0f, 1.0f, 1.0f, 0.5f));
    auto hand = [&](float grow, Color colour) {
        p.Polygon({{0.44f - grow, 0.14f + press}, {0.56f + grow, 0.14f + press}, {0.56f + grow, 0.58f + press},
                   {0.44f - grow, 0.58f + press}},
                  colour);
        p.Circle({0.5f, 0.14f + press}, 0.06f + grow, colour);
        p.Ellipse({0.53f, 0.7f + press}, {0.2f + grow, 0.19f + grow}, colour);
        p.Ellipse({0.33f, 0.6f + press}, {0.07f + grow, 0.12f + grow}, colour);
    };
    // The larger ink shape goes down first and the exact white one over it. That leaves a 0.025
    // rim round the joined outline and no dark lines between finger, palm and thumb.
    hand(0.025f, ink);
    hand(0.0f, white);
    return p.ToSprite("finger" + std::to_string(i + 1));
}

const std::vector<SpritePtr>& FingerSprites() {
    // Painted when the hint first shows (most runs pick before it does); each frame's pixels go once it
    // is on the GPU.
    static const std::vector<SpritePtr> sprites = [] {
        constexpr int Count = 11;
        std::vector<SpritePtr> made;
        // The painting runs after this loop has ended, so i is captured by value; Count is a
        // constant and needs no capture.
        for (int i = 0; i < Count; ++i)
            made.push_back(PaintedWhenDrawn(FingerSize, "finger" + std::to_string(i + 1),
                                            [i] { return FingerFrame(i, Count); }));
        return made;
    }();
    return sprites;
}

Ui::SelectCombinOption& BuildOption(Transform& panel, int slot) {
    // Centres the row on slot 1: slots 0, 1 and 2 land at -335, 0 and 335, which leaves 25 between
    // cards 310 wide.
    const float x = (static_cast<float>(slot) - 1.0f) * ChoicePanel::CardSpacing;
    RectTransform& card = Box("Option" + std::to_string(slot), panel, {0.5f, 0.5f}, {x, ChoicePanel::CardY},
                              ChoicePanel::CardSize);
    Image& background = *card.gameObject().AddComponent<Image>();
    background.SetSlicedSprite(UiSprites::RoundedRect({CardRadius, CardOutline, CardFill, Palette::White}));
    auto& button = *card.gameObject().AddComponent<Button>();
    button.colors.pressedColor = Color(0.88f, 0.88f, 0.88f, 1.0f);
    auto& option = *card.gameObject().AddComponent<Ui::SelectCombinOption>();
    option.bgImage = &background;
    option.button = &button;
    option.image = &Picture("Image", card.transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                            ChoicePanel::CardSize - glm::vec2(56.0f));
    option.image->SetEnabled(false);

    // The slot's key, for play at a keyboard.
    Image& badge = Picture("Key", card.transform(), {0.0f, 1.0f}, {30.0f, -30.0f}, {64.0f, 64.0f});
    badge.sprite = UiSprites::Circle(96, ChoiceAccent, 10, Palette::White);
    Label("Text", badge.transform(), std::to_string(slot + 1), 36, Palette::White);

    // An empty marker for the apply button's place under this card. It is a child of the card, so
    // the card's own height is taken off: -305 - 10 = -315 from the card's centre, which is -305
    // in the panel.
    option.applyButtonTargetRt = &Box("ApplyButtonTarget", card.transform(), {0.5f, 0.5f},
                                      {0.0f, ChoicePanel::ApplyButtonY - ChoicePanel::CardY}, {0.0f, 0.0f});
    return option;
}

}  // namespace

Ui::SelectCombinUI& ChoicePanel::Build(Transform& canvas) {
    // Awake waits for the whole panel, so each option finds its button to listen to.
    World::BuildScope scope;
    RectTransform& root = Box("SelectCombinUI", canvas, {0.5f, 0.0f}, {0.0f, PanelCentreY}, PanelSize);
    auto& ui = *root.gameObject().AddComponent<Ui::SelectCombinUI>();
    ui.combinSelectionCG = &Group(root.gameObject(), 0.0f, false);
    root.transform().localScale = glm::vec3(Ui::SelectCombinUI::openCloseScale);

    Image& backdrop = Panel("Backdrop", root.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, PanelSize,
                            WithAlpha(Palette::Ink, 0.7f), 64, 10);
    backdrop.raycastTarget = false;
    RectTransform& title = Box("Title", root.transform(), {0.5f, 1.0f}, {0.0f, -58.0f}, {960.0f, 70.0f});
    Label("Text", title.transform(), StringTable::Both("choice.title", "  "), 50, Palette::White);
    BuildTimeBar(root.transform(), ui);

    ui.notSelectedBackground = CardBackground(CardFill);
    ui.selectedBackground = CardBackground(ChoiceAccent);
    for (int slot = 0; slot < Ui::SelectCombinUI::OptionCount; ++slot)
        ui.selectCombinOptions.emplace_back(&BuildOption(root.transform(), slot));

    Button& apply = MakeButton("ApplyButton", root.transform(), {0.5f, 0.5f}, {0.0f, ApplyButtonY},
                               ApplyButtonSize, StringTable::Get("choice.apply"), ChoiceAccent, 60);
    // Nothing is picked yet, so the button starts without input and, through its group below, at
    // alpha 0.
    apply.interactable = false;
    Ref<Ui::SelectCombinUI> panel = &ui;
    // The Ref is tested at the click, so a press that arrives after the panel is gone does
    // nothing.
    apply.onClick.AddListener([panel] {
        if (panel) panel->ApplyButtonClicked();
    });
    ui.applyButton = &apply;
    ui.applyButtonRt = apply.GetComponent<RectTransform>();
    ui.applyButtonCanvasGroup = &Group(apply.gameObject(), 0.0f, true);

    // The first level's hint: a finger pressing on the middle card until the first pick.
    Image& finger = Picture("FingerTracer", root.transform(), {0.5f, 0.5f},
                            {40.0f, ChoicePanel::CardY - 70.0f}, {190.0f, 190.0f});
    auto& tracer = *finger.gameObject().AddComponent<OVRA::Utils::FingerTracerUi>();
    tracer.fingerImage = &finger;
    tracer.fingerSprites = FingerSprites();
    finger.sprite = tracer.fingerSprites.front();
    finger.gameObject().SetActive(false);
    // The hint sits on the root and not on the finger, because the finger's own object starts
    // inactive.
    auto& hint = *root.gameObject().AddComponent<Ui::FirstPickHint>();
    hint.panel = &ui;
    hint.finger = &finger.gameObject();
    return ui;
}

}  // namespace Core::Content
