/*
 * Measures what an Image puts into a UiMesh: partial fills, aspect fitting, nine-slice borders and
 * rounded rectangles. The mesh tests set up a FillProbe's image, let PopulateMesh write the
 * probe's mesh and check it by area, bounds or single vertices. Two tests read rasterised texels,
 * which LoadPixels has to load first. The last goes through UiSystem::Rebuild and inspects the
 * batches of the draw list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/Image.h"
#include "platform/ui/UiSprites.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Engine {
namespace {

using namespace UiTesting;

// The mesh of a filled image over the local rect (-100, -50) .. (100, 50).
struct FillProbe {
    // The order of these members matters: the canvas comes from the world, and the image hangs
    // under the canvas.
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    Image& image = Panel("Bar", canvas.transform(), {540, 960}, {200, 100});
    UiMesh mesh;

    // Returns the probe's own mesh by reference, so the next call overwrites what an earlier
    // result refers to. The amount goes through SetFillAmount, which limits it to 0 to 1.
    const UiMesh& Fill(Image::FillMethod method, int origin, bool clockwise, float amount) {
        image.type = Image::Type::Filled;
        image.fillMethod = method;
        image.fillOrigin = origin;
        image.fillClockwise = clockwise;
        image.SetFillAmount(amount);
        mesh.Clear();
        image.PopulateMesh(mesh, image.rectTransform().rect(), {});
        return mesh;
    }
};

// Both corners start at opposite extremes, so the first vertex replaces them. lowest() is needed
// because min() of a float is a tiny positive number. A mesh without vertices leaves lo above hi.
UiRect Bounds(const UiMesh& mesh) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const UiVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return UiRect::MinMax(lo, hi);
}

// Area and bounds are checked together because neither is enough alone: the quarter and the eighth
// turn clockwise from the top share their bounds, and only the areas, 5000 and 2500, differ. The
// eighth ends at the rect's corner, a triangle of half 100 x 50. A true 45 degrees would leave the
// top edge at x = 50 and cover 1250.
TEST(UiImageFillTest, FilledMeshCoversTheFilledPart) {
    using M = Image::FillMethod;
    struct Case {
        const char* name;
        M method;
        int origin;
        bool clockwise;
        float amount;
        float areaFraction;
        UiRect bounds;  // of the vertices, in the local rect (-100, -50) .. (100, 50)
    };
    // Bounds are x, y, width, height with y up: 0.3 of the height from the top is a strip from y =
    // 20 to 50. Three quarters clockwise from the bottom miss the lower right quadrant, which the
    // area alone shows.
    const Case cases[] = {
        {"horizontal half from the left",
         M::Horizontal,
         Image::Left,
         true,
         0.5f,
         0.5f,
         {-100, -50, 100, 100}},
        {"horizontal quarter from the right",
         M::Horizontal,
         Image::Right,
         true,
         0.25f,
         0.25f,
         {50, -50, 50, 100}},
        {"vertical 0.3 from the top", M::Vertical, Image::Top, true, 0.3f, 0.3f, {-100, 20, 200, 30}},
        {"radial quarter clockwise from the top",
         M::Radial360,
         Image::Radial360Top,
         true,
         0.25f,
         0.25f,
         {0, 0, 100, 50}},
        {"radial quarter counter-clockwise from the top",
         M::Radial360,
         Image::Radial360Top,
         false,
         0.25f,
         0.25f,
         {-100, 0, 100, 50}},
        {"radial eighth reaches the corner",
         M::Radial360,
         Image::Radial360Top,
         true,
         0.125f,
         0.125f,
         {0, 0, 100, 50}},
        {"radial three quarters from the bottom",
         M::Radial360,
         Image::Radial360Bottom,
         true,
         0.75f,
         0.75f,
         {-100, -50, 200, 100}},
        {"radial half from the left",
         M::Radial360,
         Image::Radial360Left,
         true,
         0.5f,
         0.5f,
         {-100, 0, 200, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillProbe probe;
        const UiMesh& mesh = probe.Fill(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(mesh.Area(), c.areaFraction * 200 * 100, 0.5f);
        const UiRect b = Bounds(mesh);
        EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
        EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
        EXPECT_NEAR(b.width, c.bounds.width, 0.01f);
        EXPECT_NEAR(b.height, c.bounds.height, 0.01f);
    }
}

TEST(UiImageFillTest, HorizontalFillCropsTheSpriteRatherThanSquashingIt) {
    FillProbe probe;
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>(64, 64));
    // A half fill spans x = -100 to 0 and has to end halfway through the range 0.5 to 1.0, at u =
    // 0.75. A squashed sprite would reach 1.0 there.
    sprite->u0 = 0.5f, sprite->u1 = 1.0f, sprite->v0 = 0.25f, sprite->v1 = 0.75f;  // a region of an atlas
    probe.image.sprite = sprite;
    const UiMesh& mesh = probe.Fill(Image::FillMethod::Horizontal, Image::Left, true, 0.5f);
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.uv.x, v.position.x < 0 ? 0.5f : 0.75f, 1e-5f);
        EXPECT_NEAR(v.uv.y, v.position.y > 0 ? 0.25f : 0.75f, 1e-5f);  // the top edge maps to v0
    }
}

// NaN has to read back as 0. It equals nothing, itself included, so a NaN that got past the clamp
// would fail the EXPECT_EQ below.
TEST(UiImageFillTest, FillAmountClampsToZeroAndOne) {
    FillProbe probe;
    const struct {
        float set, read;
        float areaFraction;
    } cases[] = {{1.7f, 1.0f, 1.0f}, {-0.4f, 0.0f, 0.0f}, {std::nanf(""), 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    for (auto method : {Image::FillMethod::Horizontal, Image::FillMethod::Radial360})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(method) << " amount " << c.set);
            const UiMesh& mesh = probe.Fill(method, 0, true, c.set);
            EXPECT_EQ(probe.image.fillAmount(), c.read);
            EXPECT_NEAR(mesh.Area(), c.areaFraction * 200 * 100, 0.5f);
        }
}

TEST(UiImageTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    FillProbe probe;
    probe.image.sprite = Sprite::FromTexture(std::make_shared<Texture>(32, 32));
    probe.image.preserveAspect = true;
    const struct {
        glm::vec2 pivot;
        UiRect bounds;  // the rect is 200 x 100 around the pivot; the square sprite gets 100 x 100 of it
    } cases[] = {{{0.5f, 0.5f}, {-50, -50, 100, 100}},
                 {{0.0f, 0.0f}, {0, 0, 100, 100}},
                 {{1, 1}, {-100, -100, 100, 100}}};
    for (const auto& c : cases) {
        // Local coordinates are relative to the pivot: with (1, 1) the rect spans (-200, -100) to
        // (0, 0). The fitted square keeps the pivot at the same relative spot, its upper right
        // corner, and so spans (-100, -100) to (0, 0).
        probe.image.rectTransform().pivot = c.pivot;
        probe.mesh.Clear();
        probe.image.PopulateMesh(probe.mesh, probe.image.rectTransform().rect(), {});
        EXPECT_EQ(Bounds(probe.mesh), c.bounds) << c.pivot.x;
    }
}

TEST(UiImageTest, SlicedBordersKeepTheirSizeWhenStretched) {
    FillProbe probe;
    // Sets the sprite together with its border, which is 13 here: one more than the radius of 12.
    probe.image.SetSlicedSprite(UiSprites::RoundedRect({12, 4, Color::White(), Color::White()}));
    ASSERT_EQ(probe.image.border, glm::vec4(13.0f));
    probe.mesh.Clear();
    probe.image.PopulateMesh(probe.mesh, probe.image.rectTransform().rect(), {});
    ASSERT_EQ(probe.mesh.vertices.size(), 9u * 6u);
    // The plain centre comes first; then the lower-left cell, the unscaled corner: 13 x 13 units showing
    // 13 x 13 texels.
    ASSERT_EQ(probe.mesh.plainCount, 6u);
    const auto cornerAt = probe.mesh.vertices.begin() + 6;
    // The temporary mesh holds a copy of the six vertices after the centre's, two triangles. Its
    // texture is null because Bounds reads positions alone.
    const UiRect corner = Bounds(UiMesh{nullptr, {cornerAt, cornerAt + 6}});
    EXPECT_EQ(corner, (UiRect{-100, -50, 13, 13}));
    const float texels = 13.0f / static_cast<float>(probe.image.sprite->texture->width);
    EXPECT_NEAR(cornerAt[1].uv.x, 0.0f, 1e-6f);
    EXPECT_NEAR(cornerAt[2].uv.x, texels, 1e-6f);
}

TEST(UiImageTest, RoundedPanelsDrawFromARasterisationAtTheirShownSize) {
    const RoundedRectStyle style{12, 4, Color::White(), Color::White()};
    for (float scale : {0.5f, 2.0f / 3.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        FillProbe probe;
        probe.image.SetSlicedSprite(UiSprites::RoundedRect(style));
        const SpritePtr given = probe.image.sprite;
        probe.mesh.Clear();
        probe.image.PopulateMesh(probe.mesh, probe.image.rectTransform().rect(), {scale});
        ASSERT_EQ(probe.mesh.vertices.size(), 9u * 6u);
        EXPECT_EQ(probe.image.sprite, given) << "the image keeps what it was given";
        // Textures are compared by pointer, so this also needs RoundedRect to give the same
        // texture again for an equal style.
        EXPECT_EQ(probe.mesh.texture, UiSprites::RoundedRect(style.Scaled(scale)).sprite->texture);
        // The corner cell (after the plain centre) keeps its size in canvas units, and shows as many texels
        // as it covers pixels.
        ASSERT_EQ(probe.mesh.plainCount, 6u);
        const auto cornerAt = probe.mesh.vertices.begin() + 6;
        const UiRect corner = Bounds(UiMesh{nullptr, {cornerAt, cornerAt + 6}});
        // One pixel is 1 / scale canvas units, 2 units at a scale of 0.5, and the corner may be
        // off by that much.
        EXPECT_NEAR(corner.width, 13.0f, 1.0f / scale);
        const float texels =
            (cornerAt[2].uv.x - cornerAt[1].uv.x) * static_cast<float>(probe.mesh.texture->width);
        EXPECT_NEAR(texels, corner.width * scale, 1e-3f);
    }
    // Once the image shows another sprite, that is what draws.
    FillProbe probe;
    // A plain assignment to sprite follows SetSlicedSprite. Even at a scale of 0.5 the circle's
    // own texture has to draw, not a rescaled rounded rectangle.
    probe.image.SetSlicedSprite(UiSprites::RoundedRect(style));
    probe.image.sprite = UiSprites::Circle(20, Color::White());
    probe.image.PopulateMesh(probe.mesh, probe.image.rectTransform().rect(), {0.5f});
    EXPECT_EQ(probe.mesh.texture, probe.image.sprite->texture);
}

TEST(UiImageTest, RoundedRectHasTransparentCornersOutlineAndFill) {
    const Color fill = Color::FromHex(0xFF3E8E);
    auto texture = UiSprites::RasterizeRoundedRect(64, 40, {12, 4, fill, Color::White()});
    ASSERT_TRUE(texture->LoadPixels());
    // Texels lie row by row, four bytes each: (32, 20) starts at byte (20 * 64 + 32) * 4 = 5248.
    // The 64 must match the width rasterised above.
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &texture->rgba[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(0, 0).a, 0);                                 // outside the rounded corner
    EXPECT_EQ(pixel(32, 1), glm::ivec4(255, 255, 255, 255));     // the outline band
    EXPECT_EQ(pixel(32, 20), glm::ivec4(255, 0x3E, 0x8E, 255));  // the fill
}

// A rounded rectangle's nine-slice centre is said to be one colour: it must be, over every texel the centre
// reads, the ring round it that filtering reaches included, whatever the corners and the outline.
TEST(UiImageTest, ARoundedRectsFlatCentreIsEveryTexelTheCentreReads) {
    const Color pink = Color::FromHex(0xFF3E8E), ink(0.17f, 0.11f, 0.27f, 1.0f);
    const RoundedRectStyle styles[] = {{12, 4, pink, Color::White()},
                                       {56, 10, Color(0.41f, 0.24f, 0.94f, 1.0f), Color::White()},
                                       {3, 9, pink, ink},  // an outline wider than the corners
                                       {0, 0, ink, ink},
                                       {8, 0, Color(1.0f, 1.0f, 1.0f, 0.35f), ink},
                                       {20, 6, Color(0.3f, 0.7f, 0.2f, 0.6f), Color(1.0f, 0.9f, 0.1f, 0.8f)}};
    for (const RoundedRectStyle& style : styles) {
        SCOPED_TRACE(style.radius * 100 + style.outline);
        const SlicedSprite sliced = UiSprites::RoundedRect(style);
        ASSERT_TRUE(sliced.sprite->flatCenter);
        const Color flat = *sliced.sprite->flatCenter;
        // The flat colour is in floats and the texels are bytes, so it is scaled and rounded
        // first: an alpha of 0.35 is 89.25 of 255 and becomes 89.
        const glm::ivec4 expected(std::lround(flat.r * 255.0f), std::lround(flat.g * 255.0f),
                                  std::lround(flat.b * 255.0f), std::lround(flat.a * 255.0f));
        Texture& t = *sliced.sprite->texture;
        ASSERT_TRUE(t.LoadPixels());
        const int border = static_cast<int>(sliced.border.x);
        // The centre runs from border to size - border - 1, and the loop goes one texel further on
        // both sides for the filtering. With a border of 13 it covers 12 to width - 13. The left
        // border is used for the other sides too, so they have to be equal.
        for (int y = border - 1; y <= t.height - border; ++y)
            for (int x = border - 1; x <= t.width - border; ++x) {
                const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4];
                ASSERT_EQ(glm::ivec4(p[0], p[1], p[2], p[3]), expected) << x << "," << y;
            }
    }
}

// Drawn, the flat centre is a plain quad of the image's colour times the centre's, in a batch of its own
// ahead of the textured border cells; a sprite that does not say its centre is flat keeps all nine cells.
TEST(UiImageTest, AFlatCentreIsDrawnPlainAheadOfTheBorders) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    Image& panel = Panel("Panel", canvas.transform(), {540, 960}, {300, 200});
    const SlicedSprite sliced = UiSprites::RoundedRect({12, 4, Color(0.2f, 0.4f, 0.8f, 1.0f), Color::White()});
    panel.SetSlicedSprite(sliced);
    panel.color = Color(1.0f, 0.5f, 1.0f, 0.8f);
    UiSystem::current()->Rebuild();
    const UiDrawList& list = UiSystem::current()->DrawList();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_FALSE(list.batches[0].texture);
    ASSERT_EQ(list.batches[0].vertices.size(), 6u);
    const Color flat = *sliced.sprite->flatCenter;
    // Without a texture the centre's colour has to be multiplied into the vertex colour: a centre
    // green of 0.4 under the image's 0.5 gives 0.2.
    EXPECT_EQ(list.batches[0].vertices[0].color, glm::vec4(flat.r, 0.5f * flat.g, flat.b, 0.8f * flat.a));
    EXPECT_EQ(list.batches[1].texture, sliced.sprite->texture);
    EXPECT_EQ(list.batches[1].vertices.size(), 8u * 6u);

    // Changes a copy, so the sprite that RoundedRect returned keeps its flat centre.
    auto plain = std::make_shared<Sprite>(*sliced.sprite);
    plain->flatCenter.reset();
    // Assigning sprite directly leaves the border as it was set, so the image is still sliced. The
    // centre returns to the textured cells, and one shared texture makes one batch of 54 vertices.
    panel.sprite = plain;
    UiSystem::current()->Rebuild();
    const UiDrawList& again = UiSystem::current()->DrawList();
    ASSERT_EQ(again.batches.size(), 1u);
    EXPECT_EQ(again.batches[0].vertices.size(), 9u * 6u);
}

}  // namespace
}  // namespace Engine
