/*
 * Shortens the making of interface objects: each helper creates a named child under the given
 * parent, sets its layout and returns a reference for further setup. The panel is a box with an
 * image component added.
 */
#include "platform/ui/UiBuild.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSprites.h"

namespace Engine::UiBuild {

RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return rt;
}

RectTransform& Stretched(const std::string& name, Transform& parent) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.Stretch();
    return rt;
}

Image& RoundedPanel(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                    Color fill, int radius, int outline, Color outlineColor) {
    Image& image = *Box(name, parent, anchor, offset, size).gameObject().AddComponent<Image>();
    RoundedRectStyle style;
    style.radius = radius;
    style.outline = outline;
    style.fill = fill;
    style.outlineColor = outlineColor;
    // The style leaves out the panel's size, so panels of any size with equal styles share one
    // cached sprite, stretched by its borders.
    image.SetSlicedSprite(UiSprites::RoundedRect(style));
    return image;
}

}  // namespace Engine::UiBuild
