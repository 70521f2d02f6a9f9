/*
 * Merges rigid parts into one skinned mesh in the renderer's space. The constructors fix the pose,
 * AddPart queues parts, and Build walks them once per material slot, so each slot's indices form
 * one contiguous range. Build leaves the queue as it was, so it can run again.
 */
#include "platform/render/SkinnedMeshBuilder.h"

#include <algorithm>

namespace Engine {

SkinnedMeshBuilder::SkinnedMeshBuilder(const Transform& rendererTransform, std::vector<Ref<Transform>> bones)
    : rendererToWorld_(rendererTransform.localToWorldMatrix()) {
    // A missing bone counts as sitting on the renderer.
    for (const Ref<Transform>& bone : bones)
        boneToWorld_.push_back(bone ? bone->localToWorldMatrix() : rendererToWorld_);
}

SkinnedMeshBuilder::SkinnedMeshBuilder(const glm::mat4& rendererToWorld, std::vector<glm::mat4> boneToWorld)
    : rendererToWorld_(rendererToWorld), boneToWorld_(std::move(boneToWorld)) {}

// Only the part's address is kept, so the mesh must outlive the last Build. A negative slot
// becomes 0, while the bone index is checked later, in Build.
void SkinnedMeshBuilder::AddPart(const Mesh& part, int bone, int materialSlot, const glm::mat4& offset) {
    parts_.push_back({&part, bone, std::max(materialSlot, 0), offset});
}

MeshPtr SkinnedMeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    const glm::mat4 worldToRenderer = glm::inverse(rendererToWorld_);
    const std::vector<glm::mat4>& boneToWorld = boneToWorld_;
    // Takes a vertex from renderer space to bone space. While the rig keeps this pose, skinning
    // cancels it out and vertices stay put.
    for (const glm::mat4& bone : boneToWorld)
        mesh->bindposes.push_back(glm::inverse(bone) * rendererToWorld_);
    int slots = 0;
    for (const Part& p : parts_) slots = std::max(slots, p.slot + 1);
    for (int slot = 0; slot < slots; ++slot) {
        const auto firstIndex = static_cast<uint32_t>(mesh->indices.size());
        for (const Part& p : parts_) {
            // A part with a bad bone index is dropped here, though its slot still counts towards
            // the submesh total.
            if (p.slot != slot || p.bone < 0 || p.bone >= static_cast<int>(boneToWorld.size())) continue;
            const size_t firstVertex = mesh->positions.size();
            const glm::mat4 toRenderer =
                worldToRenderer * boneToWorld[static_cast<size_t>(p.bone)] * p.offset;
            Mesh moved;
            moved.Append(*p.mesh, toRenderer);
            const auto base = static_cast<uint32_t>(firstVertex);
            mesh->positions.insert(mesh->positions.end(), moved.positions.begin(), moved.positions.end());
            mesh->normals.insert(mesh->normals.end(), moved.normals.begin(), moved.normals.end());
            mesh->uvs.insert(mesh->uvs.end(), moved.uvs.begin(), moved.uvs.end());
            // Each part's indices start at 0, so they shift by the vertices already merged: after
            // a 24-vertex part, index 3 becomes 27.
            for (uint32_t index : moved.indices) mesh->indices.push_back(base + index);
            BoneWeight w;
            w.bones = glm::ivec4(p.bone, 0, 0, 0);
            mesh->boneWeights.resize(mesh->positions.size(), w);
        }
        // Empty slots still get a (zero-length) submesh so slot numbers keep matching material indices.
        mesh->subMeshes.push_back({firstIndex, static_cast<uint32_t>(mesh->indices.size()) - firstIndex});
    }
    return mesh;
}

}  // namespace Engine
