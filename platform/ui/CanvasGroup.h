#pragma once

#include "platform/core/Component.h"

namespace Engine {

// What the canvas groups above an element add up to: alpha multiplies, the flags AND together.
struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool operator==(const CanvasGroupState&) const = default;
};

// Fades and switches input for a whole subtree. A disabled component has no effect.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // start afresh here instead of combining with the groups above

    // `inherited` combined with the groups on this one object.
    static CanvasGroupState Apply(const CanvasGroupState& inherited, const GameObject& object);
    // Every group from the object up to the root (or to a group that ignores its parents).
    static CanvasGroupState Effective(const GameObject& object);
};

}  // namespace Engine
