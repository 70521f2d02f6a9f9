#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace Core::Content {

// Straight-alpha colours, row 0 at the top, as an RGBA8 sprite.
inline Engine::SpritePtr SpriteFromPixels(const std::vector<Engine::Color>& pixels, int size,
                                          const std::string& name) {
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    auto texture = std::make_shared<Engine::Texture>(size, size);
    texture->name = name;
    texture->readable = false;  // only ever drawn
    for (size_t i = 0; texture->hasPixels() && i < pixels.size(); ++i) {
        const Engine::Color& c = pixels[i];
        texture->rgba[i * 4 + 0] = byte(c.r);
        texture->rgba[i * 4 + 1] = byte(c.g);
        texture->rgba[i * 4 + 2] = byte(c.b);
        texture->rgba[i * 4 + 3] = byte(c.a);
    }
    return Engine::Sprite::FromTexture(texture, name);
}

// A picture painted when it is first drawn, and again should its GPU copy be let go after going unseen:
// `paint` makes a sprite of `size` whose pixels this one takes. Until then it holds no pixels at all.
inline Engine::SpritePtr PaintedWhenDrawn(int size, const std::string& name,
                                          std::function<Engine::SpritePtr()> paint) {
    return Engine::Sprite::FromTexture(
        Engine::Texture::Deferred(size, size, name, [paint = std::move(paint)](Engine::Texture& texture) {
            Engine::SpritePtr painted = paint();
            if (!painted || !painted->texture || !painted->texture->hasPixels()) return false;
            texture.rgba = std::move(painted->texture->rgba);
            return true;
        }),
        name);
}

// A small software painter for the game's procedural pictures: shapes in unit coordinates (0..1, y down),
// 4x4 supersampled coverage, painted over each other with straight alpha.
class Painter {
public:
    // Paints nothing when no pixels are needed (a headless run): the sprite keeps its size only.
    explicit Painter(int size)
        : size_(size),
          pixels_(Engine::TexturePixels::Needed() ? static_cast<size_t>(size) * size : 0,
                  Engine::Color::Clear()) {}

    // Only pixels inside the shape's bounds (unit coordinates) are sampled.
    template <typename Inside>
    void Fill(Engine::Color color, glm::vec2 boundsMin, glm::vec2 boundsMax, Inside inside) {
        if (pixels_.empty()) return;
        constexpr int samples = 4;
        const auto pixel = [this](float v) { return std::clamp(static_cast<int>(v * size_), 0, size_ - 1); };
        for (int y = pixel(boundsMin.y); y <= pixel(boundsMax.y); ++y)
            for (int x = pixel(boundsMin.x); x <= pixel(boundsMax.x); ++x) {
                int hits = 0;
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx) {
                        const glm::vec2 p((x + (sx + 0.5f) / samples) / size_,
                                          (y + (sy + 0.5f) / samples) / size_);
                        hits += inside(p) ? 1 : 0;
                    }
                if (hits > 0) Blend(x, y, color, static_cast<float>(hits) / (samples * samples));
            }
    }

    void Circle(glm::vec2 centre, float radius, Engine::Color color) {
        Fill(color, centre - radius, centre + radius,
             [=](glm::vec2 p) { return glm::length(p - centre) <= radius; });
    }
    void Ellipse(glm::vec2 centre, glm::vec2 radii, Engine::Color color) {
        Fill(color, centre - radii, centre + radii, [=](glm::vec2 p) {
            const glm::vec2 d = (p - centre) / radii;
            return glm::dot(d, d) <= 1.0f;
        });
    }
    void Polygon(const std::vector<glm::vec2>& points, Engine::Color color) {
        glm::vec2 lo(1.0f), hi(0.0f);
        for (glm::vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
        Fill(color, lo, hi, [&points](glm::vec2 p) {
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const glm::vec2 a = points[i], b = points[j];
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside;
        });
    }
    // The polygon grown around its centre, as an outline drawn underneath.
    void PolygonOutline(const std::vector<glm::vec2>& points, float grow, Engine::Color color) {
        glm::vec2 centre(0.0f);
        for (glm::vec2 p : points) centre += p;
        centre /= static_cast<float>(points.size());
        std::vector<glm::vec2> grown;
        for (glm::vec2 p : points) grown.push_back(centre + (p - centre) * grow);
        Polygon(grown, color);
    }
    // The same shape on the other side of the vertical centre line.
    static std::vector<glm::vec2> Mirrored(std::vector<glm::vec2> points) {
        for (glm::vec2& p : points) p.x = 1.0f - p.x;
        return points;
    }

    Engine::SpritePtr ToSprite(const std::string& name) const {
        return SpriteFromPixels(pixels_, size_, name);
    }

private:
    void Blend(int x, int y, Engine::Color src, float coverage) {
        Engine::Color& dst = pixels_[static_cast<size_t>(y) * size_ + x];
        const float a = src.a * coverage;
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
        dst = Engine::Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA);
    }

    int size_;
    std::vector<Engine::Color> pixels_;
};

}  // namespace Core::Content
