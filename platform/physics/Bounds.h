#pragma once

#include <glm/glm.hpp>

namespace Engine {

// An axis-aligned box in world space, as center and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& center_, const glm::vec3& size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    // Touching faces count: a zone that ends where the next one starts still meets it.
    bool Intersects(const Bounds& other) const {
        const glm::vec3 d = glm::abs(center - other.center);
        const glm::vec3 reach = extents + other.extents;
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
    bool Contains(const glm::vec3& point) const {
        const glm::vec3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    void Encapsulate(const glm::vec3& point) {
        *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
    }
};

}  // namespace Engine
