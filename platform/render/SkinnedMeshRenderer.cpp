/*
 * Poses a mesh on the CPU from its bones and queues the result for drawing. CollectDraws resolves
 * the mesh, tests visibility from the bones alone, then skins into a private copy that is reused
 * from frame to frame. Baking and measuring go through the same skinning but write to a mesh of
 * their own. Results are in the object's local space, so the draw still applies the object's
 * matrix.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RenderQueue.h"

namespace Engine {

const MeshPtr& SkinnedMeshRenderer::mesh() const {
    if (!sharedMesh && meshSource) {
        // The renderer's own state, made on demand from what it was given: logically still const.
        auto& self = const_cast<SkinnedMeshRenderer&>(*this);
        self.sharedMesh = meshSource();
        // Dropped even if it returned null, so a failed source is not tried again and the mesh
        // stays null.
        self.meshSource = nullptr;
    }
    return sharedMesh;
}

// Needs a non-null mesh(), which callers check first. Without copyTopology only positions and
// normals are written, so `out` must already hold matching indices and uvs if it is to be drawn.
void SkinnedMeshRenderer::Skin(Mesh& out, bool copyTopology) const {
    const Mesh& src = *mesh();
    if (copyTopology) {
        out.name = src.name + " (posed)";
        out.uvs = src.uvs;
        out.colors = src.colors;
        out.indices = src.indices;
        out.subMeshes = src.subMeshes;
    }
    out.positions.resize(src.positions.size());
    out.normals.resize(src.positions.size());

    const glm::mat4 worldToLocal = glm::inverse(transform().localToWorldMatrix());
    // A missing bone keeps the identity, which leaves its vertices at their bind position relative
    // to this object.
    std::vector<glm::mat4> skin(src.bindposes.size(), glm::mat4(1.0f));
    for (size_t i = 0; i < skin.size(); ++i)
        if (i < bones.size() && bones[i])
            skin[i] = worldToLocal * bones[i]->localToWorldMatrix() * src.bindposes[i];

    // Without exactly one weight entry per vertex, or with no bind poses, the mesh is copied
    // rigidly.
    const bool weighted = src.boneWeights.size() == src.positions.size() && !skin.empty();
    for (size_t v = 0; v < src.positions.size(); ++v) {
        const glm::vec3 n = v < src.normals.size() ? src.normals[v] : glm::vec3(0.0f, 1.0f, 0.0f);
        if (!weighted) {
            out.positions[v] = src.positions[v];
            out.normals[v] = n;
            continue;
        }
        const BoneWeight& w = src.boneWeights[v];
        glm::mat4 m(0.0f);
        for (int k = 0; k < 4; ++k) {
            const int bone = w.bones[k];
            // Weights are not renormalised, so they should sum to 1 over valid bones: a total of
            // 0.5 would pull the vertex halfway to the object's origin.
            if (w.weights[k] != 0.0f && bone >= 0 && bone < static_cast<int>(skin.size()))
                m += skin[static_cast<size_t>(bone)] * w.weights[k];
        }
        out.positions[v] = glm::vec3(m * glm::vec4(src.positions[v], 1.0f));
        const glm::vec3 skinnedNormal = glm::mat3(m) * n;
        const float len = glm::length(skinnedNormal);
        // A blend that collapses the normal to near zero would divide by almost nothing, so the
        // unskinned normal is kept.
        out.normals[v] = len > 1e-12f ? skinnedNormal / len : n;
    }
    out.MarkChanged();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!mesh()) {
        out = Mesh();
        return;
    }
    Skin(out, true);
}

// Reads sharedMesh directly, so mesh() must have run and returned non-null. The bind-pose
// measurements are cached until the mesh or its version changes, which leaves a few matrix
// products per used bone each frame.
bool SkinnedMeshRenderer::MayShow(const RenderQueue& queue) {
    const Mesh& src = *sharedMesh;
    const glm::mat4 model = transform().localToWorldMatrix();
    const bool weighted = src.boneWeights.size() == src.positions.size() && !src.bindposes.empty();
    if (!weighted) {
        const Bounds b = TransformBounds(src.bounds(), model);
        return queue.InView(b.center, glm::length(b.extents));
    }
    if (reachFrom_ != &src || reachVersion_ != src.version) {
        // Each bone's place in the bind pose, in this object's space.
        bindOrigins_.clear();
        // The inverse bind pose takes bone space to this object's space, so its last column is the
        // bone's origin there.
        for (const glm::mat4& bindpose : src.bindposes) bindOrigins_.emplace_back(glm::inverse(bindpose)[3]);
        std::vector<bool> used(src.bindposes.size(), false);
        reach_ = 0.0f;
        for (size_t v = 0; v < src.positions.size(); ++v)
            for (int k = 0; k < 4; ++k) {
                const int bone = src.boneWeights[v].bones[k];
                if (src.boneWeights[v].weights[k] == 0.0f || bone < 0 ||
                    bone >= static_cast<int>(used.size()))
                    continue;
                // Bones that no vertex follows stay out of the box, where they would only make it
                // larger.
                used[static_cast<size_t>(bone)] = true;
                reach_ = std::max(reach_,
                                  glm::distance(src.positions[v], bindOrigins_[static_cast<size_t>(bone)]));
            }
        usedBones_.clear();
        for (size_t i = 0; i < used.size(); ++i)
            if (used[i]) usedBones_.push_back(static_cast<int>(i));
        reachFrom_ = &src;
        reachVersion_ = src.version;
    }
    // Each vertex is a blend of its bones' rigid moves, so it stays inside the spheres of reach round them.
    BoundsBuilder around;
    for (int i : usedBones_) {
        const auto bone = static_cast<size_t>(i);
        // Falls back to the object's own matrix for a missing bone, matching the identity that
        // Skin uses.
        const glm::mat4 toWorld = bone < bones.size() && bones[bone]
                                      ? bones[bone]->localToWorldMatrix() * src.bindposes[bone]
                                      : model;
        // The reach is in bind-pose units, so the largest axis scale carries it to world units: a
        // reach of 0.5 under a scale of 2 gives a box reaching 1 from the bone.
        const float scale = std::max({glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                                      glm::length(glm::vec3(toWorld[2]))});
        const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(bindOrigins_[bone], 1.0f));
        around.Add(centre - glm::vec3(reach_ * scale));
        around.Add(centre + glm::vec3(reach_ * scale));
    }
    // With no used bones there is nothing to judge by, so the mesh is drawn.
    if (around.empty()) return true;
    const Bounds b = around.bounds();
    return queue.InView(b.center, glm::length(b.extents));
}

void SkinnedMeshRenderer::CollectDraws(RenderQueue& queue) {
    if (!mesh() || sharedMesh->indices.empty()) return;
    if (!MayShow(queue)) return;
    if (!posed_) posed_ = std::make_shared<Mesh>();
    // Must be worked out before posedFrom_ and posedVersion_ are updated below, or new indices and
    // uvs would never be copied.
    const bool topologyChanged = posedFrom_ != sharedMesh.get() || posedVersion_ != sharedMesh->version;
    Skin(*posed_, topologyChanged);
    posedFrom_ = sharedMesh.get();
    posedVersion_ = sharedMesh->version;

    const glm::mat4 model = transform().localToWorldMatrix();
    for (int i = 0; i < posed_->subMeshCount(); ++i)
        if (const Material* m = MaterialFor(i))
            queue.AddMesh(posed_, posed_->GetSubMesh(i), *m, model, sortingOrder, this);
}

std::optional<Bounds> SkinnedMeshRenderer::worldBounds() const {
    // Poses every vertex on each call, unlike the bone-only estimate used for culling.
    if (!mesh() || sharedMesh->positions.empty()) return std::nullopt;
    Mesh posed;
    Skin(posed, false);
    return TransformBounds(posed.bounds(), transform().localToWorldMatrix());
}

}  // namespace Engine
