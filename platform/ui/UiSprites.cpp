#include "platform/ui/UiSprites.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Engine {

namespace {

std::map<std::string, SlicedSprite>& Cache() {
    static std::map<std::string, SlicedSprite> cache;
    return cache;
}

std::string Key(const char* kind, int w, int h, const RoundedRectStyle& s) {
    return fmt::format("{}:{}x{}:{}:{}:{},{},{},{}:{},{},{},{}", kind, w, h, s.radius, s.outline, s.fill.r,
                       s.fill.g, s.fill.b, s.fill.a, s.outlineColor.r, s.outlineColor.g, s.outlineColor.b,
                       s.outlineColor.a);
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Signed distance to a rounded box centred at the origin: negative inside.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - (halfSize - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace

RoundedRectStyle RoundedRectStyle::Scaled(float scale) const {
    RoundedRectStyle s = *this;
    s.radius = static_cast<int>(std::lround(static_cast<float>(radius) * scale));
    if (outline > 0)
        s.outline = std::max(1, static_cast<int>(std::lround(static_cast<float>(outline) * scale)));
    return s;
}

namespace {

// Texel (x, y) of a rounded rectangle of width x height.
glm::u8vec4 RoundedRectTexel(int x, int y, int width, int height, const RoundedRectStyle& style) {
    const glm::vec2 half(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
    const float radius = std::clamp(static_cast<float>(style.radius), 0.0f, std::min(half.x, half.y));
    const float outline = std::max(0.0f, static_cast<float>(style.outline));
    // Fully transparent pixels keep the edge colour so linear filtering never pulls in black.
    const Color& edge = outline > 0 ? style.outlineColor : style.fill;
    const glm::vec2 p(static_cast<float>(x) + 0.5f - half.x, static_cast<float>(y) + 0.5f - half.y);
    const float d = RoundedBoxDistance(p, half, radius);
    const float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
    const float inner = outline > 0 ? std::clamp(0.5f - (d + outline), 0.0f, 1.0f) : outer;
    const float ringAlpha = style.outlineColor.a * (outer - inner);
    const float fillAlpha = style.fill.a * inner;
    const float alpha = ringAlpha + fillAlpha;
    Color c = edge;
    if (alpha > 0) {
        c.r = (style.outlineColor.r * ringAlpha + style.fill.r * fillAlpha) / alpha;
        c.g = (style.outlineColor.g * ringAlpha + style.fill.g * fillAlpha) / alpha;
        c.b = (style.outlineColor.b * ringAlpha + style.fill.b * fillAlpha) / alpha;
    }
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(alpha)};
}

void PaintRoundedRect(Texture& texture, const RoundedRectStyle& style) {
    const int width = texture.width, height = texture.height;
    texture.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::u8vec4 c = RoundedRectTexel(x, y, width, height, style);
            uint8_t* px =
                &texture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = c.a;
        }
}

}  // namespace

TexturePtr UiSprites::RasterizeRoundedRect(int width, int height, const RoundedRectStyle& style) {
    // Painted when first drawn (or read through LoadPixels), and only drawn: many panels a run builds are
    // never shown, and a shown one keeps its pixels on the GPU alone.
    width = std::max(width, 1);
    height = std::max(height, 1);
    return Texture::Deferred(width, height, Key("rounded", width, height, style), [style](Texture& t) {
        PaintRoundedRect(t, style);
        return true;
    });
}

SlicedSprite UiSprites::RoundedRect(const RoundedRectStyle& style) {
    // The border covers the corner and the outline; two stretchable pixels sit between the borders.
    const int border = std::max({style.radius, style.outline, 0}) + 1;
    const int size = border * 2 + 2;
    const std::string key = Key("sliced", size, size, style);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    SlicedSprite sliced;
    sliced.sprite = Sprite::FromTexture(RasterizeRoundedRect(size, size, style), key);
    // The centre reads texels border - 1 to border + 2 each way. Every one of them lies at least the border
    // less half a texel inside the edge, past the outline and the corners' curves, where the painting above
    // gives each the same full fill; so any one of them stands for all.
    const glm::u8vec4 centre = RoundedRectTexel(border, border, size, size, style);
    sliced.sprite->flatCenter = Color(centre.r / 255.0f, centre.g / 255.0f, centre.b / 255.0f, centre.a / 255.0f);
    const float b = static_cast<float>(border);
    sliced.border = {b, b, b, b};
    sliced.style = style;
    cache[key] = sliced;
    return sliced;
}

SpritePtr UiSprites::Circle(int diameter, const Color& fill, int outline, const Color& outlineColor) {
    diameter = std::max(diameter, 1);
    RoundedRectStyle style{diameter / 2 + 1, outline, fill, outlineColor};
    const std::string key = Key("circle", diameter, diameter, style);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.sprite;
    SpritePtr sprite = Sprite::FromTexture(RasterizeRoundedRect(diameter, diameter, style), key);
    cache[key] = {sprite, glm::vec4(0.0f), std::nullopt};
    return sprite;
}

void UiSprites::ClearCache() {
    Cache().clear();
}

}  // namespace Engine
