#pragma once

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace Engine {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr m) : mesh(std::move(m)) {}
    MeshPtr mesh;
};

}  // namespace Engine
