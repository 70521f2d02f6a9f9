/*
 * Draws small icons and praise words in memory. A Painter fills shapes in call order into a float
 * pixel buffer, later shapes covering earlier ones, and ToSprite turns the buffer into an 8-bit
 * texture; the Make functions compose one picture each this way. Praise takes another path,
 * rendering a word twice and joining both textures in Outlined. A picture is built on first
 * request and kept in a static variable or map, so later requests share the sprite.
 */
#include "game/content/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ui/Font.h"

namespace Core::Content {

using Engine::Color;

namespace {

// A small software painter: shapes in unit coordinates (0..1, y down), 4x4 supersampled coverage,
// painted over each other with straight alpha.
class Painter {
public:
    explicit Painter(int size) : size_(size), pixels_(static_cast<size_t>(size) * size, Color::Clear()) {}

    // Only pixels inside the shape's bounds (unit coordinates) are sampled.
    template <typename Inside>
    void Fill(Color color, glm::vec2 boundsMin, glm::vec2 boundsMax, Inside inside) {
        constexpr int samples = 4;
        // Clamping cuts off shapes that reach past the canvas: at size 128 a bound of 1.003 gives
        // 128 and becomes 127.
        const auto pixel = [this](float v) { return std::clamp(static_cast<int>(v * size_), 0, size_ - 1); };
        for (int y = pixel(boundsMin.y); y <= pixel(boundsMax.y); ++y)
            for (int x = pixel(boundsMin.x); x <= pixel(boundsMax.x); ++x) {
                int hits = 0;
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx) {
                        // Samples sit at the centres of a 4x4 grid in the pixel, at 0.125, 0.375,
                        // 0.625 and 0.875 of its width. Six hits out of 16 give a coverage of
                        // 0.375, which softens edges.
                        const glm::vec2 p((x + (sx + 0.5f) / samples) / size_,
                                          (y + (sy + 0.5f) / samples) / size_);
                        hits += inside(p) ? 1 : 0;
                    }
                if (hits > 0) Blend(x, y, color, static_cast<float>(hits) / (samples * samples));
            }
    }

    void Circle(glm::vec2 centre, float radius, Color color) {
        Fill(color, centre - radius, centre + radius,
             [=](glm::vec2 p) { return glm::length(p - centre) <= radius; });
    }
    void Ellipse(glm::vec2 centre, glm::vec2 radii, Color color) {
        Fill(color, centre - radii, centre + radii, [=](glm::vec2 p) {
            const glm::vec2 d = (p - centre) / radii;
            return glm::dot(d, d) <= 1.0f;
        });
    }
    void Polygon(const std::vector<glm::vec2>& points, Color color) {
        glm::vec2 lo(1.0f), hi(0.0f);
        for (glm::vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
        Fill(color, lo, hi, [&points](glm::vec2 p) {
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const glm::vec2 a = points[i], b = points[j];
                // Counts the edges crossed to the right of the point; an odd number means inside.
                // The first test is true only when the edge's ends lie on different sides of p.y,
                // so b.y - a.y is never zero in the division.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside;
        });
    }
    // The polygon grown around its centre, as an outline drawn underneath.
    void PolygonOutline(const std::vector<glm::vec2>& points, float grow, Color color) {
        // The centre is the mean of the corners. For the gem that is (0.5, 0.4), and growing by
        // 1.16 moves the bottom tip from 0.92 to about 1.003, just past the canvas edge, where
        // Fill clips it.
        glm::vec2 centre(0.0f);
        for (glm::vec2 p : points) centre += p;
        centre /= static_cast<float>(points.size());
        std::vector<glm::vec2> grown;
        for (glm::vec2 p : points) grown.push_back(centre + (p - centre) * grow);
        Polygon(grown, color);
    }

    Engine::SpritePtr ToSprite(const std::string& name) const {
        auto texture = std::make_shared<Engine::Texture>(size_, size_);
        texture->name = name;
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const Color& c = pixels_[i];
            texture->rgba[i * 4 + 0] = ToByte(c.r);
            texture->rgba[i * 4 + 1] = ToByte(c.g);
            texture->rgba[i * 4 + 2] = ToByte(c.b);
            texture->rgba[i * 4 + 3] = ToByte(c.a);
        }
        return Engine::Sprite::FromTexture(texture, name);
    }

private:
    static uint8_t ToByte(float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }

