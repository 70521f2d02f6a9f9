#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <optional>

#include "platform/core/Object.h"
#include "platform/physics/ColliderShape.h"

namespace Engine {

class Collider;

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

// Where a ray (unit direction) first meets a volume: the distance along the ray, or none. A ray that
// starts inside the volume meets it at distance 0.
std::optional<float> RayShapeDistance(const glm::vec3& origin, const glm::vec3& direction,
                                      const ColliderShape& shape);

// The nearest live collider along the ray, triggers included (the game's tappable labels are triggers).
std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance = std::numeric_limits<float>::infinity());

}  // namespace Engine
