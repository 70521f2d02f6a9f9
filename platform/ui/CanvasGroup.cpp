#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {

CanvasGroupState CanvasGroup::Apply(const CanvasGroupState& inherited, const GameObject& object) {
    CanvasGroupState state = inherited;
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
        if (!g->enabled()) return;
        if (g->ignoreParentGroups) state = {};
        state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    });
    return state;
}

CanvasGroupState CanvasGroup::Effective(const GameObject& object) {
    // Root first: each object's groups apply on top of everything above it.
    const Transform* parent = object.transform().parent();
    return Apply(parent ? Effective(parent->gameObject()) : CanvasGroupState{}, object);
}

}  // namespace Engine
