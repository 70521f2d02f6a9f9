#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Engine {

// Lines children up along one axis. Controlled sizes come from LayoutElement or the child's graphic
// (its preferred size), grown by childForceExpand / flexible shares to fill the group; uncontrolled
// children keep their own size and, with force-expand, are spread over equal slots.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    void ApplyLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0 horizontal, 1 vertical
};

}  // namespace Engine
