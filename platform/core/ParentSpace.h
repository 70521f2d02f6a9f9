#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/TransformChain.h"

namespace Engine {

class Transform;

// Reads and sets world positions and rotations of children as Transform's getters and setters do, for callers
// that place the same children every frame: the parent's world-to-local conversion is worked out once and
// kept while every transform from the parent up stores the same position, rotation and scale, bit for bit
// (the conversion depends on nothing else, so the answers are the ones SetPosition would give).
class ParentSpace {
public:
    void SetPosition(Transform& child, const glm::vec3& world);
    void SetRotation(Transform& child, const glm::quat& world);
    // The child's world position, as Transform::position gives it.
    glm::vec3 Position(const Transform& child);

private:
    void Refresh(const Transform& parent);

    TransformChain chain_;  // from the parent up
    glm::mat4 toWorld_{1.0f}, toLocal_{1.0f};
    glm::quat toLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