    void Blend(int x, int y, Color src, float coverage) {
        Color& dst = pixels_[static_cast<size_t>(y) * size_ + x];
        const float a = src.a * coverage;
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        // With a = 0.5 over an empty pixel, outA is 0.5 and mix returns s * 0.5 / 0.5 = s, so soft
        // edges keep the pure colour instead of darkening. Over an opaque pixel the same a gives
        // an even mix. The return above keeps outA from being zero here.
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
        dst = Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA);
    }

    int size_;
    std::vector<Color> pixels_;
};

std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is up because y points down, and steps by 36 degrees. Even
        // points lie on the outer radius: centre (0.5, 0.53) with outer 0.48 puts the first tip at
        // (0.5, 0.05).
        const float angle = -1.5707963f + static_cast<float>(i) * 3.14159265f / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    return points;
}

Engine::SpritePtr MakeGem() {
    Painter p(128);
    const std::vector<glm::vec2> outline{
        {0.30f, 0.16f}, {0.70f, 0.16f}, {0.92f, 0.38f}, {0.50f, 0.92f}, {0.08f, 0.38f}};
    // Drawn first, so the facets below leave only a white rim of it visible.
    p.PolygonOutline(outline, 1.16f, Color::White());
    const Color light = Color::FromHex(0x9ff3ff), mid = Color::FromHex(0x33d6f2),
                deep = Color::FromHex(0x1690c9);
    // The six facets share their corners, three above y = 0.38 and three below, and together fill
    // the outline; moving one corner means moving it in every facet that uses it.
    p.Polygon({{0.08f, 0.38f}, {0.30f, 0.16f}, {0.40f, 0.38f}}, mid);
    p.Polygon({{0.30f, 0.16f}, {0.70f, 0.16f}, {0.60f, 0.38f}, {0.40f, 0.38f}}, light);
    p.Polygon({{0.70f, 0.16f}, {0.92f, 0.38f}, {0.60f, 0.38f}}, mid);
    p.Polygon({{0.08f, 0.38f}, {0.40f, 0.38f}, {0.50f, 0.92f}}, deep);
    p.Polygon({{0.40f, 0.38f}, {0.60f, 0.38f}, {0.50f, 0.92f}}, mid);
    p.Polygon({{0.60f, 0.38f}, {0.92f, 0.38f}, {0.50f, 0.92f}}, deep);
    p.Polygon(StarPoints({0.36f, 0.27f}, 0.07f, 0.025f), Color(1, 1, 1, 0.9f));
    return p.ToSprite("Gem");
}

Engine::SpritePtr MakeDressBadge() {
    Painter p(256);
    p.Circle({0.5f, 0.5f}, 0.49f, Color::White());
    p.Circle({0.5f, 0.5f}, 0.44f, Color::FromHex(0xff4f9a));
    // Hanger: a hook and a bar.
    p.Circle({0.5f, 0.2f}, 0.045f, Color::White());
    p.Circle({0.5f, 0.2f}, 0.022f, Color::FromHex(0xff4f9a));
    p.Polygon({{0.49f, 0.22f}, {0.51f, 0.22f}, {0.51f, 0.3f}, {0.49f, 0.3f}}, Color::White());
    p.Polygon({{0.5f, 0.27f}, {0.74f, 0.36f}, {0.72f, 0.38f}, {0.5f, 0.30f}, {0.28f, 0.38f}, {0.26f, 0.36f}},
              Color::White());
    // Dress: bodice and flared skirt, with a sash.
    const Color dress = Color::FromHex(0xffd166);
    p.Polygon({{0.40f, 0.36f}, {0.60f, 0.36f}, {0.57f, 0.52f}, {0.43f, 0.52f}}, dress);
    p.Polygon({{0.43f, 0.52f}, {0.57f, 0.52f}, {0.76f, 0.82f}, {0.24f, 0.82f}}, dress);
    // The sash runs from 0.50 to 0.545 and so hides the seam at 0.52 where bodice and skirt meet.
    p.Polygon({{0.425f, 0.50f}, {0.575f, 0.50f}, {0.58f, 0.545f}, {0.42f, 0.545f}}, Color::FromHex(0x6a3df0));
    p.Polygon(StarPoints({0.66f, 0.68f}, 0.035f, 0.014f), Color::White());
    return p.ToSprite("DressBadge");
}

