/*
 * Builds simple meshes centred on the origin, with triangles wound clockwise as seen from the side
 * their normals face. Curved shapes and the plane describe a surface point by row and column and
 * let AddGrid place the vertices and triangles; AddDisc closes flat ends, and the box and quad are
 * written out directly. Shared and SharedCoarse build a mesh on first request and then hand out
 * the same instance, so changing one changes it for all its users. CreatePrimitive puts a shared
 * mesh on a new object.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Engine {

namespace {

constexpr float Pi = glm::pi<float>();

MeshPtr NewMesh(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    return mesh;
}

// Adds to all three arrays together so that one index is valid in each of them.
uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of (rows + 1) x (columns + 1) vertices from `vertexAt`, where moving along a row and then down
// a column turns clockwise seen from outside. Degenerate triangles at collapsed rows (poles) are skipped.
template <typename VertexAt>
void AddGrid(Mesh& m, int rows, int columns, VertexAt vertexAt, bool collapsedFirstRow = false,
             bool collapsedLastRow = false) {
    // Indices are offset by the vertices already present, so a grid can be added to a mesh that
    // has other parts.
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j) {
            glm::vec3 p, n;
            vertexAt(i, j, p, n);
            // The last column has its own vertices even where a round shape closes on itself: they
            // share positions with column 0 but have u = 1 instead of 0, which stops the texture
            // from running backwards across the last segment.
            AddVertex(m, p, n, {static_cast<float>(j) / columns, 1.0f - static_cast<float>(i) / rows});
        }
    auto at = [&](int i, int j) { return base + static_cast<uint32_t>(i * (columns + 1) + j); };
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            // This triangle has two corners on the upper row and the next has two on the lower
            // row, so each loses its area when that row shrinks to a point. A sphere of 12
            // segments and 8 rings keeps 2 * 12 * 8 - 2 * 12 = 168 triangles.
            if (!(collapsedFirstRow && i == 0)) AddTriangle(m, a, b, c);
            if (!(collapsedLastRow && i == rows - 1)) AddTriangle(m, a, c, d);
        }
}

// A flat disc at height y facing up or down.
void AddDisc(Mesh& m, float radius, float y, int segments, bool facingUp) {
    // The disc has its own rim vertices instead of reusing those of the side, because the two need
    // different normals for a hard edge.
    const glm::vec3 n{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
    const uint32_t center = AddVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(m.positions.size());
    for (int j = 0; j <= segments; ++j) {
        float t = 2.0f * Pi * static_cast<float>(j) / segments;
        float c = std::cos(t), s = std::sin(t);
        AddVertex(m, {radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < segments; ++j) {
        uint32_t p0 = first + static_cast<uint32_t>(j), p1 = p0 + 1;
        // The rim runs from +X towards +Z, which is anticlockwise seen from above, so the upward
        // disc swaps its rim corners to stay clockwise.
        if (facingUp)
            AddTriangle(m, center, p1, p0);
        else
            AddTriangle(m, center, p0, p1);
    }
}

}  // namespace

MeshPtr Primitives::Box(const glm::vec3& size) {
    auto mesh = NewMesh("Box");
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 normal, up;
    };
    // Each `up` must be perpendicular to its normal, or the cross product below would not give a
    // unit-length edge direction. Faces do not share vertices, so each stays flat-shaded: 24
    // vertices and 36 indices.
    const std::array<Face, 6> faces{{{{0, 0, -1}, {0, 1, 0}},
                                     {{0, 0, 1}, {0, 1, 0}},
                                     {{1, 0, 0}, {0, 1, 0}},
                                     {{-1, 0, 0}, {0, 1, 0}},
                                     {{0, 1, 0}, {0, 0, 1}},
                                     {{0, -1, 0}, {0, 0, -1}}}};
    for (const auto& f : faces) {
        // Right as seen from outside; with this choice cross(right, up) points inwards.
        const glm::vec3 right = glm::cross(f.normal, f.up);
        // Multiplying by h picks the half size along each axis. For size (2, 4, 6) the +X face
        // gets c = (1, 0, 0), u = (0, 0, 3) and v = (0, 2, 0).
        const glm::vec3 c = f.normal * h, u = right * h, v = f.up * h;
        uint32_t a = AddVertex(*mesh, c - u - v, f.normal, {0, 0});
        uint32_t b = AddVertex(*mesh, c - u + v, f.normal, {0, 1});
        uint32_t cc = AddVertex(*mesh, c + u + v, f.normal, {1, 1});
        uint32_t d = AddVertex(*mesh, c + u - v, f.normal, {1, 0});
        AddTriangle(*mesh, a, b, cc);
        AddTriangle(*mesh, a, cc, d);
    }
    return mesh;
}

MeshPtr Primitives::Sphere(float radius, int segments, int rings) {
    auto mesh = NewMesh("Sphere");
    // Fewer than three segments or two rings would enclose no volume, and zero would divide by
    // zero in the grid.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    AddGrid(
        *mesh, rings, segments,
        [&](int i, int j, glm::vec3& p, glm::vec3& n) {
            float phi = Pi * static_cast<float>(i) / rings;  // from the top pole down
            float theta = 2.0f * Pi * static_cast<float>(j) / segments;
            n = {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            p = n * radius;
        },
        true, true);
    return mesh;
}

// `height` is the full length, caps included. With radius 0.5 and height 2, half is 0.5 and the
// tips lie at -1 and 1. A height below twice the radius gives a sphere of that radius, not a
// shorter shape.
MeshPtr Primitives::Capsule(float radius, float height, int segments, int capRings) {
    auto mesh = NewMesh("Capsule");
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
    // Rows 0..capRings are the top cap down to the equator, the rest the bottom cap; the two equator rows
    // make the straight band between them.
    const int rows = 2 * capRings + 1;
    AddGrid(
        *mesh, rows, segments,
        [&](int i, int j, glm::vec3& p, glm::vec3& n) {
            const bool top = i <= capRings;
            // Both caps include the equator, so that angle occurs twice. With capRings = 3, rows 0
            // to 3 go from 0 to 90 degrees, row 4 is at 90 again but shifted down, and row 7
            // reaches 180.
            float phi = top ? 0.5f * Pi * static_cast<float>(i) / capRings
                            : 0.5f * Pi + 0.5f * Pi * static_cast<float>(i - capRings - 1) / capRings;
            float theta = 2.0f * Pi * static_cast<float>(j) / segments;
            n = {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            p = n * radius + glm::vec3(0.0f, top ? half : -half, 0.0f);
        },
        true, true);
    return mesh;
}

MeshPtr Primitives::Cylinder(float radius, float height, int segments) {
    auto mesh = NewMesh("Cylinder");
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // One row of quads is enough for the side, as it is straight from top to bottom. Its normals
    // are purely radial, and the discs add the two ends.
    AddGrid(*mesh, 1, segments, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        float theta = 2.0f * Pi * static_cast<float>(j) / segments;
        n = {std::cos(theta), 0.0f, std::sin(theta)};
        p = n * radius + glm::vec3(0.0f, i == 0 ? h : -h, 0.0f);
    });
    AddDisc(*mesh, radius, h, segments, true);
    AddDisc(*mesh, radius, -h, segments, false);
    return mesh;
}

MeshPtr Primitives::Cone(float radius, float height, int segments) {
    auto mesh = NewMesh("Cone");
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side normal leans up by the slope; the apex row repeats per segment so each keeps its own normal.
    AddGrid(
        *mesh, 1, segments,
        [&](int i, int j, glm::vec3& p, glm::vec3& n) {
            // Each apex vertex is turned half a segment so its normal faces the middle of its
            // triangle. With 4 segments the first one is at 45 degrees, between base corners at 0
            // and 90.
            float theta = 2.0f * Pi * (static_cast<float>(j) + (i == 0 ? 0.5f : 0.0f)) / segments;
            glm::vec3 radial{std::cos(theta), 0.0f, std::sin(theta)};
            // The slope runs along radial * radius - up * height, and the dot product of that with
            // this vector is height * radius - radius * height = 0, so the normal is perpendicular
            // to the side.
            n = glm::normalize(radial * height + glm::vec3(0.0f, radius, 0.0f));
            p = i == 0 ? glm::vec3(0.0f, h, 0.0f) : radial * radius + glm::vec3(0.0f, -h, 0.0f);
        },
        true, false);
    AddDisc(*mesh, radius, -h, segments, false);
    return mesh;
}

MeshPtr Primitives::Plane(float width, float depth, int subdivisions) {
    auto mesh = NewMesh("Plane");
    subdivisions = std::max(subdivisions, 1);
    // Rows run towards -Z and columns towards +X, which is clockwise seen from above.
    AddGrid(*mesh, subdivisions, subdivisions, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        // Both axes are centred: with 2 subdivisions and width 10, x takes the values -5, 0 and 5.
        float x = (static_cast<float>(j) / subdivisions - 0.5f) * width;
        float z = (0.5f - static_cast<float>(i) / subdivisions) * depth;
        p = {x, 0.0f, z};
        n = {0.0f, 1.0f, 0.0f};
    });
    return mesh;
}

MeshPtr Primitives::Quad(float width, float height) {
    auto mesh = NewMesh("Quad");
    // The quad faces -Z and has a single set of triangles, so with back-face culling it is visible
    // from that side only.
    const glm::vec3 n{0.0f, 0.0f, -1.0f};
    const float w = width * 0.5f, h = height * 0.5f;
    uint32_t a = AddVertex(*mesh, {-w, -h, 0}, n, {0, 0});
    uint32_t b = AddVertex(*mesh, {-w, h, 0}, n, {0, 1});
    uint32_t c = AddVertex(*mesh, {w, h, 0}, n, {1, 1});
    uint32_t d = AddVertex(*mesh, {w, -h, 0}, n, {1, 0});
    AddTriangle(*mesh, a, b, c);
    AddTriangle(*mesh, a, c, d);
    return mesh;
}

// `radius` reaches the centre of the tube, not the outer edge: 0.5 with a tube of 0.15 gives an
// outer radius of 0.65. No row collapses to a point, so the grid keeps all its triangles.
MeshPtr Primitives::Torus(float radius, float tube, int segments, int sides) {
    auto mesh = NewMesh("Torus");
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // Rows go round the tube from its outer rim downwards, so they turn the same way as a sphere's.
    AddGrid(*mesh, sides, segments, [&](int i, int j, glm::vec3& p, glm::vec3& n) {
        float phi = 2.0f * Pi * static_cast<float>(i) / sides;
        float theta = 2.0f * Pi * static_cast<float>(j) / segments;
        glm::vec3 radial{std::cos(theta), 0.0f, std::sin(theta)};
        n = radial * std::cos(phi) - glm::vec3(0.0f, std::sin(phi), 0.0f);
        p = radial * (radius + tube * std::cos(phi)) - glm::vec3(0.0f, tube * std::sin(phi), 0.0f);
    });
    return mesh;
}

MeshPtr Primitives::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Cone:
            return Cone();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
        case PrimitiveType::Torus:
            return Torus();
    }
    // Reached only by a value outside the cases above, which then gets a box instead of null.
    return Box();
}

// The enum's value is the slot number, so values must stay below 8; a further type needs a larger
// array here and in SharedCoarse.
MeshPtr Primitives::Shared(PrimitiveType type) {
    static std::array<MeshPtr, 8> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = Create(type);
    return slot;
}

MeshPtr Primitives::SharedCoarse(PrimitiveType type) {
    static std::array<MeshPtr, 8> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (slot) return slot;
    switch (type) {
        case PrimitiveType::Sphere:
            slot = Sphere(0.5f, 12, 8);
            break;
        case PrimitiveType::Capsule:
            slot = Capsule(0.5f, 2.0f, 12, 3);
            break;
        case PrimitiveType::Cylinder:
            slot = Cylinder(0.5f, 2.0f, 12);
            break;
        case PrimitiveType::Cone:
            slot = Cone(0.5f, 1.0f, 12);
            break;
        case PrimitiveType::Torus:
            slot = Torus(0.5f, 0.15f, 16, 8);
            break;
        default:
            // Types without their own case, such as the box, plane and quad, reuse the very mesh
            // that Shared returns, so the two caches then point to one instance.
            slot = Shared(type);
            break;
    }
    return slot;
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, Transform* parent) {
    // Indexed by the enum's value, so the names must stay in the enum's order.
    static const char* names[] = {"Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad", "Torus"};
    GameObject* go = GameObject::Create(name.empty() ? names[static_cast<int>(type)] : name, parent);
    // To alter one object's shape, give its filter a new mesh; editing this one would affect other
    // objects of the same type.
    go->AddComponent<MeshFilter>()->mesh = Primitives::Shared(type);
    go->AddComponent<MeshRenderer>()->materials = {Material::Default()};
    return go;
}

}  // namespace Engine
