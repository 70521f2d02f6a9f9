/*
 * Places the local box in the world through the collider's frame; negative sizes count as
 * positive.
 */
#include "platform/physics/BoxCollider.h"

namespace Engine {

ColliderShape BoxCollider::WorldShape() const {
    const ColliderFrame& f = WorldFrame();
    const glm::vec3 worldCenter(f.matrix * glm::vec4(center, 1.0f));
    return ColliderShape::Box(worldCenter, f.axes, glm::abs(size) * 0.5f * f.scale);
}

}  // namespace Engine
