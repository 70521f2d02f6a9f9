/*
 * Paints the concept card backgrounds pixel by pixel on the CPU. BackgroundSets asks Background
 * for each concept, which caches a sprite made by Draw; the sprite's texture calls Paint only when
 * its pixels are needed. Paint takes colours and pattern from LookOf, shapes the card with
 * RoundedBoxDistance, tests each pixel with MotifCovers and blends the motif in with Over.
 */
#include "game/chapters/ConceptUiArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/MathUtil.h"

namespace Core::Ui {

namespace {

using Engine::Color;

enum class Motif {
    Dots,
    Stripes,
    Sparkles,
    Pinstripes,
    Hearts,
    Waves,
    Zigzag,
    Stars,
    Diamonds,
    Checks,
    Snow
};

// The card runs from top to bottom colour; the alpha of motif sets how strongly the pattern shows
// over that gradient.
struct Look {
    Color top;
    Color bottom;
    Color motif;
    Motif pattern;
};

Look LookOf(ConceptType type) {
    switch (type) {
        case ConceptType::NightClub:
            return {Color::FromHex(0x7b2ff7), Color::FromHex(0xe0218a), Color(1, 1, 1, 0.18f), Motif::Dots};
        case ConceptType::Sport:
            return {Color::FromHex(0xff8a00), Color::FromHex(0xe52e4d), Color(1, 1, 1, 0.16f),
                    Motif::Stripes};
        case ConceptType::Gala:
            return {Color::FromHex(0xb8860b), Color::FromHex(0x8e1b3a), Color(1, 0.95f, 0.7f, 0.35f),
                    Motif::Sparkles};
        case ConceptType::Formal:
            return {Color::FromHex(0x2b3a67), Color::FromHex(0x151b33), Color(1, 1, 1, 0.12f),
                    Motif::Pinstripes};
        case ConceptType::Date:
            return {Color::FromHex(0xff5f9e), Color::FromHex(0xc2185b), Color(1, 1, 1, 0.2f), Motif::Hearts};
        case ConceptType::Beach:
            return {Color::FromHex(0x1fb5e8), Color::FromHex(0x0a7fa8), Color(1, 0.92f, 0.6f, 0.35f),
                    Motif::Waves};
        case ConceptType::Eighties:
            return {Color::FromHex(0xff2fb9), Color::FromHex(0x3b0a7a), Color(0.3f, 1, 0.95f, 0.3f),
                    Motif::Zigzag};
        case ConceptType::PyjamaParty:
            return {Color::FromHex(0x9b7bff), Color::FromHex(0x4b3aa8), Color(1, 0.95f, 0.6f, 0.3f),
                    Motif::Stars};
        case ConceptType::Bohemian:
            return {Color::FromHex(0xd9773a), Color::FromHex(0x8a3b1e), Color(1, 0.9f, 0.75f, 0.22f),
                    Motif::Diamonds};
        case ConceptType::School:
            return {Color::FromHex(0x2fae66), Color::FromHex(0x1b6e43), Color(1, 1, 1, 0.14f), Motif::Checks};
        case ConceptType::Winter:
            return {Color::FromHex(0x6fc3ff), Color::FromHex(0x2d6fd1), Color(1, 1, 1, 0.45f), Motif::Snow};
    }
    // Fallback for a value outside the enumeration, so Paint always has a look to work with.
    return {Color::FromHex(0x7b5cff), Color::FromHex(0x4b3aa8), Color(1, 1, 1, 0.15f), Motif::Dots};
}

// Distance from p to the rounded rectangle's edge: negative inside.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    // p is measured from the card's centre. Shrinking the box by the radius leaves a core whose
    // distance, less the radius, gives the rounded edge. For half size (380, 86) and radius 64,
    // the point (380, 0) gives q = (64, -22) and distance 64 - 64 = 0; the centre gives -22 - 64 =
    // -86.
    const glm::vec2 q = glm::abs(p) - (halfSize - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Whether the motif covers the point (canvas units, y down).
bool MotifCovers(Motif motif, glm::vec2 p) {
    // Position within a repeating cell, from 0 up to size. Using floor keeps it positive for
    // negative input, which the waves produce near the top: cell(-5, 40) is 35.
    const auto cell = [](float v, float size) { return v - size * std::floor(v / size); };
    switch (motif) {
        case Motif::Dots: {
            const float row = std::floor(p.y / 40.0f);
            // Each row shifts by half a cell, so the dots are staggered; c is the offset from the
            // cell's centre.
            const glm::vec2 c(cell(p.x + row * 20.0f, 40.0f) - 20.0f, cell(p.y, 40.0f) - 20.0f);
            return glm::length(c) < 8.0f;
        }
        case Motif::Stripes:
            // x + y is constant along a diagonal, which makes slanted bands covering 26 of every
            // 70 units.
            return cell(p.x + p.y, 70.0f) < 26.0f;
        case Motif::Sparkles: {
            const glm::vec2 c(cell(p.x + std::floor(p.y / 60.0f) * 35.0f, 70.0f) - 35.0f,
                              cell(p.y, 60.0f) - 30.0f);
            // A four-pointed twinkle: a thin diamond in each axis.
            return std::abs(c.x) / 14.0f + std::abs(c.y) / 3.0f < 1.0f ||
                   std::abs(c.x) / 3.0f + std::abs(c.y) / 14.0f < 1.0f;
        }
        case Motif::Pinstripes:
            return cell(p.x, 28.0f) < 3.0f;
        case Motif::Hearts: {
            // Rows are staggered by half a cell, and subtracting 26 instead of 28 sets the heart's
            // origin slightly above the middle.
            const glm::vec2 c(cell(p.x + std::floor(p.y / 56.0f) * 32.0f, 64.0f) - 32.0f,
                              cell(p.y, 56.0f) - 26.0f);
            const bool lobes = glm::length(c - glm::vec2(-6.0f, -3.0f)) < 7.5f ||
                               glm::length(c - glm::vec2(6.0f, -3.0f)) < 7.5f;
            // The lower part narrows in a straight line from half width 13 at y = -3 to 0 at y =
            // 12; at y = 4.5 it is 6.5. The two circles form the top, since y points down.
            const bool point = c.y >= -3.0f && std::abs(c.x) < 13.0f - 13.0f * (c.y + 3.0f) / 15.0f;
            return lobes || point;
        }
        case Motif::Waves: {
            // The sine moves the bands up and down by 10 units, with one full wave about every 214
            // units of x.
            const float y = cell(p.y + 10.0f * std::sin(p.x / 34.0f), 46.0f);
            return y < 9.0f;
        }
        case Motif::Zigzag: {
            // tooth falls from 20 at the cell's sides to 0 in its middle, bending an 8-unit band
            // into a zigzag.
            const float tooth = std::abs(cell(p.x, 40.0f) - 20.0f);
            return std::abs(cell(p.y + tooth, 50.0f) - 25.0f) < 4.0f;
        }
        case Motif::Stars: {
            const glm::vec2 c(cell(p.x + std::floor(p.y / 66.0f) * 45.0f, 90.0f) - 45.0f,
                              cell(p.y, 66.0f) - 33.0f);
            const float angle = std::atan2(c.y, c.x);
            // The outline's radius, with the 2 added below, swings between 3 and 13 as the angle
            // turns.
            const float reach = 6.0f + 5.0f * std::cos(5.0f * angle);  // five soft points
            return glm::length(c) < reach + 2.0f;
        }
        case Motif::Diamonds: {
            const glm::vec2 c(cell(p.x, 48.0f) - 24.0f, cell(p.y, 48.0f) - 24.0f);
            const float d = std::abs(c.x) + std::abs(c.y);
            // The lower limit leaves the middle open, so only the diamond's outline is drawn.
            return d < 16.0f && d > 10.0f;
        }
        case Motif::Checks:
            // Covered where exactly one of the two bands applies: (10, 30) is covered, (10, 10)
            // and (30, 30) are not.
            return (cell(p.x, 50.0f) < 20.0f) != (cell(p.y, 50.0f) < 20.0f);
        case Motif::Snow: {
            const glm::vec2 c(cell(p.x + std::floor(p.y / 34.0f) * 29.0f, 58.0f) - 29.0f,
                              cell(p.y, 34.0f) - 17.0f);
            // The radius varies from 2.5 to 4.5 by column through a sine rather than a random
            // number, so repainting gives the same picture.
            const float size = 2.5f + 2.0f * std::abs(std::sin(std::floor(p.x / 58.0f) * 1.7f));
            return glm::length(c) < size;
        }
    }
    return false;
}

// Source-over blending with colours not premultiplied by alpha, hence the division by the
// resulting alpha and the early return when it is 0. White at alpha 0.2 over an opaque 0.5 gives
// 0.2 + 0.5 * 0.8 = 0.6.
Color Over(Color base, Color top) {
    const float a = top.a + base.a * (1.0f - top.a);
    if (a <= 0.0f) return Color::Clear();
    const auto mix = [&](float b, float t) { return (t * top.a + b * base.a * (1.0f - top.a)) / a; };
    return {mix(base.r, top.r), mix(base.g, top.g), mix(base.b, top.b), a};
}

void Paint(Engine::Texture& texture, ConceptType type) {
    constexpr int W = ConceptUiArt::Width;
    constexpr int H = ConceptUiArt::Height;
    constexpr float Radius = 64.0f;
    constexpr float Outline = 12.0f;
    const Look look = LookOf(type);
    texture.rgba.assign(static_cast<size_t>(W) * H * 4, 0);
    const glm::vec2 half(W * 0.5f, H * 0.5f);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Sampling at pixel centres keeps the card symmetric about half.
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float edge = RoundedBoxDistance(p - half, half, Radius);
            // One pixel of soft edge on the outside and where the outline meets the fill.
            const float shape = std::clamp(0.5f - edge, 0.0f, 1.0f);
            // Rises from 0 at 12.5 units inside the edge to 1 at 11.5, and stays 1 from there
            // outwards, which forms the white outline.
            const float rim = std::clamp(edge + Outline + 0.5f, 0.0f, 1.0f);
            Color fill = Engine::Lerp(look.top, look.bottom, p.y / H);
            if (MotifCovers(look.pattern, p)) fill = Over(fill, look.motif);
            Color colour = Engine::Lerp(fill, Color::White(), rim);
            // Alpha comes from the shape alone. Pixels outside keep white colour at alpha 0, so
            // filtering at the border does not mix in a dark fringe.
            colour.a = shape;
            // Row by row, four bytes per pixel: (1, 0) starts at byte 4 and (0, 1) at 3040.
            const size_t at = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4;
            texture.rgba[at + 0] = static_cast<uint8_t>(std::lround(std::clamp(colour.r, 0.0f, 1.0f) * 255));
            texture.rgba[at + 1] = static_cast<uint8_t>(std::lround(std::clamp(colour.g, 0.0f, 1.0f) * 255));
            texture.rgba[at + 2] = static_cast<uint8_t>(std::lround(std::clamp(colour.b, 0.0f, 1.0f) * 255));
            texture.rgba[at + 3] = static_cast<uint8_t>(std::lround(colour.a * 255));
        }
}

// Painted when first drawn: a run shows few of the concepts' backgrounds.
Engine::SpritePtr Draw(ConceptType type) {
    return Engine::Sprite::FromTexture(Engine::Texture::Deferred(
        ConceptUiArt::Width, ConceptUiArt::Height, "ConceptBackground_" + std::string(ToString(type)),
        [type](Engine::Texture& texture) {
            // type is captured by value because painting can happen after Draw has returned.
            Paint(texture, type);
            return true;
        }));
}

}  // namespace

Engine::SpritePtr ConceptUiArt::Background(ConceptType conceptType) {
    // Indexed by the enumerator's value, so the values must run from 0 without gaps and match the
    // size of AllConceptTypes. Anything beyond gives nullptr.
    static std::array<Engine::SpritePtr, AllConceptTypes.size()> cache;
    const auto index = static_cast<size_t>(conceptType);
    if (index >= cache.size()) return nullptr;
    if (!cache[index]) cache[index] = Draw(conceptType);
    return cache[index];
}

std::vector<Models::ConceptSpriteSet> ConceptUiArt::BackgroundSets() {
    std::vector<Models::ConceptSpriteSet> sets;
    // Fills the cache for all concepts but paints none of them yet.
    for (ConceptType type : AllConceptTypes) sets.push_back({type, Background(type)});
    return sets;
}

}  // namespace Core::Ui
