/*
 * Builds world-space boxes and capsules and decides whether two of them overlap. ShapesOverlap
 * picks the test by kind: a separating-axis search for two boxes, otherwise the squared distance
 * from a capsule's segment to the other segment or to the box, compared with the squared reach.
 * The box code relies on axes that are unit length and at right angles to each other.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

ColliderShape ColliderShape::Box(const glm::vec3& center, const glm::mat3& axes,
                                 const glm::vec3& halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

ColliderShape ColliderShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::abs(radius);
    return s;
}

Bounds ColliderShape::bounds() const {
    if (kind == Kind::Capsule) {
        const glm::vec3 r(radius);
        return Bounds::FromMinMax(glm::min(a, b) - r, glm::max(a, b) + r);
    }
    // Each axis adds its absolute share to the world extents. Half sizes of 1 turned 45 degrees
    // about Z reach 0.707 + 0.707 = 1.414 along X. Bounds takes the full size, hence the doubling.
    glm::vec3 reach(0.0f);
    for (int k = 0; k < 3; ++k) reach += glm::abs(axes[k]) * halfExtents[k];
    return Bounds(center, reach * 2.0f);
}

namespace {

// Two boxes are apart exactly when some axis shows a gap between their projections. It is enough
// to try the three face axes of each box and the nine cross products of their edges.
bool BoxesOverlap(const ColliderShape& x, const ColliderShape& y) {
    const glm::vec3 t = y.center - x.center;
    auto separatedOn = [&](const glm::vec3& axis) {
        float rx = 0.0f, ry = 0.0f;
        for (int k = 0; k < 3; ++k) {
            rx += x.halfExtents[k] * std::abs(glm::dot(x.axes[k], axis));
            ry += y.halfExtents[k] * std::abs(glm::dot(y.axes[k], axis));
        }
        // The axis need not be unit length, since both sides grow with it alike. The strict
        // comparison makes touching boxes overlap.
        return std::abs(glm::dot(t, axis)) > rx + ry;
    };
    for (int k = 0; k < 3; ++k)
        if (separatedOn(x.axes[k]) || separatedOn(y.axes[k])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 axis = glm::cross(x.axes[i], y.axes[j]);
            // Parallel edges give no axis of their own; the face axes already cover that direction.
            if (glm::dot(axis, axis) < 1e-6f) continue;
            if (separatedOn(axis)) return false;
        }
    return true;
}

}  // namespace

// Finds the closest points p1 + d1 * s and p2 + d2 * t, with s and t kept within 0 to 1. Segments
// without length are handled apart, because the general formulas would divide by zero.
float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2) {
    constexpr float eps = 1e-12f;
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= eps && e <= eps) return glm::dot(r, r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Near-parallel segments have no single best s, so 0 is taken and t follows from it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When the best t lies beyond an end, it is clamped and s is solved again for that
            // end. For (0,0,0)-(1,0,0) against (2,1,0)-(2,2,0), t comes out as -1, becomes 0, s is
            // 1, and the squared distance is 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

float SegmentBoxDistanceSquared(const glm::vec3& p, const glm::vec3& q, const ColliderShape& box) {
    // In the box's frame the squared distance is a convex piecewise quadratic of the segment parameter;
    // its pieces change where the segment crosses a face plane, so minimise each piece exactly.
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 p0 = toLocal * (p - box.center);
    const glm::vec3 d = toLocal * (q - p);
    const glm::vec3 h = box.halfExtents;

    std::array<float, 8> cuts{};
    size_t n = 0;
    cuts[n++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces crosses neither, and the division below would
        // fail.
        if (d[i] == 0.0f) continue;
        for (float plane : {-h[i], h[i]}) {
            const float t = (plane - p0[i]) / d[i];
            // Only crossings strictly inside count, so two ends and at most six planes fit the
            // array.
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    cuts[n++] = 1.0f;
    // Eight values at most; a plain insertion sort (std::sort here trips a false array-bounds warning).
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);

    float best = INFINITY;
    for (size_t k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k], t1 = cuts[k + 1];
        // No plane is crossed within a piece, so its midpoint tells for the whole piece on which
        // side of each face it lies.
        const float mid = 0.5f * (t0 + t1);
        float qa = 0.0f, qb = 0.0f, qc = 0.0f;  // qa t^2 + qb t + qc on this piece
        for (int i = 0; i < 3; ++i) {
            const float x = p0[i] + mid * d[i];
            if (x >= -h[i] && x <= h[i]) continue;
            const float off = p0[i] - (x > h[i] ? h[i] : -h[i]);
            qa += d[i] * d[i];
            qb += 2.0f * d[i] * off;
            qc += off * off;
        }
        // The lowest point of the parabola, held within the piece. With qa at 0 the distance is
        // constant here, so t0 will do. Rounding can push the value slightly below zero, hence the
        // max.
        const float t = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), t0, t1) : t0;
        best = std::min(best, std::max(0.0f, (qa * t + qb) * t + qc));
    }
    return best;
}

bool ShapesOverlap(const ColliderShape& x, const ColliderShape& y) {
    using Kind = ColliderShape::Kind;
    if (x.kind == Kind::Box && y.kind == Kind::Box) return BoxesOverlap(x, y);
    if (x.kind == Kind::Capsule && y.kind == Kind::Capsule) {
        const float reach = x.radius + y.radius;
        return SegmentSegmentDistanceSquared(x.a, x.b, y.a, y.b) <= reach * reach;
    }
    const ColliderShape& box = x.kind == Kind::Box ? x : y;
    const ColliderShape& capsule = x.kind == Kind::Box ? y : x;
    return SegmentBoxDistanceSquared(capsule.a, capsule.b, box) <= capsule.radius * capsule.radius;
}

}  // namespace Engine
