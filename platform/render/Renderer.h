#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Engine {

class RenderQueue;

// Anything drawn in the world. `materials` is read and written freely; slot i draws submesh i, and a mesh
// with more submeshes than materials draws the rest with the first material.
class Renderer : public Component {
public:
    std::vector<MaterialPtr> materials;
    int sortingOrder = 0;  // among blended draws, higher draws later (on top)

    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(MaterialPtr m);
    // The material for a submesh, following the rule above; null when there is none.
    const Material* MaterialFor(int subMesh) const;

    virtual void CollectDraws(RenderQueue& queue) = 0;
    virtual std::optional<Bounds> worldBounds() const { return std::nullopt; }

    static const std::vector<Renderer*>& All();

    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
