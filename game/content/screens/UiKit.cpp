/*
 * Small builders from which screens put together their interface objects. Box, FullBox and Panel
 * pass the layout work to UiBuild, while Label, Picture and MakeButton build on those and add a
 * component with shared defaults. The returned reference lets a caller adjust these defaults or
 * parent more pieces to the result. Group differs in that it works on an object that already
 * exists.
 */
#include "game/content/screens/UiKit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSprites.h"

namespace Core::Content {

using namespace Engine;

RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size) {
    return UiBuild::Box(name, parent, anchor, offset, size);
}

RectTransform& FullBox(const std::string& name, Transform& parent) {
    return UiBuild::Stretched(name, parent);
}

Image& Panel(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
             Color fill, int radius, int outline, Color outlineColor) {
    return UiBuild::RoundedPanel(name, parent, anchor, offset, size, fill, radius, outline, outlineColor);
}

// The rim depends on a weighted brightness above 0.7: White scores 1.0 and WinAccent about 0.72,
// while MenuAccent at about 0.55 goes without. The test runs once, so a colour changed later on
// the returned label leaves the rim as it was.
Text& Label(const std::string& name, Transform& parent, const std::string& text, int fontSize, Color color,
            bool bold, TextAnchor alignment) {
    Text& label = *FullBox(name, parent).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.alignment = alignment;
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    label.verticalOverflow = VerticalWrapMode::Overflow;
    // Light ink gets a dark rim, so it reads on a pale panel, the white runway or a bright sky alike.
    if (0.299f * color.r + 0.587f * color.g + 0.114f * color.b > 0.7f) {
        label.outlineColor = Palette::Ink;
        label.outlineColor.a = 0.8f;
        // The rim is 5% of the font size with a floor of 2: size 64 gives 3.2, size 30 would give
        // 1.5 and gets 2.
        label.outlineWidth = std::max(2.0f, static_cast<float>(fontSize) * 0.05f);
    }
    return label;
}

Button& MakeButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, const std::string& text, Color fill, int fontSize) {
    Image& background = Panel(name, parent, anchor, offset, size, fill, 56, 12);
    auto& button = *background.gameObject().AddComponent<Button>();
    button.colors.pressedColor = Color(0.85f, 0.85f, 0.85f, 1.0f);
    Label("Text", background.transform(), text, fontSize, Palette::White);
    return button;
}

CanvasGroup& Group(GameObject& object, float alpha, bool takesInput) {
    CanvasGroup* group = object.GetComponent<CanvasGroup>();
    // Reusing a group that is already there makes repeated calls harmless to the component count,
    // though each call overwrites alpha and both input flags.
    if (!group) group = object.AddComponent<CanvasGroup>();
    group->alpha = alpha;
    group->interactable = group->blocksRaycasts = takesInput;
    return *group;
}

// The image comes without a sprite, which the caller assigns. A picture meant to be tapped must
// have raycastTarget turned back on.
Image& Picture(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset,
               glm::vec2 size) {
    Image& image = *Box(name, parent, anchor, offset, size).gameObject().AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

}  // namespace Core::Content
