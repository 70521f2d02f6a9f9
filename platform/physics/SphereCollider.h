#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A ball in the object's local space; the radius scales with the largest axis scale.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};

}  // namespace Engine
