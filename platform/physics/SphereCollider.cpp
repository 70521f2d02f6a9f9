/*
 * Turns the ball into a world shape: the centre goes through the object's matrix, and a negative
 * radius counts as positive.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ColliderShape SphereCollider::WorldShape() const {
    const ColliderFrame& f = WorldFrame();
    const float scale = std::max({f.scale.x, f.scale.y, f.scale.z});
    return ColliderShape::Sphere(glm::vec3(f.matrix * glm::vec4(center, 1.0f)), std::abs(radius) * scale);
}

}  // namespace Engine
