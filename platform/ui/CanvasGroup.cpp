#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {

CanvasGroupState CanvasGroup::Apply(const CanvasGroupState& inherited, const GameObject& object) {
    CanvasGroupState state = inherited;
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) state = {};
        state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    return state;
}

CanvasGroupState CanvasGroup::Effective(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    CanvasGroupState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(state, **it);
    return state;
}

}  // namespace Engine
