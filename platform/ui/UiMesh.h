#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace Engine {

// The triangles one graphic produces, in its local units (relative to the pivot, y up). UV (0,0) is the
// texture's top-left, as the draw list expects.
struct UiMesh {
    TexturePtr texture;              // null: plain colour
    std::vector<UiVertex> vertices;  // three per triangle
    bool pixelSnap = false;          // move the whole mesh onto whole pixels (crisp text)
    UiTextureUse use = UiTextureUse::Colour;
    // The first plainCount vertices are drawn without the texture: their colour already holds what it
    // would give them (a nine-slice's flat centre).
    size_t plainCount = 0;

    void Clear() {
        texture.reset();
        vertices.clear();
        pixelSnap = false;
        use = UiTextureUse::Colour;
        plainCount = 0;
    }
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // uv = (u0, v0, u1, v1) with v0 at the top edge of the quad.
    void AddQuad(const UiRect& r, const glm::vec4& uv, const Color& color,
                 const Color& outline = Color::Clear());
    float Area() const;  // total triangle area, in local units squared
};

}  // namespace Engine
