/*
 * Turns the local capsule into a world segment and radius; an invalid direction falls back to Y.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ColliderShape CapsuleCollider::WorldShape() const {
    const ColliderFrame& f = WorldFrame();
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    const float worldRadius = std::abs(radius) * std::max(f.scale[o1], f.scale[o2]);
    const float worldHeight = std::abs(height) * f.scale[axis];
    // At scale 1, height 2 and radius 0.5 leave half 0.5. Radius 1.5 would give -0.5, so it
    // becomes 0: a sphere.
    const float half = std::max(0.0f, worldHeight * 0.5f - worldRadius);
    const glm::vec3 worldCenter(f.matrix * glm::vec4(center, 1.0f));
    const glm::vec3 offset = f.axes[axis] * half;
    return ColliderShape::Capsule(worldCenter - offset, worldCenter + offset, worldRadius);
}

}  // namespace Engine
