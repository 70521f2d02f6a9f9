/*
 * Lines children up along axis_ (0 is x, 1 is y) and fits them to the group across it. ApplyLayout
 * first measures every child on both axes through SizesOf, then compares the main-axis totals with
 * the inner room to choose between shrinking, growing and aligning, and finally walks the children
 * in order, placing each in its slot. Size lists run parallel to the child list, so an index means
 * the same child in all of them.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

// SizesOf keeps min no larger than preferred. flexible is a weight, not pixels: weights 1 and 3
// split 80 spare pixels into 20 and 60.
struct ChildSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// A child's rect from the group's geometry, worked out once per layout instead of once per question.
UiRect ChildRect(const RectTransform& child, const RectGeometry& parent) {
    if (child.GetComponent<Canvas>()) return child.rect();  // a canvas may size itself to the screen
    return child.ChildGeometry(parent).rect;
}

ChildSizes SizesOf(RectTransform& child, glm::vec2 currentSize, int axis, bool controlled, bool forceExpand) {
    ChildSizes s;
    if (!controlled) {
        // A size the group doesn't control can't give way, so min and preferred are both the
        // current size.
        s.min = s.preferred = currentSize[axis];
    } else {
        const auto* element = child.GetComponent<LayoutElement>();
        if (element && !element->enabled()) element = nullptr;
        float graphicPreferred = 0;
        child.gameObject().ForEachComponent<Graphic>([&](Graphic* g) {
            if (g->enabled()) graphicPreferred = std::max(graphicPreferred, g->PreferredSize()[axis]);
        });
        // Negative means unset, and a missing or disabled element counts as unset too; an explicit
        // preferred size of 0 still overrides the graphics.
        const float elementMin = element ? (axis == 0 ? element->minWidth : element->minHeight) : -1;
        const float elementPreferred =
            element ? (axis == 0 ? element->preferredWidth : element->preferredHeight) : -1;
        const float elementFlexible =
            element ? (axis == 0 ? element->flexibleWidth : element->flexibleHeight) : -1;
        s.min = std::max(elementMin, 0.0f);
        // With no preferred size set, a graphic asking for 80 and a min of 100 give 100.
        s.preferred = std::max(elementPreferred >= 0 ? elementPreferred : graphicPreferred, s.min);
        s.flexible = std::max(elementFlexible, 0.0f);
    }
    // Applies to uncontrolled children too: their slot grows while their size stays, and
    // ApplyLayout aligns them inside it.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// The lists one layout works with, kept from layout to layout: layouts run every frame.
struct Scratch {
    std::vector<RectTransform*> children;
    std::vector<glm::vec2> currentSizes;
    std::vector<ChildSizes> mainSizes, crossSizes;
    bool busy = false;
};

}  // namespace

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    static Scratch shared;
    Scratch own;
    Scratch& scratch = shared.busy ? own : shared;  // a layout that runs another gets lists of its own
    // Lowers the flag on every way out, including the return for an empty group. A nested layout
    // holds its own lists, so it leaves the outer layout's flag up.
    struct Hold {
        Scratch& s;
        ~Hold() { s.busy = false; }
    } hold{scratch};
    scratch.busy = true;
    std::vector<RectTransform*>& children = scratch.children;
    LayoutChildren(children);
    if (children.empty()) return;
    // Must come before measuring, as the size lists are filled in this order.
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    const RectGeometry geometry = self->geometry();
    const UiRect rect = geometry.rect;
    const int main = axis_, cross = 1 - axis_;
    const glm::vec2 inner(rect.width - padding.horizontal(), rect.height - padding.vertical());
    const glm::vec2 start(padding.left, padding.top);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    // A child's size as it stands: placing one child leaves the others' as they are.
    std::vector<glm::vec2>& currentSizes = scratch.currentSizes;
    std::vector<ChildSizes>& mainSizes = scratch.mainSizes;
    std::vector<ChildSizes>& crossSizes = scratch.crossSizes;
    currentSizes.clear();
    mainSizes.clear();
    crossSizes.clear();
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (RectTransform* child : children) {
        currentSizes.push_back(ChildRect(*child, geometry).size());
        mainSizes.push_back(SizesOf(*child, currentSizes.back(), main, control[main], expand[main]));
        crossSizes.push_back(SizesOf(*child, currentSizes.back(), cross, control[cross], expand[cross]));
        totalMin += mainSizes.back().min;
        totalPreferred += mainSizes.back().preferred;
        totalFlexible += mainSizes.back().flexible;
    }
    // The subtraction is unsigned, so it relies on the empty list having returned already.
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    totalMin += gaps;
    totalPreferred += gaps;

    // Between min and preferred when short of room; preferred plus flexible shares when there is more.
    float shrink = 1.0f, extraPerFlexible = 0.0f, position = start[main];
    if (inner[main] < totalPreferred) {
        // Totals of min 100 and preferred 200 in 150 pixels give 0.5. Below the min total it stays
        // at 0 and the children overflow; equal totals skip the division by zero.
        shrink = totalPreferred > totalMin
                     ? std::clamp((inner[main] - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f)
                     : 0.0f;
    } else if (totalFlexible > 0) {
        extraPerFlexible = (inner[main] - totalPreferred) / totalFlexible;
    } else {
        // Nothing takes up the spare room here, so the whole run is shifted by the alignment
        // instead.
        position += (inner[main] - totalPreferred) * AlignmentFraction(childAlignment, main);
    }

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const ChildSizes& m = mainSizes[i];
        // Only one of the two adjustments acts at a time: extraPerFlexible is 0 whenever children
        // shrink. With min 20, preferred 60 and shrink 0.5 the slot is 40.
        const float slot = m.min + (m.preferred - m.min) * shrink + m.flexible * extraPerFlexible;
        const glm::vec2 current = currentSizes[i];
        glm::vec2 size, offset;
        if (control[main]) {
            size[main] = slot;
            offset[main] = position;
        } else {
            size[main] = current[main];
            offset[main] = position + (slot - current[main]) * AlignmentFraction(childAlignment, main);
        }
        const ChildSizes& c = crossSizes[i];
        // A flexible child fills the cross axis, others stop at preferred, and min wins over both.
        // For min 50 and preferred 80, a room of 200 gives 80, or 200 if flexible, and a room of
        // 30 gives 50. The inner max keeps the upper bound from falling below the lower, which
        // clamp requires.
        size[cross] = control[cross]
                          ? std::clamp(inner[cross], c.min,
                                       std::max(c.min, c.flexible > 0 ? inner[cross] : c.preferred))
                          : current[cross];
        offset[cross] =
            start[cross] + (inner[cross] - size[cross]) * AlignmentFraction(childAlignment, cross);
        Place(child, offset, size);
        // Advances by the slot rather than the child's size, so an uncontrolled child doesn't pull
        // its neighbours closer.
        position += slot + spacing;
    }
}

}  // namespace Engine
