/*
 * Finds the MeshFilter beside the renderer on each call, so a swapped mesh shows up without any
 * registration, and queues one draw per submesh that has a material.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderQueue.h"

namespace Engine {

void MeshRenderer::CollectDraws(RenderQueue& queue) {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || !filter->mesh->hasTriangles()) return;
    const MeshPtr& mesh = filter->mesh;
    const glm::mat4 model = transform().localToWorldMatrix();
    for (int i = 0; i < mesh->subMeshCount(); ++i)
        if (const Material* m = MaterialFor(i))
            queue.AddMesh(mesh, mesh->GetSubMesh(i), *m, model, sortingOrder, this);
}

std::optional<Bounds> MeshRenderer::worldBounds() const {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    // Bounds need only positions, whereas drawing needs triangles, so a mesh can have bounds yet
    // draw nothing.
    if (!filter || !filter->mesh || !filter->mesh->hasPositions()) return std::nullopt;
    return TransformBounds(filter->mesh->bounds(), transform().localToWorldMatrix());
}

}  // namespace Engine
