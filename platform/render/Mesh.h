#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/physics/Bounds.h"

namespace Engine {

// The box around `b` after `m`: exact for the corners, so a rotation grows it as it should.
Bounds TransformBounds(const Bounds& b, const glm::mat4& m);

// Gathers points and boxes into one box. Unlike Bounds::Encapsulate it starts from nothing rather than
// from the origin.
class BoundsBuilder {
public:
    void Add(const glm::vec3& point);
    void Add(const Bounds& box);
    bool empty() const { return empty_; }
    Bounds bounds() const { return empty_ ? Bounds() : Bounds::FromMinMax(min_, max_); }

private:
    bool empty_ = true;
    glm::vec3 min_{0.0f};
    glm::vec3 max_{0.0f};
};

// A contiguous run of triangles drawn with one material.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Up to four bones per vertex; weights sum to one.
struct BoneWeight {
    glm::ivec4 bones{0};
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

// Triangle geometry. Front faces wind clockwise seen from outside (left-handed, like the usual engine),
// so cross(b - a, c - a) points along the outward normal.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;      // v grows upwards: (0, 0) is the bottom-left of a texture
    std::vector<Color> colors;       // optional; white when empty
    std::vector<uint32_t> indices;   // three per triangle
    std::vector<SubMesh> subMeshes;  // empty: one submesh over every index

    // Skinning data, optional: one weight per vertex and one bind pose per bone
    // (bone world-to-local times the renderer's local-to-world at bind time).
    std::vector<BoneWeight> boneWeights;
    std::vector<glm::mat4> bindposes;

    uint64_t version = 1;  // bump after editing so the GPU copy is refreshed
    void MarkChanged() { ++version; }

    // A mesh only drawn need not keep its geometry: with `readable` off the backend drops the vertices and
    // indices once they are on the GPU, and `vertexSource` (required then) makes them again, the same,
    // whenever something wants them back (a reader, a new GL context). The bounds and the submesh list stay.
    bool readable = true;
    std::function<void(Mesh&)> vertexSource;
    bool hasVertices() const { return !positions.empty(); }
    // Whether there are triangles to draw and vertices to bound, here or dropped after the upload.
    bool hasTriangles() const { return dropped_ || !indices.empty(); }
    bool hasPositions() const { return dropped_ || !positions.empty(); }
    // The geometry, made by the source first if it was dropped: true when the arrays hold it.
    bool LoadVertices();
    // Lets the vertices and indices go; a mesh without a source keeps them.
    void DropVertices();

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;

    // Kept until the version changes; a zero box at the origin when there are no vertices.
    Bounds bounds() const;
    void RecalculateNormals();
    // Appends `other` moved by `transform` as one new submesh; returns its index.
    int Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));

private:
    bool dropped_ = false;
    mutable Bounds boundsCache_;
    mutable uint64_t boundsVersion_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Engine
