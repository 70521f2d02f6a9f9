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
    glm::vec4 outline{0.0f};  // text coverage only: the outline's colour
};

// How a batch reads its texture: as colours tinted by the vertex colour, or as outlined text's coverage
// (TextOutlinePadding in Font.h), painted with the vertex colour and the vertex outline colour.
enum class UiTextureUse { Colour, TextCoverage };

struct UiBatch {
    TexturePtr texture;              // null: plain colour
    std::vector<UiVertex> vertices;  // three per triangle
    UiTextureUse use = UiTextureUse::Colour;
};

struct UiDrawList {
    std::vector<UiBatch> batches;
    void Clear() { batches.clear(); }
};

}  // namespace Engine
