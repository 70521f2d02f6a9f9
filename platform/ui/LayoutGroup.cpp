/*
 * Picks the children a layout group arranges and pins a child to a spot measured from the parent's
 * upper-left corner.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    LayoutChildren(out);
    return out;
}

void LayoutGroup::LayoutChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    out.reserve(transform().children().size());
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        auto* rt = object.GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement does not exclude its child.
        if (auto* element = object.GetComponent<LayoutElement>();
            element && element->enabled() && element->ignoreLayout)
            continue;
        out.push_back(rt);
    }
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
    child.anchorMin = child.anchorMax = glm::vec2(0.0f, 1.0f);
    child.sizeDelta = size;
    // anchoredPosition places the pivot, with y up. Offset (10, 20), size 100 by 40 and a centred
    // pivot give (60, -40).
    child.anchoredPosition = {offset.x + child.pivot.x * size.x, -offset.y - (1.0f - child.pivot.y) * size.y};
}

}  // namespace Engine
