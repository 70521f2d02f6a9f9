/*
 * Builds, measures, unloads and restores triangle geometry. Editing methods raise the version,
 * which makes the cached bounds stale; dropping and reloading leave it alone, because the geometry
 * is meant to come back identical. Bounds are gathered point by point, and a box is moved by
 * moving its corners.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace Engine {

void BoundsBuilder::Add(const glm::vec3& point) {
    if (empty_) {
        min_ = max_ = point;
        empty_ = false;
        return;
    }
    min_ = glm::min(min_, point);
    max_ = glm::max(max_, point);
}

void BoundsBuilder::Add(const Bounds& box) {
    Add(box.min());
    Add(box.max());
}

Bounds TransformBounds(const Bounds& b, const glm::mat4& m) {
    BoundsBuilder out;
    const glm::vec3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 8; ++i) {
        // Bits of i pick the side per axis: i = 5 (binary 101) gives hi.x, lo.y, hi.z.
        glm::vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        out.Add(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
    return out.bounds();
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[static_cast<size_t>(index)];
}

Bounds Mesh::bounds() const {
    // The version starts at 1 and the cached one at 0, so the first call always computes.
    if (boundsVersion_ == version) return boundsCache_;
    BoundsBuilder b;
    for (const auto& p : positions) b.Add(p);
    boundsCache_ = b.bounds();
    boundsVersion_ = version;
    return boundsCache_;
}

bool Mesh::LoadVertices() {
    if (hasVertices() || !vertexSource) return hasVertices();
    // The same geometry again: the GPU copy and the bounds stay good.
    const uint64_t kept = version;
    // After a drop there are no positions, so this must hit the cache DropVertices filled;
    // MarkChanged in between would yield a zero box.
    const Bounds box = bounds();
    const std::vector<SubMesh> parts = subMeshes;
    subMeshes.clear();
    vertexSource(*this);
    dropped_ = false;
    subMeshes = parts;
    version = kept;
    boundsCache_ = box;
    boundsVersion_ = version;
    return hasVertices();
}

void Mesh::DropVertices() {
    if (!vertexSource || !hasVertices()) return;
    bounds();  // kept for culling
    // With the indices gone, GetSubMesh could no longer derive the full range, so it is written
    // down first.
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    // Swapping with a temporary frees the memory; clear() would keep the capacity.
    std::vector<glm::vec3>().swap(positions);
    std::vector<glm::vec3>().swap(normals);
    std::vector<glm::vec2>().swap(uvs);
    std::vector<Color>().swap(colors);
    std::vector<uint32_t>().swap(indices);
    dropped_ = true;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Area-weighted: the unnormalised cross product counts big faces more.
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // Unused vertices and those with only degenerate triangles sum to about zero; they point
        // up instead of dividing by it.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

int Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // Existing geometry becomes submesh 0 if it had none listed.
    if (subMeshes.empty() && !indices.empty())
        subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    // Indices of `other` shift by this: appended to 4 vertices, its index 2 becomes 6.
    const auto base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool hadColors = !colors.empty() || !other.colors.empty();
    // Colours cover all vertices or none: 4 uncoloured vertices get white before 3 coloured ones
    // follow, making 7.
    if (hadColors && colors.size() < positions.size()) colors.resize(positions.size(), Color::White());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        normals.push_back(glm::normalize(normalMatrix * n));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
        if (hadColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Color::White());
    }
    // Taken before the indices are pushed, so the start is where the new run begins.
    SubMesh sub{static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(other.indices.size())};
    // A mirroring transform turns the faces inside out unless the winding is reversed too.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
    subMeshes.push_back(sub);
    MarkChanged();
    return static_cast<int>(subMeshes.size()) - 1;
}

}  // namespace Engine
