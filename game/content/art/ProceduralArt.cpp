/*
 * Draws the game's badges, portraits, stars and praise words in code and hands them out as
 * sprites. Each public method makes a picture on the first request and returns the same sprite
 * from then on: fixed pictures sit in a function static, those that depend on an argument in a
 * map. The shapes are painted back to front, so the order of the calls decides what covers what.
 * Praise words take another path: the font renders the text twice, and Outlined joins the two into
 * a rimmed word when it is first drawn.
 */
#include "game/content/art/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "game/content/art/Painter.h"
#include "platform/ui/Font.h"

namespace Core::Content {

using Engine::Color;

namespace {

// Returns ten corners, 36 degrees apart, alternating between the outer and inner radius. The start
// at -90 degrees points up because y grows downwards: centre (0.5, 0.53) with outer 0.48 puts the
// first tip at (0.5, 0.05).
std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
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
    // The corners are scaled away from their average, (0.5, 0.4), so the rim is wider at far
    // corners: the side tip moves from 0.92 to 0.987 and the top edge from 0.16 to 0.122. The
    // bottom tip already reaches the picture's edge, so a larger factor would cut it off.
    p.PolygonOutline(outline, 1.16f, Color::White());
    const Color light = Color::FromHex(0x9ff3ff), mid = Color::FromHex(0x33d6f2),
                deep = Color::FromHex(0x1690c9);
    // The facets together fill the outline and share its corners. A corner has to be moved in
    // every polygon that uses it, or the white underneath shows through.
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
    // The radii 0.49 and 0.44 leave a white ring of 0.05, about 13 of the 256 pixels.
    p.Circle({0.5f, 0.5f}, 0.49f, Color::White());
    p.Circle({0.5f, 0.5f}, 0.44f, Color::FromHex(0xff4f9a));
    // Hanger: a hook and a bar.
    p.Circle({0.5f, 0.2f}, 0.045f, Color::White());
    // Painting the badge colour over the white disc turns it into a ring, the hook. This colour
    // has to follow the background, and the bar has to come later so that it is not cut.
    p.Circle({0.5f, 0.2f}, 0.022f, Color::FromHex(0xff4f9a));
    p.Polygon({{0.49f, 0.22f}, {0.51f, 0.22f}, {0.51f, 0.3f}, {0.49f, 0.3f}}, Color::White());
    p.Polygon({{0.5f, 0.27f}, {0.74f, 0.36f}, {0.72f, 0.38f}, {0.5f, 0.30f}, {0.28f, 0.38f}, {0.26f, 0.36f}},
              Color::White());
    // Dress: bodice and flared skirt, with a sash.
    const Color dress = Color::FromHex(0xffd166);
    p.Polygon({{0.40f, 0.36f}, {0.60f, 0.36f}, {0.57f, 0.52f}, {0.43f, 0.52f}}, dress);
    p.Polygon({{0.43f, 0.52f}, {0.57f, 0.52f}, {0.76f, 0.82f}, {0.24f, 0.82f}}, dress);
    // Covers the seam at y = 0.52 where bodice and skirt meet, so it has to be painted after both.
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
        // An ellipse kept inside the frame's circle, whose radius 0.44 is repeated here and has to
        // change with it. The bounds passed to Fill follow from both: the top is 0.88 - 0.22 =
        // 0.66, the bottom is the circle's 0.5 + 0.44 = 0.94.
        const glm::vec2 d = (q - glm::vec2(0.5f, 0.88f)) / glm::vec2(0.30f, 0.22f);
        return glm::dot(d, d) <= 1.0f && glm::length(q - glm::vec2(0.5f)) <= 0.44f;
    });
    p.Circle({0.5f, 0.42f}, 0.16f, figure);
    // Hair: a bob on one side, a high bun on the other.
    if (left)
        p.Ellipse({0.5f, 0.36f}, {0.20f, 0.14f}, figure);
    else
        p.Circle({0.5f, 0.22f}, 0.08f, figure);
    // The two positions mirror each other, 1 - 0.76 = 0.24, so the portraits make a pair.
    p.Polygon(StarPoints({left ? 0.76f : 0.24f, 0.26f}, 0.06f, 0.024f), Color::White());
    return p.ToSprite(left ? "RivalLeft" : "RivalRight");
}

Engine::SpritePtr MakeStar(Color fill) {
    Painter p(192);
    // The centre lies below 0.5 because a star reaches further up than down: from 0.53 it goes up
    // by 0.48 to 0.05, but its lower tips go down only 0.48 * cos 36 = 0.39, to 0.92.
    p.Polygon(StarPoints({0.5f, 0.53f}, 0.48f, 0.2f), Color::White());
    p.Polygon(StarPoints({0.5f, 0.53f}, 0.40f, 0.16f), fill);
    return p.ToSprite("Star");
}

Engine::SpritePtr MakeVideoBadge() {
    Painter p(128);
    p.Circle({0.5f, 0.5f}, 0.48f, Color::White());
    p.Circle({0.5f, 0.5f}, 0.40f, Color::FromHex(0x2b1b45));
    // The triangle's centre of gravity is at x = (0.40 + 0.72 + 0.40) / 3 = 0.507, so it looks
    // centred although it reaches further to the right.
    p.Polygon({{0.40f, 0.30f}, {0.72f, 0.50f}, {0.40f, 0.70f}}, Color::White());
    return p.ToSprite("VideoBadge");
}

