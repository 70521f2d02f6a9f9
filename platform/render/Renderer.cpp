/*
 * Keeps a shared list of enabled renderers, filled by OnEnable and emptied by OnDisable, and
 * resolves materials by submesh. The list holds raw, non-owning pointers in enabling order.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

void Renderer::SetMaterial(MaterialPtr m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

// A null slot falls back as well: with materials {A, null}, submeshes 1 and 5 both get A.
const Material* Renderer::MaterialFor(int subMesh) const {
    if (subMesh >= 0 && subMesh < static_cast<int>(materials.size()) &&
        materials[static_cast<size_t>(subMesh)])
        return materials[static_cast<size_t>(subMesh)].get();
    return materials.empty() ? nullptr : materials.front().get();
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void Renderer::OnEnable() {
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace Engine
