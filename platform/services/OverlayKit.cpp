/*
 * Builds the basic pieces of an overlay in code: a root canvas, plain and filling rectangles,
 * panels, labels and buttons. A caller starts with the root canvas and passes its transform, or
 * that of a later piece, as the parent of the next. Geometry is left to UiBuild, while colours,
 * text settings and button behaviour are set here. No state is kept between calls.
 */
#include "platform/services/OverlayKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSprites.h"

namespace Engine::OverlayKit {

// Without `persistent` the canvas stays an ordinary object of its scene and goes when that scene
// is unloaded.
Canvas& RootCanvas(const std::string& name, int sortingOrder, bool persistent) {
    GameObject& root = *GameObject::Create(name);
    if (persistent) DontDestroyOnLoad(&root);
    Canvas& canvas = *root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    // The group is not returned; a caller that wants to fade or block the whole overlay gets it
    // from the canvas's object.
    root.AddComponent<CanvasGroup>();
    return canvas;
}

RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    return UiBuild::Box(name, parent, anchor, offset, size);
}

RectTransform& Fill(const std::string& name, Transform& parent) {
    return UiBuild::Stretched(name, parent);
}

Image& Solid(const std::string& name, Transform& parent, Color color) {
    Image& image = *Fill(name, parent).gameObject().AddComponent<Image>();
    image.color = color;
    return image;
}

Image& Rounded(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               Color fill, int radius, int outline, Color outlineColor) {
    return UiBuild::RoundedPanel(name, parent, anchor, offset, size, fill, radius, outline, outlineColor);
}

// Takes no position or size, because the text fills its parent; to place a label, give it a sized
// box as parent.
Text& Label(const std::string& name, Transform& parent, const std::string& text, int fontSize, Color color,
            bool bold, TextAnchor alignment) {
    Text& label = *Fill(name, parent).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.alignment = alignment;
    // Long text breaks at the parent's width, then runs on past its height instead of being cut
    // off.
    label.horizontalOverflow = HorizontalWrapMode::Wrap;
    label.verticalOverflow = VerticalWrapMode::Overflow;
    return label;
}

Button& MakeButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                   const std::string& text, Color fill, int fontSize) {
    Image& background = Rounded(name, parent, anchor, offset, size, fill, 48, 8, Color::White());
    Button& button = *background.gameObject().AddComponent<Button>();
    button.colors.pressedColor = Color(0.85f, 0.85f, 0.85f, 1.0f);
    // The label covers the whole button, so it must not catch the pointer in place of the
    // background image.
    Label("Text", background.transform(), text, fontSize, Color::White()).raycastTarget = false;
    return button;
}

}  // namespace Engine::OverlayKit
