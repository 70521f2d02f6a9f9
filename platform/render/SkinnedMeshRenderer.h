#pragma once

#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace Engine {

// Linear blend skinning on the CPU: each vertex follows up to four bones by its weights. Bind poses come
// with the mesh; SkinnedMeshBuilder makes one from rigid parts for primitive characters on a bone rig.
class SkinnedMeshRenderer : public Renderer {
public:
    MeshPtr sharedMesh;
    std::vector<Ref<Transform>> bones;  // index i pairs with sharedMesh->bindposes[i]
    // Makes sharedMesh when it is first needed (drawn, measured or baked) while none is set: a model carries
    // many meshes that a run may never show. Called at most once.
    std::function<MeshPtr()> meshSource;

    // sharedMesh, made from meshSource first if needed.
    const MeshPtr& mesh() const;

    // The current pose in this object's local space.
    void BakeMesh(Mesh& out) const;

    void CollectDraws(RenderQueue& queue) override;
    std::optional<Bounds> worldBounds() const override;

private:
    void Skin(Mesh& out, bool copyTopology) const;
    // Whether the pose can show in the queue's view, judged from the bones alone: posing every vertex of a
    // model nobody sees costs more than drawing it.
    bool MayShow(const RenderQueue& queue);
    std::vector<glm::vec3> bindOrigins_;  // each bone's place in the bind pose, in this object's space
    std::vector<int> usedBones_;          // the bones some vertex follows
    float reach_ = 0.0f;  // how far, in bind-pose units, a vertex lies from the bones it follows
    const Mesh* reachFrom_ = nullptr;
    uint64_t reachVersion_ = 0;
    MeshPtr posed_;  // what gets drawn; refreshed every collected frame
    const Mesh* posedFrom_ = nullptr;
    uint64_t posedVersion_ = 0;
};

}  // namespace Engine
