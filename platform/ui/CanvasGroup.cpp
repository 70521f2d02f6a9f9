#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {

namespace {

// One group on the way up from an element, with the settings it had when the answer was worked out.
struct GroupSnapshot {
    const CanvasGroup* group;
    float alpha;
    bool enabled, interactable, blocksRaycasts, ignoreParentGroups;
    bool operator==(const GroupSnapshot&) const = default;
};

GroupSnapshot Snapshot(const CanvasGroup& g) {
    return {&g, g.alpha, g.enabled(), g.interactable, g.blocksRaycasts, g.ignoreParentGroups};
}

// Controls and the bot ask every frame about the same elements, whose groups rarely change: an answer holds
// while the tree keeps its shape (the same groups above) and those groups keep their settings.
struct Answer {
    CanvasGroupState state;
    std::vector<GroupSnapshot> groups;
};

struct Answers {
    uint64_t structureVersion = 0;
    std::unordered_map<const GameObject*, Answer> byObject;
    std::vector<const GameObject*> chain;  // scratch: the object and its ancestors
};

Answers& Remembered() {
    static Answers answers;
    return answers;
}

bool StillHolds(const Answer& answer) {
    for (const GroupSnapshot& s : answer.groups)
        if (!(Snapshot(*s.group) == s)) return false;
    return true;
}

}  // namespace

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
    Answers& answers = Remembered();
    if (const uint64_t version = GameObject::StructureVersion(); answers.structureVersion != version) {
        answers.byObject.clear();
        answers.structureVersion = version;
    }
    auto [it, fresh] = answers.byObject.try_emplace(&object);
    Answer& answer = it->second;
    if (!fresh && StillHolds(answer)) return answer.state;

    // Root first: each object's groups apply on top of everything above it.
    answers.chain.clear();
    for (const Transform* t = &object.transform(); t; t = t->parent()) answers.chain.push_back(&t->gameObject());
    answer.groups.clear();
    CanvasGroupState state;
    for (auto o = answers.chain.rbegin(); o != answers.chain.rend(); ++o) {
        (*o)->ForEachComponent<CanvasGroup>([&](const CanvasGroup* g) { answer.groups.push_back(Snapshot(*g)); });
        state = Apply(state, **o);
    }
    answer.state = state;
    return state;
}

}  // namespace Engine
