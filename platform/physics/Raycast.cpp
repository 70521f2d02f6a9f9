/*
 * Finds where a ray first meets a collider's volume. Raycast normalises the direction, asks each
 * live collider for its world shape and keeps the nearest distance. RayShapeDistance passes a
 * shape to the box test or to the capsule test, which combines two spheres with the cylinder
 * between them. The helpers rely on a unit direction, so their results are world distances that
 * can be compared.
 */
#include "platform/physics/Raycast.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Engine {

namespace {

std::optional<float> RayBox(const glm::vec3& origin, const glm::vec3& direction, const ColliderShape& box) {
    // Slabs in the box's own frame.
    const glm::vec3 local = glm::transpose(box.axes) * (origin - box.center);
    // The transpose undoes a rotation and keeps lengths, so t found in this frame is also the
    // distance in the world.
    const glm::vec3 dir = glm::transpose(box.axes) * direction;
    // Starting at 0 makes a ray that begins inside return 0 and rules out a box wholly behind it.
    float tMin = 0.0f, tMax = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        const float h = box.halfExtents[a];
        if (std::abs(dir[a]) < 1e-8f) {
            if (local[a] < -h || local[a] > h) return std::nullopt;
            continue;
        }
        // With h 1, local -3 and dir 1, this slab is entered at 2 and left at 4.
        float t0 = (-h - local[a]) / dir[a], t1 = (h - local[a]) / dir[a];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

// Takes the quadratic's leading factor as 1, which holds only for a unit direction. From 5 away,
// aimed at the centre of a ball of radius 1: b is -5, c 24, disc 1, so the answer is 4.
std::optional<float> RaySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& centre,
                               float radius) {
    const glm::vec3 m = origin - centre;
    const float b = glm::dot(m, direction), c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return 0.0f;
    if (b > 0.0f) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    return -b - std::sqrt(disc);
}

std::optional<float> RayCapsule(const glm::vec3& origin, const glm::vec3& direction, const ColliderShape& cap) {
    std::optional<float> best;
    auto take = [&best](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    take(RaySphere(origin, direction, cap.a, cap.radius));
    take(RaySphere(origin, direction, cap.b, cap.radius));
    // The cylinder between the caps: solve in the plane across its axis.
    const glm::vec3 axis = cap.b - cap.a;
    const float length = glm::length(axis);
    if (length > 1e-6f) {
        const glm::vec3 n = axis / length;
        const glm::vec3 m = origin - cap.a;
        const glm::vec3 dPerp = direction - glm::dot(direction, n) * n;
        const glm::vec3 mPerp = m - glm::dot(m, n) * n;
        const float a = glm::dot(dPerp, dPerp), b = glm::dot(mPerp, dPerp),
                    c = glm::dot(mPerp, mPerp) - cap.radius * cap.radius;
        if (a > 1e-10f) {
            const float disc = b * b - a * c;
            if (disc >= 0.0f) {
                const float t = std::max(0.0f, (-b - std::sqrt(disc)) / a);
                const float along = glm::dot(m + direction * t, n);
                // The quadratic describes an endless cylinder, so its hit counts only between the
                // cap centres.
                if (along >= 0.0f && along <= length) take(t);
            }
        }
    }
    return best;
}

}  // namespace

std::optional<float> RayShapeDistance(const glm::vec3& origin, const glm::vec3& direction,
                                      const ColliderShape& shape) {
    return shape.kind == ColliderShape::Kind::Box ? RayBox(origin, direction, shape)
                                                  : RayCapsule(origin, direction, shape);
}

std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    const glm::vec3 dir = glm::normalize(direction);
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Collider::All()) {
        if (!collider || !collider->isActiveAndEnabled()) continue;
        const std::optional<float> t = RayShapeDistance(origin, dir, collider->WorldShape());
        // A hit exactly at maxDistance counts, and between equal distances the collider met first
        // in the list stays.
        if (!t || *t > maxDistance || (nearest && *t >= nearest->distance)) continue;
        nearest = RaycastHit{collider, origin + dir * *t, *t};
    }
    return nearest;
}

}  // namespace Engine
