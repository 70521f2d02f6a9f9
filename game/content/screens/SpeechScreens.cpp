/*
 * Assembles the reply panel as a tree of objects under the canvas and returns the component that
 * runs it. Build makes a root holding the controller and its canvas group, then the panel with its
 * backdrop, title and hint, and BuildReply adds one button per option. The controller receives its
 * references as the parts appear: group, panel, hint transform and reply labels. The labels start
 * out empty, so their words have to be filled in later through speechTexts.
 */
#include "game/content/screens/SpeechScreens.h"

#include <string>

#include "game/choice/SelectSpeechUi.h"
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

constexpr Color ReplyFill{0.99f, 0.95f, 0.98f, 1.0f};

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Slots run downwards around slot 1: with ButtonsY at -70 and a spacing of 175 they land at y 105,
// -70 and -245.
Text& BuildReply(Transform& panel, Ui::SelectSpeechUi& ui, int slot) {
    const float y =
        SpeechScreens::ButtonsY - (static_cast<float>(slot) - 1.0f) * SpeechScreens::ButtonSpacing;
    Image& background = Panel("Speech" + std::to_string(slot), panel, {0.5f, 0.5f}, {0.0f, y},
                              SpeechScreens::ButtonSize, ReplyFill, 56, 10, Palette::MenuAccent);
    auto& button = *background.gameObject().AddComponent<Button>();
    button.colors.pressedColor = Color(0.85f, 0.85f, 0.85f, 1.0f);
    const Ref<Ui::SelectSpeechUi> target = &ui;
    // The listener outlives this call, so it copies slot and a Ref, and tests the Ref before using
    // it.
    button.onClick.AddListener([target, slot] {
        if (target) target->HaveSpeechButtonSelected(slot);
    });

    // The slot's key, for play at a keyboard.
    Image& badge = Picture("Key", background.transform(), {0.0f, 0.5f}, {62.0f, 0.0f}, {76.0f, 76.0f});
    badge.sprite = UiSprites::Circle(96, Palette::MenuAccent, 10, Palette::White);
    badge.raycastTarget = false;
    Label("Text", badge.transform(), std::to_string(slot + 1), 40, Palette::White);

    // The box is 680 by 130 and shifted 40 to the right, so it starts 140 units from the button's
    // left edge, clear of the badge that ends at 100.
    RectTransform& box = Box("Label", background.transform(), {0.5f, 0.5f}, {40.0f, 0.0f},
                             SpeechScreens::ButtonSize - glm::vec2(200.0f, 20.0f));
    Text& label = Label("Text", box.transform(), "", 54, Palette::Ink);
    // Label leaves text overflowing, so wrapping is turned on here; best fit may then shrink a
    // long reply from 54 down to 36.
    label.horizontalOverflow = HorizontalWrapMode::Wrap;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 36;
    label.resizeTextMaxSize = 54;
    return label;
}

}  // namespace

Ui::SelectSpeechUi& SpeechScreens::Build(Transform& canvas) {
    // Awake waits for the whole panel, so the hint exists when its pulse starts.
    World::BuildScope scope;
    RectTransform& root = FullBox("SpeechSelectionUi", canvas);
    auto& ui = *root.gameObject().AddComponent<Ui::SelectSpeechUi>();
    ui.canvasGroup = &Group(root.gameObject(), 0.0f, false);

    RectTransform& panel = Box("Panel", root.transform(), {0.5f, 0.0f}, {0.0f, PanelCentreY}, PanelSize);
    ui.panel = &panel.gameObject();
    Image& backdrop = Panel("Backdrop", panel.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, PanelSize,
                            WithAlpha(Palette::Ink, 0.72f), 64, 10);
    backdrop.raycastTarget = false;
    RectTransform& title = Box("Title", panel.transform(), {0.5f, 1.0f}, {0.0f, -110.0f}, {940.0f, 80.0f});
    Label("Text", title.transform(), StringTable::Both("speech.title", "  "), 56, Palette::White);

    // The hint sits on the panel's top edge and breathes until a reply is picked.
    Image& hint = Panel("PickOne", panel.transform(), {0.5f, 1.0f}, {0.0f, 0.0f}, {360.0f, 96.0f},
                        Palette::WinAccent, 48, 8);
    hint.raycastTarget = false;
    Label("Text", hint.transform(), StringTable::Get("speech.hint"), 50, Palette::Ink);
    ui.pickOneTransform = &hint.transform();

    // Labels are appended in slot order, so an index into speechTexts equals the number its button
    // reports.
    for (int slot = 0; slot < Ui::SelectSpeechUi::OptionCount; ++slot)
        ui.speechTexts.emplace_back(&BuildReply(panel.transform(), ui, slot));

    // Only the panel is switched off; the controller sits on the root, which stays active.
    panel.gameObject().SetActive(false);
    return ui;
}

}  // namespace Core::Content
