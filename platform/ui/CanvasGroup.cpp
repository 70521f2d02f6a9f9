/*
 * Combines the groups on an object and its ancestors into one alpha and pair of input flags. Apply
 * folds in the groups of a single object, Answer::For runs it from the root down and remembers the
 * result with a snapshot of the groups it met, and Effective keeps such answers by object in a
 * shared map.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {

namespace {

// Controls and the bot ask every frame about the same elements, whose groups rarely change.
struct Answers {
    uint64_t structureVersion = 0;
    std::unordered_map<const GameObject*, CanvasGroup::Answer> byObject;
};

Answers& Remembered() {
    static Answers answers;
    return answers;
}

}  // namespace

CanvasGroupState CanvasGroup::Apply(const CanvasGroupState& inherited, const GameObject& object) {
    CanvasGroupState state = inherited;
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
        if (!g->enabled()) return;
        // This drops what came from above and from earlier groups on the same object. With 0.5
        // inherited and an alpha of 0.8 here, the result is 0.8 instead of 0.4.
        if (g->ignoreParentGroups) state = {};
        state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    });
    return state;
}

CanvasGroupState CanvasGroup::Effective(const GameObject& object) {
    Answers& answers = Remembered();
    // Entries are keyed by address, so they are dropped as soon as the tree's structure version
    // moves.
    if (const uint64_t version = GameObject::StructureVersion(); answers.structureVersion != version) {
        answers.byObject.clear();
        answers.structureVersion = version;
    }
    return answers.byObject[&object].For(object);
}

CanvasGroup::Answer::Group CanvasGroup::Answer::Snapshot(const CanvasGroup& g) {
    return {&g, g.alpha, g.enabled(), g.interactable, g.blocksRaycasts, g.ignoreParentGroups};
}

bool CanvasGroup::Answer::Holds(const GameObject& object) const {
    // The version is compared before the loop because the snapshots hold raw group pointers, which
    // are followed only while the structure is unchanged.
    if (object_ != &object || structureVersion_ != GameObject::StructureVersion()) return false;
    for (const Group& g : groups_)
        if (!(Snapshot(*g.group) == g)) return false;
    return true;
}

CanvasGroupState CanvasGroup::Answer::For(const GameObject& object) {
    if (Holds(object)) return state_;
    // Root first: each object's groups apply on top of everything above it.
    static std::vector<const GameObject*> chain;  // the object and its ancestors; nothing below asks again
    chain.clear();
    for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    groups_.clear();
    CanvasGroupState state;
    // Disabled groups are recorded too, so that enabling one later makes Holds fail.
    for (auto o = chain.rbegin(); o != chain.rend(); ++o) {
        (*o)->ForEachComponent<CanvasGroup>([&](const CanvasGroup* g) { groups_.push_back(Snapshot(*g)); });
        state = Apply(state, **o);
    }
    object_ = &object;
    structureVersion_ = GameObject::StructureVersion();
    state_ = state;
    return state;
}

}  // namespace Engine
