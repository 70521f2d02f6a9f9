#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Texture.h"

namespace Engine {

// What the interface hands the renderer each frame: textured, coloured triangles in window pixels
// (origin top-left, y down), drawn in order with alpha blending over the 3D scene.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct UiBatch {
    TexturePtr texture;  // null: plain colour
    std::vector<UiVertex> vertices;  // three per triangle
};

struct UiDrawList {
    std::vector<UiBatch> batches;
    void Clear() { batches.clear(); }
};

}  // namespace Engine
