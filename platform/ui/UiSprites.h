#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace Engine {

struct RoundedRectStyle {
    int radius = 32;  // corner radius in pixels
    int outline = 0;  // outline thickness in pixels, drawn inside the edge
    Color fill = Color::White();
    Color outlineColor = Color::White();
    bool operator==(const RoundedRectStyle&) const = default;
    // The same look at `scale` times the size (whole pixels; an outline never vanishes).
    RoundedRectStyle Scaled(float scale) const;
};

// A sprite with nine-slice borders (left, bottom, right, top, in sprite pixels) for Image::SetSlicedSprite.
struct SlicedSprite {
    SpritePtr sprite;
    glm::vec4 border{0.0f};
    // Set for a rounded rectangle: what it was drawn from, so it can be drawn again at another size.
    std::optional<RoundedRectStyle> style;
};

// Procedural interface art: the game draws its panels and badges from code instead of image files.
// Results are cached per style, so asking again every frame is cheap.
class UiSprites {
public:
    // A small nine-slice rounded rectangle; stretch it over any panel with Image::SetSlicedSprite.
    static SlicedSprite RoundedRect(const RoundedRectStyle& style);
    // A filled disc of the given diameter with an optional inner outline.
    static SpritePtr Circle(int diameter, const Color& fill, int outline = 0,
                            const Color& outlineColor = Color::White());
    // A width x height rounded rectangle, antialiased, straight alpha; painted when first wanted
    // (Texture::LoadPixels or the first draw), not readable.
    static TexturePtr RasterizeRoundedRect(int width, int height, const RoundedRectStyle& style);
    static void ClearCache();
};

}  // namespace Engine
