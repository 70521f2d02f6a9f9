#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z). height is end to end, caps included,
// and never shorter than the two caps. The radius scales with the larger of the other two axes' scale.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape WorldShape() const override;
};

}  // namespace Engine
