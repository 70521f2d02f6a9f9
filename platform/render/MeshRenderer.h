#pragma once

#include "platform/render/Renderer.h"

namespace Engine {

// Draws the MeshFilter's mesh on the same object with its transform.
class MeshRenderer : public Renderer {
public:
    void CollectDraws(RenderQueue& queue) override;
    std::optional<Bounds> worldBounds() const override;
};

}  // namespace Engine
