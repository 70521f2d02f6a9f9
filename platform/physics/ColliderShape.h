#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"

namespace Engine {

// A collider's volume in world space: an oriented box, or a capsule (a segment swept by a radius; a sphere
// is a capsule whose segment has no length). The trigger pass tests these, never transforms.
struct ColliderShape {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Box;
    // Box: center, unit axes as the matrix columns, half size along each axis.
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
    // Capsule: the segment from a to b and the radius around it.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;

    static ColliderShape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents);
    static ColliderShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static ColliderShape Sphere(const glm::vec3& center, float radius) {
        return Capsule(center, center, radius);
    }

    Bounds bounds() const;
};

// Closed volumes: shapes that only touch overlap.
bool ShapesOverlap(const ColliderShape& x, const ColliderShape& y);

float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2);
float SegmentBoxDistanceSquared(const glm::vec3& p, const glm::vec3& q, const ColliderShape& box);

}  // namespace Engine
