/*
 * Paints the small interface pictures in code and returns them as sprites. Six of the eight are
 * layers of shapes on a Painter canvas with coordinates from 0 to 1, where a later shape covers an
 * earlier one; the tab panel writes its pixels directly and the top button goes through the
 * rounded-rectangle rasteriser. The pictures without parameters are painted on first use and then
 * shared through a function-local static. Those that take a colour are made anew on each call, so
 * a caller that needs one repeatedly should keep it.
 */
#include "game/content/art/ShopArt.h"

#include <cmath>
#include <vector>

#include "game/content/art/Painter.h"
#include "platform/ui/UiSprites.h"

namespace Core::Content {

using Engine::Color;

namespace {

// A linear blend of all four channels, alpha included, with t not clamped. A red of 0.2 mixed
// towards white by 0.35 becomes 0.2 + 0.8 * 0.35 = 0.48.
Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

std::vector<glm::vec2> Rect(glm::vec2 min, glm::vec2 max) {
    return {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
}

}  // namespace

Engine::SpritePtr ShopArt::Lock() {
    static const Engine::SpritePtr sprite = [] {
        Painter p(128);
        const Color ink = Color::FromHex(0x2b1b45), gold = Color::FromHex(0xffc233);
        // Shackle: a ring cut by the body.
        p.Circle({0.5f, 0.38f}, 0.25f, ink);
        // Gold of radius 0.2 on ink of 0.25 leaves a dark rim of 0.05; the ink disc of 0.13 that
        // follows leaves a gold band 0.07 wide.
        p.Circle({0.5f, 0.38f}, 0.2f, gold);
        p.Circle({0.5f, 0.38f}, 0.13f, ink);
        p.Polygon(Rect({0.18f, 0.44f}, {0.82f, 0.9f}), ink);
        p.Polygon(Rect({0.23f, 0.49f}, {0.77f, 0.85f}), gold);
        p.Circle({0.5f, 0.63f}, 0.06f, ink);
        p.Polygon({{0.47f, 0.64f}, {0.53f, 0.64f}, {0.55f, 0.77f}, {0.45f, 0.77f}}, ink);
        return p.ToSprite("Lock");
    }();
    return sprite;
}

Engine::SpritePtr ShopArt::Gear() {
    static const Engine::SpritePtr sprite = [] {
        Painter p(128);
        const Color white = Color::White();
        std::vector<glm::vec2> teeth;
        for (int i = 0; i < 16; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
            // Sixteen points alternate between the two radii, which gives eight teeth.
            const float r = i % 2 == 0 ? 0.46f : 0.36f;
            teeth.emplace_back(0.5f + r * std::cos(a), 0.5f + r * std::sin(a));
        }
        p.Polygon(teeth, white);
        p.Circle({0.5f, 0.5f}, 0.33f, white);
        // The hub is a painted violet disc, not a transparent hole.
        p.Circle({0.5f, 0.5f}, 0.14f, Color::FromHex(0x6b3df0));
        return p.ToSprite("Gear");
    }();
    return sprite;
}

Engine::SpritePtr ShopArt::OffMarker() {
    static const Engine::SpritePtr sprite = [] {
        Painter p(128);
        p.Polygon({{0.06f, 0.2f}, {0.2f, 0.06f}, {0.94f, 0.8f}, {0.8f, 0.94f}}, Color::White());
        p.Polygon({{0.12f, 0.22f}, {0.22f, 0.12f}, {0.88f, 0.78f}, {0.78f, 0.88f}}, Color::FromHex(0xee2952));
        return p.ToSprite("OffMarker");
    }();
    return sprite;
}

Engine::SpritePtr ShopArt::TakeOff() {
    static const Engine::SpritePtr sprite = [] {
        Painter p(128);
        const Color red = Color::FromHex(0xee2952);
        p.Circle({0.5f, 0.5f}, 0.4f, red);
        p.Circle({0.5f, 0.5f}, 0.31f, Color::White());
        p.Polygon({{0.27f, 0.33f}, {0.33f, 0.27f}, {0.73f, 0.67f}, {0.67f, 0.73f}}, red);
        return p.ToSprite("TakeOff");
    }();
    return sprite;
}

Engine::SpritePtr ShopArt::NewMark() {
    static const Engine::SpritePtr sprite = [] {
        Painter p(64);
        p.Circle({0.5f, 0.5f}, 0.48f, Color::White());
        p.Circle({0.5f, 0.5f}, 0.4f, Color::FromHex(0xee2952));
        p.Polygon(Rect({0.44f, 0.2f}, {0.56f, 0.6f}), Color::White());
        p.Circle({0.5f, 0.74f}, 0.07f, Color::White());
        return p.ToSprite("NewMark");
    }();
    return sprite;
}

Engine::SpritePtr ShopArt::TabBackground(Color color) {
    constexpr int W = 16, H = 64;
    auto texture = std::make_shared<Engine::Texture>(W, H);
    texture->name = "TabBackground";
    texture->readable = false;  // only ever drawn
    if (!texture->hasPixels()) return Engine::Sprite::FromTexture(texture);  // a headless run paints nothing
    const Color top = Mix(color, Color::White(), 0.35f), bottom = Mix(color, Color::FromHex(0x2b1b45), 0.25f);
    for (int y = 0; y < H; ++y) {
        // Dividing by H - 1 makes t exactly 1 on the last row, so both end colours appear in full.
        const Color c = Mix(top, bottom, static_cast<float>(y) / (H - 1));
        for (int x = 0; x < W; ++x) {
            uint8_t* px = &texture->rgba[(static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4];
            // The cast truncates, so 0.5 becomes 127; the channels have to lie within 0 to 1 to
            // fit a byte.
            px[0] = static_cast<uint8_t>(c.r * 255.0f);
            px[1] = static_cast<uint8_t>(c.g * 255.0f);
            px[2] = static_cast<uint8_t>(c.b * 255.0f);
            // A fixed alpha for the whole panel: the alpha of the colour passed in has no effect.
            px[3] = 235;
        }
    }
    return Engine::Sprite::FromTexture(texture);
}

Engine::SpritePtr ShopArt::TopButton(Color color, bool active) {
    Engine::RoundedRectStyle style;
    style.radius = 40;
    style.outline = active ? 10 : 6;
    style.fill = active ? Mix(color, Color::White(), 0.15f) : Mix(color, Color::FromHex(0x2b1b45), 0.35f);
    style.outlineColor = active ? Color::White() : Mix(color, Color::White(), 0.5f);
    auto texture = Engine::UiSprites::RasterizeRoundedRect(240, 130, style);
    texture->name = active ? "TopButtonActive" : "TopButtonInactive";
    return Engine::Sprite::FromTexture(texture);
}

Engine::SpritePtr ShopArt::MissingPicture(Color color) {
    Painter p(128);
    p.Circle({0.5f, 0.5f}, 0.42f, color);
    p.Polygon({{0.3f, 0.36f}, {0.36f, 0.3f}, {0.7f, 0.64f}, {0.64f, 0.7f}}, Color::White());
    return p.ToSprite("MissingPicture");
}

}  // namespace Core::Content
