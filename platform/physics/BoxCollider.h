#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A box in the object's local space, turned and scaled with the object.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    ColliderShape WorldShape() const override;
};

}  // namespace Engine
