#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Font.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class RectTransform;

// Arranges the active children of its rect transform. Positions are driven only while the component is
// enabled; switched off, it leaves children where it last put them.
class LayoutGroup : public Component, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Children that take part: active, with a rect transform, not ignoring layout; sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    void LayoutChildren(std::vector<RectTransform*>& out) const;  // the same into `out`, reusing its room

protected:
    // Moves child so its rect's upper-left corner is `offset` from the parent's upper-left (x right, y down)
    // with the given size; anchors collapse to the parent's upper-left corner.
    static void Place(RectTransform& child, glm::vec2 offset, glm::vec2 size);
    // 0 start .. 1 end; y counts downwards. Asked for every child of every layout, every frame.
    static float AlignmentFraction(TextAnchor anchor, int axis) {
        const int index = static_cast<int>(anchor);
        return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
    }
};

}  // namespace Engine