Engine::SpritePtr MakePointer() {
    Painter p(128);
    // Points down, since y grows downwards. Grown by 1.28 around (0.5, 0.4), the tip moves from
    // 0.80 to 0.912 and stays inside the picture.
    p.PolygonOutline({{0.18f, 0.20f}, {0.82f, 0.20f}, {0.50f, 0.80f}}, 1.28f, Color::White());
    p.Polygon({{0.18f, 0.20f}, {0.82f, 0.20f}, {0.50f, 0.80f}}, Color::FromHex(0xff4f9a));
    return p.ToSprite("Pointer");
}

// The fill drawn over copies of the white rim shifted around a circle: a thick sticker-like outline.
Engine::TexturePtr Outlined(const Engine::Texture& fill, const Engine::Texture& rim, int thickness,
                            const std::string& name) {
    // The margin of one thickness per side gives the shifted copies room. Only the fill's size is
    // used, so the rim must not be larger, or its pixels would land outside.
    auto out = std::make_shared<Engine::Texture>(fill.width + 2 * thickness, fill.height + 2 * thickness);
    out->name = name;
    out->readable = false;  // only ever drawn
    // Without pixels to work on, the result still has the right size.
    if (!out->hasPixels() || !fill.hasPixels() || !rim.hasPixels()) return out;
    auto over = [&out](const Engine::Texture& src, int dx, int dy) {
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x) {
                const size_t s = (static_cast<size_t>(y) * src.width + x) * 4;
                const float a = src.rgba[s + 3] / 255.0f;
                if (a <= 0.0f) continue;
                const size_t d = (static_cast<size_t>(y + dy) * out->width + (x + dx)) * 4;
                const float da = out->rgba[d + 3] / 255.0f;
                // Straight-alpha blending: half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 =
                // 0.75. Fully transparent source pixels were skipped above, so the division by oa
                // below is never by zero.
                const float oa = a + da * (1.0f - a);
                for (int c = 0; c < 3; ++c) {
                    const float v = (src.rgba[s + c] * a + out->rgba[d + c] * da * (1.0f - a)) / oa;
                    out->rgba[d + c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
                }
                out->rgba[d + 3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
            }
    };
    // Sixteen copies, 22.5 degrees apart. With thickness 8 they lie about 3 pixels from each
    // other, close enough to merge into one rim. At i = 2 the shift is 8 + 6 = 14 both ways.
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 8.0f;
        over(rim, thickness + static_cast<int>(std::lround(thickness * std::cos(angle))),
             thickness + static_cast<int>(std::lround(thickness * std::sin(angle))));
    }
    // The fill goes on last and in the middle, so the rim shows only around it.
    over(fill, thickness, thickness);
    return out;
}

// Every lambda has a type of its own, so each place that calls this gets its own map, even with
// equal key types. Entries are never removed, and whatever make returns is kept, null included.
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
    // The tuple gives the map the ordering it needs for its keys. Alpha is not part of it.
    return Cached(std::make_tuple(fill.r, fill.g, fill.b), [fill] { return MakeStar(fill); });
}

Engine::SpritePtr ProceduralArt::Praise(const std::string& word, Color color) {
    // The word alone is the key, so a word keeps the colour of its first request.
    return Cached(word, [&] {
        Engine::TextRenderRequest request;
        request.text = word;
        request.pixelSize = 132;
        request.color = color;
        request.bold = true;
        Engine::TexturePtr fill = Engine::RenderTextToTexture(request);
        // Only the colour changes between the two renderings, so both have the same size, as
        // Outlined needs.
        request.color = Color::White();
        Engine::TexturePtr rim = Engine::RenderTextToTexture(request);
        // If the font gives no texture, a star in the same colour stands in and is remembered for
        // this word.
        if (!fill || !rim) return Star(color);
        // Composed when first drawn; the font's texts it is made of render again when they are needed.
        for (const Engine::TexturePtr& text : {fill, rim})
            if (text->pixelSource) text->DropPixels();
        // Used both for the size announced here and in Outlined. They have to agree, since only
        // the pixels are taken over later: a text of 200 by 150 becomes 216 by 166.
        constexpr int Thickness = 8;
        auto texture = Engine::Texture::Deferred(
            fill->width + 2 * Thickness, fill->height + 2 * Thickness, word, [fill, rim, word](Engine::Texture& t) {
                // The callback holds both texts, so they live as long as it does, and brings their
                // pixels back before composing. If either fails, the texture is left untouched and
                // false is returned.
                if (!fill->LoadPixels() || !rim->LoadPixels()) return false;
                t.rgba = std::move(Outlined(*fill, *rim, Thickness, word)->rgba);
                // Frees the texts' pixels again once the word is composed. A text without a
                // pixelSource could not be rendered again, so it keeps them.
                for (const Engine::TexturePtr& text : {fill, rim})
                    if (text->pixelSource) text->DropPixels();
                return true;
            });
        return Engine::Sprite::FromTexture(std::move(texture), word);
    });
}

}  // namespace Core::Content
