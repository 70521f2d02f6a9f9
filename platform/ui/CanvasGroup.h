#pragma once

#include <cstdint>
#include <vector>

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

    // Effective for one element, remembered by whoever asks about it every frame (a control about its own
    // object). It holds while the tree keeps its shape and the groups above keep their settings.
    class Answer {
    public:
        CanvasGroupState For(const GameObject& object);

    private:
        // One group on the way up, with the settings it had when the answer was worked out.
        struct Group {
            const CanvasGroup* group;
            float alpha;
            bool enabled, interactable, blocksRaycasts, ignoreParentGroups;
            bool operator==(const Group&) const = default;
        };
        static Group Snapshot(const CanvasGroup& g);
        bool Holds(const GameObject& object) const;

        const GameObject* object_ = nullptr;
        uint64_t structureVersion_ = 0;
        CanvasGroupState state_;
        std::vector<Group> groups_;
    };
};

}  // namespace Engine