Engine::SpritePtr MakeRivalPortrait(bool left) {
    Painter p(256);
    const Color frame = left ? Color::FromHex(0xff4f9a) : Color::FromHex(0x33d6f2);
    const Color figure = left ? Color::FromHex(0x2b1b45) : Color::FromHex(0x1b2b45);
    p.Circle({0.5f, 0.5f}, 0.49f, Color::White());
    p.Circle({0.5f, 0.5f}, 0.44f, frame);
    // Shoulders cut off by the frame, like a photo in a locket.
    p.Fill(figure, {0.2f, 0.66f}, {0.8f, 0.94f}, [](glm::vec2 q) {
        // The ellipse alone would reach down to 0.88 + 0.22 = 1.10; the second test keeps it
        // inside the 0.44 frame circle and off the white rim.
        const glm::vec2 d = (q - glm::vec2(0.5f, 0.88f)) / glm::vec2(0.30f, 0.22f);
        return glm::dot(d, d) <= 1.0f && glm::length(q - glm::vec2(0.5f)) <= 0.44f;
    });
    p.Circle({0.5f, 0.42f}, 0.16f, figure);
    // Hair: a bob on one side, a high bun on the other.
    if (left)
        p.Ellipse({0.5f, 0.36f}, {0.20f, 0.14f}, figure);
    else
        p.Circle({0.5f, 0.22f}, 0.08f, figure);
    p.Polygon(StarPoints({left ? 0.76f : 0.24f, 0.26f}, 0.06f, 0.024f), Color::White());
    return p.ToSprite(left ? "RivalLeft" : "RivalRight");
}

Engine::SpritePtr MakeStar(Color fill) {
    Painter p(192);
    // The centre is set below the middle because a five-pointed star reaches further up than down:
    // 0.48 above it but only about 0.39 below.
    p.Polygon(StarPoints({0.5f, 0.53f}, 0.48f, 0.2f), Color::White());
    p.Polygon(StarPoints({0.5f, 0.53f}, 0.40f, 0.16f), fill);
    return p.ToSprite("Star");
}

Engine::SpritePtr MakeVideoBadge() {
    Painter p(128);
    p.Circle({0.5f, 0.5f}, 0.48f, Color::White());
    p.Circle({0.5f, 0.5f}, 0.40f, Color::FromHex(0x2b1b45));
    p.Polygon({{0.40f, 0.30f}, {0.72f, 0.50f}, {0.40f, 0.70f}}, Color::White());
    return p.ToSprite("VideoBadge");
}

Engine::SpritePtr MakePointer() {
    Painter p(128);
    p.PolygonOutline({{0.18f, 0.20f}, {0.82f, 0.20f}, {0.50f, 0.80f}}, 1.28f, Color::White());
    p.Polygon({{0.18f, 0.20f}, {0.82f, 0.20f}, {0.50f, 0.80f}}, Color::FromHex(0xff4f9a));
    return p.ToSprite("Pointer");
}

