/*
 * Converts between world and parent space using matrices cached for one parent chain at a time, so
 * alternating between parents recomputes them. Each call refreshes the cache before using it; a
 * child without a parent bypasses it, since its local values are already world values.
 */
#include "platform/core/ParentSpace.h"

#include "platform/core/Transform.h"

namespace Engine {

void ParentSpace::Refresh(const Transform& parent) {
    if (chain_.Same(parent)) return;
    chain_.Take(parent);
    toWorld_ = parent.localToWorldMatrix();
    toLocal_ = glm::inverse(toWorld_);
    toLocalRotation_ = glm::inverse(parent.rotation());
}

void ParentSpace::SetPosition(Transform& child, const glm::vec3& world) {
    const Transform* parent = child.parent();
    if (!parent) {
        child.localPosition = world;
        return;
    }
    Refresh(*parent);
    child.localPosition = glm::vec3(toLocal_ * glm::vec4(world, 1.0f));
}

void ParentSpace::SetRotation(Transform& child, const glm::quat& world) {
    const Transform* parent = child.parent();
    if (!parent) {
        child.localRotation = world;
        return;
    }
    Refresh(*parent);
    // Normalising keeps rounding in the product from leaving a non-unit rotation.
    child.localRotation = glm::normalize(toLocalRotation_ * world);
}

glm::vec3 ParentSpace::Position(const Transform& child) {
    const Transform* parent = child.parent();
    if (!parent) return child.localPosition;
    Refresh(*parent);
    return glm::vec3(toWorld_ * glm::vec4(child.localPosition, 1.0f));
}

}  // namespace Engine
