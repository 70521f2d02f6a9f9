#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace Engine {

class Rigidbody;

// World placement of a collider's local space: origin, unit axes and the scale along each axis.
struct ColliderFrame {
    glm::mat4 matrix{1.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 scale{1.0f};
};
ColliderFrame ColliderFrameOf(const Transform& transform);

// Base of the volumes the trigger pass tests. Colliders only report contacts; nothing is pushed apart.
//
// A trigger contact opens when two live colliders overlap, at least one of them isTrigger, and they belong
// to different bodies. No Rigidbody is needed on either side. A body is the object of the nearest Rigidbody
// at or above the collider, else the collider's own object, so colliders under one Rigidbody never meet
// each other. Both sides hear of the contact: every live component of the collider's object, and of its
// Rigidbody's object when that is another one, gets OnTriggerEnter(other) once when the contact opens and
// OnTriggerExit(other) once when it ends. It ends when the volumes part (seen at the next physics step), or
// at once when either collider stops being live (disabled, its object deactivated or destroyed, a scene
// unload included); then only the live side hears of it. Zones that overlap each other meet too, so check
// `other`.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;

    // World-space volume and its axis-aligned box.
    virtual ColliderShape WorldShape() const = 0;
    Bounds bounds() const { return WorldShape().bounds(); }
    bool Overlaps(const Collider& other) const { return ShapesOverlap(WorldShape(), other.WorldShape()); }

    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // Every collider in the process, live or not, in no particular order.
    static const std::vector<Collider*>& All();

protected:
    // ColliderFrameOf(transform()), worked out again only when a transform on the way up changed: most
    // colliders (platforms, gates, the podium) stand still while the trigger pass asks every frame.
    const ColliderFrame& WorldFrame() const;

private:
    size_t registryIndex_ = 0;
    // The local placement of the transform and each of its parents when the frame was worked out.
    struct Placement {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    mutable std::vector<Placement> placements_;
    mutable uint64_t framedVersion_ = 0;
    mutable ColliderFrame frame_;
};


}  // namespace Engine