// The fill drawn over copies of the white rim shifted around a circle: a thick sticker-like outline.
Engine::TexturePtr Outlined(const Engine::Texture& fill, const Engine::Texture& rim, int thickness,
                            const std::string& name) {
    // Leaves room for the rim on all sides: with a thickness of 8 both dimensions grow by 16. The
    // rim must not be larger than the fill, since the size is taken from the fill alone.
    auto out = std::make_shared<Engine::Texture>(fill.width + 2 * thickness, fill.height + 2 * thickness);
    out->name = name;
    auto over = [&out](const Engine::Texture& src, int dx, int dy) {
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x) {
                const size_t s = (static_cast<size_t>(y) * src.width + x) * 4;
                const float a = src.rgba[s + 3] / 255.0f;
                if (a <= 0.0f) continue;
                const size_t d = (static_cast<size_t>(y + dy) * out->width + (x + dx)) * 4;
                const float da = out->rgba[d + 3] / 255.0f;
                const float oa = a + da * (1.0f - a);
                for (int c = 0; c < 3; ++c) {
                    // Colour stays in 0..255 while alpha is in 0..1. Pixels with a = 0 were
                    // skipped, so oa is above zero.
                    const float v = (src.rgba[s + c] * a + out->rgba[d + c] * da * (1.0f - a)) / oa;
                    out->rgba[d + c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
                }
                out->rgba[d + 3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
            }
    };
    // Sixteen copies, 22.5 degrees apart, at offsets from 0 to 2 * thickness, so a rim of the
    // fill's size stays within the enlarged texture.
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 8.0f;
        over(rim, thickness + static_cast<int>(std::lround(thickness * std::cos(angle))),
             thickness + static_cast<int>(std::lround(thickness * std::sin(angle))));
    }
    over(fill, thickness, thickness);
    return out;
}

// A static in a template function exists once per instantiation, and each lambda passed as Make
// has its own type, so RivalPortrait, Star and Praise get separate maps. Praise can therefore call
// Star while its own entry is being made.
template <typename Key, typename Make>
Engine::SpritePtr Cached(const Key& key, Make make) {
    static std::map<Key, Engine::SpritePtr> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make()).first;
    return it->second;
}

}  // namespace

Engine::SpritePtr ProceduralArt::Gem() {
    static const Engine::SpritePtr gem = MakeGem();
    return gem;
}

Engine::SpritePtr ProceduralArt::DressBadge() {
    static const Engine::SpritePtr badge = MakeDressBadge();
    return badge;
}

Engine::SpritePtr ProceduralArt::VideoBadge() {
    static const Engine::SpritePtr badge = MakeVideoBadge();
    return badge;
}

Engine::SpritePtr ProceduralArt::Pointer() {
    static const Engine::SpritePtr pointer = MakePointer();
    return pointer;
}

Engine::SpritePtr ProceduralArt::RivalPortrait(bool left) {
    return Cached(left, [left] { return MakeRivalPortrait(left); });
}

Engine::SpritePtr ProceduralArt::Star(Color fill) {
    return Cached(std::make_tuple(fill.r, fill.g, fill.b), [fill] { return MakeStar(fill); });
}

Engine::SpritePtr ProceduralArt::Praise(const std::string& word, Color color) {
    return Cached(word, [&] {
        Engine::TextRenderRequest request;
        request.text = word;
        request.pixelSize = 132;
        request.color = color;
        request.bold = true;
        Engine::TexturePtr fill = Engine::RenderTextToTexture(request);
        // The same request is reused with only the colour changed, so that both textures match in
        // size and layout, as Outlined needs.
        request.color = Color::White();
        Engine::TexturePtr rim = Engine::RenderTextToTexture(request);
        // The fallback star is cached under the word too, so a failed render is not tried again
        // for it.
        if (!fill || !rim) return Star(color);
        return Engine::Sprite::FromTexture(Outlined(*fill, *rim, 8, word), word);
    });
}

}  // namespace Core::Content
