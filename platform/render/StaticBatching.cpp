#include "platform/render/StaticBatching.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace Engine {

namespace {

struct Piece {
    MeshRenderer* renderer;
    MeshPtr mesh;
    glm::mat4 toRoot;
    std::string path;
};

struct Part {
    MeshPtr mesh;
    glm::mat4 toRoot;
};

// The batch's geometry: one submesh per material, each the material's parts in order.
void Fill(Mesh& combined, const std::vector<std::vector<Part>>& groups) {
    for (const std::vector<Part>& parts : groups) {
        Mesh group;
        for (const Part& p : parts) group.Append(*p.mesh, p.toRoot);
        group.subMeshes.clear();
        combined.Append(group);
    }
}

bool OnlyDrawsAndCollides(const GameObject& g) {
    return std::all_of(g.components().begin(), g.components().end(), [](const std::unique_ptr<Component>& c) {
        return dynamic_cast<const MeshRenderer*>(c.get()) || dynamic_cast<const MeshFilter*>(c.get()) ||
               dynamic_cast<const Collider*>(c.get());
    });
}

// One material for the whole mesh, opaque, and the mesh neither skinned nor split.
bool Foldable(const MeshRenderer& r, const Mesh* mesh) {
    if (!r.enabled() || !mesh || mesh->indices.empty() || mesh->subMeshCount() != 1 ||
        !mesh->bindposes.empty())
        return false;
    const MaterialPtr& m = r.material();
    return m && !m->IsTransparent() && m->shader != MaterialShader::Skybox;
}

}  // namespace

std::vector<Bounds> StaticBatch::WorldPieceBounds() const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    std::vector<Bounds> out;
    out.reserve(pieces.size());
    for (const Piece& p : pieces) out.push_back(TransformBounds(p.bounds, toWorld));
    return out;
}

int StaticBatching::Combine(GameObject& root, const std::vector<const GameObject*>& apart) {
    // A headless run draws nothing: a combined mesh would only cost memory there (the props share their
    // primitive meshes, a batch is a copy of them all).
    if (!TexturePixels::Needed()) return 0;
    const glm::mat4 rootFromWorld = glm::inverse(root.transform().localToWorldMatrix());
    std::vector<Piece> pieces;
    auto visit = [&](auto& self, GameObject& g, const std::string& path) -> void {
        if (&g != &root && (!g.activeSelf() || g.IsDestroyRequested() || !OnlyDrawsAndCollides(g) ||
                            std::find(apart.begin(), apart.end(), &g) != apart.end()))
            return;
        auto* renderer = g.GetComponent<MeshRenderer>();
        auto* filter = g.GetComponent<MeshFilter>();
        if (renderer && filter && Foldable(*renderer, filter->mesh.get()))
            pieces.push_back(
                {renderer, filter->mesh, rootFromWorld * g.transform().localToWorldMatrix(), path});
        for (Transform* child : g.transform().children()) {
            const std::string& name = child->gameObject().name;
            self(self, child->gameObject(), path.empty() ? name : path + "/" + name);
        }
    };
    visit(visit, root, std::string());
    if (pieces.size() < 2) return 0;

    // Grouped by material in the order each first appears, so the draws keep the build's order.
    std::vector<MaterialPtr> materials;
    for (const Piece& p : pieces)
        if (std::find(materials.begin(), materials.end(), p.renderer->material()) == materials.end())
            materials.push_back(p.renderer->material());
    std::vector<std::vector<Part>> groups;
    for (const MaterialPtr& material : materials) {
        std::vector<Part>& parts = groups.emplace_back();
        for (const Piece& p : pieces)
            if (p.renderer->material() == material) parts.push_back({p.mesh, p.toRoot});
    }
    auto combined = std::make_shared<Mesh>();
    combined->name = "Combined " + root.name;
    Fill(*combined, groups);
    // Only drawn: the GPU keeps the geometry, and the props' meshes (shared primitives) make it again.
    combined->readable = false;
    combined->vertexSource = [groups = std::move(groups)](Mesh& mesh) { Fill(mesh, groups); };

    GameObject& holder = *GameObject::Create("Combined", &root.transform());
    holder.AddComponent<MeshFilter>()->mesh = combined;
    holder.AddComponent<MeshRenderer>()->materials = materials;
    auto& batch = *holder.AddComponent<StaticBatch>();
    for (const Piece& p : pieces)
        batch.pieces.push_back({p.path, TransformBounds(p.mesh->bounds(), p.toRoot)});
    for (const Piece& p : pieces) {
        GameObject& g = p.renderer->gameObject();
        DestroyImmediate(p.renderer);
        DestroyImmediate(g.GetComponent<MeshFilter>());
    }
    return static_cast<int>(pieces.size());
}

}  // namespace Engine
