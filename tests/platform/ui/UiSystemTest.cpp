/*
 * Builds small canvases in a UiWorld, rebuilds the UI and inspects the draw list that comes out:
 * positions, order, colours, textures and batching. The list holds batches of vertices, six to a
 * quad, and the helpers flatten these into one colour per quad or a row of corner positions. A
 * change to an element shows up only after another Rebuild or frame, so the tests change
 * something, rebuild and then read the list again. Several checks rely on the vertex order within
 * a quad, which the first test pins down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Engine {
namespace {

using namespace UiTesting;

// One colour per drawn quad, in draw order.
std::vector<glm::vec4> QuadColours(const UiDrawList& list) {
    // Steps over six vertices at a time and takes the colour of the first, which stands for the
    // whole quad.
    std::vector<glm::vec4> out;
    for (const UiBatch& b : list.batches)
        for (size_t i = 0; i < b.vertices.size(); i += 6) out.push_back(b.vertices[i].color);
    return out;
}

// Keeps all six positions of each quad, shared corners included, so the winding order can be
// compared as well.
std::vector<glm::vec2> Corners(const UiBatch& batch) {
    std::vector<glm::vec2> out;
    for (const UiVertex& v : batch.vertices) out.push_back(v.position);
    return out;
}

TEST(UiDrawListTest, QuadsLandInWindowPixelsFromTheTopLeft) {
    struct Case {
        int width, height;
        float left, top, right, bottom;
    };
    // A 200 x 100 unit panel whose lower-left corner is 1750 units up the 1920-unit-high canvas.
    const Case cases[] = {{1080, 1920, 0, 70, 200, 170}, {540, 960, 0, 35, 100, 85}};
    // The canvas counts upwards and the window downwards. The panel spans 1750 to 1850 units, so
    // its top is 1920 - 1850 = 70 and its bottom 170; on the 540 x 960 screen everything halves to
    // 35 and 85.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        UiWorld ui;
        // Declared after ui, so it overrides the 1080 x 1920 screen set there and is undone first,
        // before ui restores the size from before the test.
        ScreenScope screen(c.width, c.height);
        Canvas& canvas = ui.AddCanvas("Canvas");
        Panel("Panel", canvas.transform(), {100, 1800}, {200, 100});
        UiSystem::current()->Rebuild();
        const UiDrawList& list = UiSystem::current()->DrawList();
        ASSERT_EQ(list.batches.size(), 1u);
        EXPECT_EQ(list.batches[0].texture, nullptr);
        // Two triangles that share the diagonal from bottom left to top right. Index 1 is
        // therefore the top-left corner and index 2 the top-right one, as the label tests below
        // assume.
        const std::vector<glm::vec2> bl_tl_tr_tr_br_bl{{c.left, c.bottom},  {c.left, c.top},
                                                       {c.right, c.top},    {c.right, c.top},
                                                       {c.right, c.bottom}, {c.left, c.bottom}};
        EXPECT_EQ(Corners(list.batches[0]), bl_tl_tr_tr_br_bl);
    }
}

TEST(UiDrawListTest, DrawOrderFollowsSortingOrderThenHierarchy) {
    UiWorld ui;
    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1);
    // The front canvas is made first, so an order by creation would draw it beneath the other;
    // only the sorting order puts it last.
    Canvas& front = ui.AddCanvas("Front", 10);
    Canvas& back = ui.AddCanvas("Back", -1);
    Image& parent = Panel("Parent", back.transform(), {500, 500}, {100, 100});
    parent.color = Color::FromVec4(red);
    // A child draws right after its parent and before the parent's next sibling, hence red, green,
    // blue.
    Panel("Child", parent.transform(), {50, 50}, {50, 50}).color = Color::FromVec4(green);
    Panel("Sibling", back.transform(), {500, 500}, {100, 100}).color = Color::FromVec4(blue);
    Panel("OnTop", front.transform(), {500, 500}, {100, 100});
    UiSystem::current()->Rebuild();
    EXPECT_EQ(QuadColours(UiSystem::current()->DrawList()),
              (std::vector<glm::vec4>{red, green, blue, white}));
    // Plain-colour quads in a row share one batch.
    EXPECT_EQ(UiSystem::current()->DrawList().batches.size(), 1u);

    // Moving the parent behind its sibling takes the child along, so red and green both follow
    // blue. The other canvas is not affected.
    parent.transform().SetAsLastSibling();
    UiSystem::current()->Rebuild();
    EXPECT_EQ(QuadColours(UiSystem::current()->DrawList()),
              (std::vector<glm::vec4>{blue, red, green, white}));
}

// Nested groups multiply: the alpha is 0.8 * 0.5 * 0.5 = 0.2. The state tint works on each
// channel, so red becomes 1.0 * 0.5 and green 0.5 * 1.0. Halving is exact in floating point, which
// allows the comparison without a tolerance.
TEST(UiDrawListTest, GroupAlphaAndStateTintMultiplyIntoVertexColours) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    RectTransform& outer = Box("Outer", canvas.transform(), {540, 960}, {400, 400});
    outer.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform& inner = Box("Inner", outer.transform(), {200, 200}, {400, 400});
    inner.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image& image = Panel("Image", inner.transform(), {200, 200}, {100, 100});
    image.color = Color(1.0f, 0.5f, 1.0f, 0.8f);
    image.SetStateTint(Color(0.5f, 1.0f, 1.0f, 1.0f));
    UiSystem::current()->Rebuild();
    EXPECT_EQ(QuadColours(UiSystem::current()->DrawList()),
              (std::vector<glm::vec4>{{0.5f, 0.5f, 1.0f, 0.8f * 0.25f}}));
}

TEST(UiDrawListTest, HiddenElementsDrawNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // canvas and the image and hides the image in its own way.
        void (*hide)(Canvas&, Image&);
    };
    const Case cases[] = {
        {"inactive parent", [](Canvas&, Image& i) { i.transform().parent()->gameObject().SetActive(false); }},
        {"disabled graphic", [](Canvas&, Image& i) { i.SetEnabled(false); }},
        {"transparent group",
         [](Canvas& c, Image&) { c.gameObject().AddComponent<CanvasGroup>()->alpha = 0; }},
        {"disabled canvas", [](Canvas& c, Image&) { c.SetEnabled(false); }},
        {"zero scale", [](Canvas&, Image& i) { i.transform().localScale = glm::vec3(0.0f); }},
        {"empty fill",
         [](Canvas&, Image& i) {
             // A filled image with an amount of 0 has no area left, so it must give no quad at
             // all, not one of zero size.
             i.type = Image::Type::Filled;
             i.SetFillAmount(0);
         }},
    };
    // Every case gets a fresh world, so one way of hiding cannot mask another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld ui;
        Canvas& canvas = ui.AddCanvas("Canvas");
        RectTransform& holder = Box("Holder", canvas.transform(), {540, 960}, {400, 400});
        Image& image = Panel("Image", holder.transform(), {200, 200}, {100, 100});
        UiSystem::current()->Rebuild();
        // The image has to be drawn before it is hidden; otherwise an empty list at the end would
        // prove nothing.
        ASSERT_EQ(QuadColours(UiSystem::current()->DrawList()).size(), 1u);
        c.hide(canvas, image);
        UiSystem::current()->Rebuild();
        EXPECT_TRUE(UiSystem::current()->DrawList().batches.empty());
    }
}

TEST(UiDrawListTest, LabelsDrawTheirTextureOnWholePixels) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    // The centre is off the pixel grid on purpose, so that the label has to be snapped to whole
    // pixels.
    auto* label =
        Box("Label", canvas.transform(), {300.3f, 500.6f}, {400, 100}).gameObject().AddComponent<Text>();
    label->text = "钻石 Diamonds";
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color(1, 1, 0, 1);
    UiSystem::current()->Rebuild();
    const UiDrawList& list = UiSystem::current()->DrawList();
    ASSERT_EQ(list.batches.size(), 1u);
    const UiBatch& batch = list.batches[0];
    ASSERT_NE(batch.texture, nullptr);
    EXPECT_EQ(batch.texture, label->renderedTexture());
    ASSERT_EQ(batch.vertices.size(), 6u);
    const glm::vec2 topLeft = batch.vertices[1].position;
    EXPECT_EQ(topLeft, glm::round(topLeft));
    // The quad is exactly as wide as its texture, one texel to a pixel, so together with the
    // whole-pixel corner the glyphs are not resampled.
    EXPECT_EQ(batch.vertices[2].position - topLeft,
              glm::vec2(static_cast<float>(batch.texture->width), 0.0f));
    EXPECT_EQ(batch.vertices[0].color, glm::vec4(1, 1, 0, 1));
    // Centred in the box: the box centre is (300.3, 1920 - 500.6) in window pixels.
    EXPECT_NEAR(topLeft.x + static_cast<float>(batch.texture->width) / 2, 300.3f, 1.0f);
    // The tolerance of one pixel leaves room for the snapping of the corner.
    EXPECT_NEAR(topLeft.y + static_cast<float>(batch.texture->height) / 2, 1920 - 500.6f, 1.0f);
}

TEST(UiDrawListTest, OutlinedLabelsAreOneQuadReadAsCoverageUnderTheirShadowOrder) {
    struct Case {
        bool shadow;
        size_t quads;
    };
    // The outline adds no quad of its own, since it shares the texture with the glyphs; only the
    // shadow adds a second one.
    for (const Case& c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.shadow);
        UiWorld ui;
        Canvas& canvas = ui.AddCanvas("Canvas");
        auto* group = canvas.gameObject().AddComponent<CanvasGroup>();
        group->alpha = 0.5f;
        auto* label =
            Box("Label", canvas.transform(), {300.3f, 500.6f}, {400, 100}).gameObject().AddComponent<Text>();
        label->text = "Diamonds";
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color(1, 1, 0, 0.8f);
        label->outlineColor = Color(0.2f, 0.1f, 0.3f, 0.8f);
        label->outlineWidth = 2.6f;
        if (c.shadow) {
            label->shadowColor = Color(0, 0, 0, 0.5f);
            label->shadowOffset = {4, 4};
        }
        UiSystem::current()->Rebuild();
        const UiDrawList& list = UiSystem::current()->DrawList();
        ASSERT_EQ(list.batches.size(), 1u);
        const UiBatch& batch = list.batches[0];
        EXPECT_EQ(batch.use, UiTextureUse::TextCoverage);
        ASSERT_EQ(batch.vertices.size(), 6 * c.quads) << "outline and text in one quad";
        // The shadow is drawn first, so the text is the last quad: it starts at vertex 0 without a
        // shadow and at vertex 6 with one.
        const UiVertex* text = &batch.vertices[6 * (c.quads - 1)];
        // The alpha is the text's 0.8 times the group's 0.5.
        EXPECT_EQ(text[0].color, glm::vec4(1, 1, 0, 0.4f));
        // The outline's own opacity is in the texture; the text's alpha and the group's fade it.
        EXPECT_EQ(text[0].outline, glm::vec4(0.2f, 0.1f, 0.3f, 0.4f));
        const int pad = TextOutlinePadding(2.6f);
        const glm::vec2 topLeft = text[1].position;
        EXPECT_EQ(topLeft, glm::round(topLeft)) << "the glyphs stay on whole pixels";
        EXPECT_EQ(text[2].position - topLeft, glm::vec2(static_cast<float>(batch.texture->width), 0.0f));
        EXPECT_NEAR(topLeft.x + static_cast<float>(batch.texture->width) / 2, 300.3f, 1.0f)
            << "the padding grows the quad on both sides";
        // The same text without an outline at the size the label rendered at, so any difference in
        // width comes from the padding alone.
        TextRenderRequest plain;
        plain.text = label->text;
        plain.pixelSize = label->renderedPixelSize();
        EXPECT_EQ(batch.texture->width, MeasureText(plain).x + 2 * pad);
        if (c.shadow) {
            // The shadow fades with the text and the group: 0.5 * 0.8 * 0.5 = 0.2.
            EXPECT_EQ(batch.vertices[0].color, glm::vec4(0, 0, 0, 0.2f));
            EXPECT_EQ(batch.vertices[0].outline.a, 0.0f) << "the shadow is the glyphs alone";
            // Window pixels count downwards, so an offset of (4, 4) puts the shadow to the right
            // of the text and below it.
            EXPECT_EQ(batch.vertices[1].position - topLeft, glm::vec2(4, 4));
        }
    }
}

TEST(UiDrawListTest, ListIsBuiltOncePerFrameWhenAskedHeadless) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    Image& image = Panel("Panel", canvas.transform(), {100, 100}, {10, 10});
    ui.driver.Frame();
    EXPECT_EQ(QuadColours(UiSystem::current()->DrawList()).size(), 1u);
    // Hiding the image after the list was built must not alter what this frame draws; the change
    // appears with the next frame.
    image.gameObject().SetActive(false);
    EXPECT_EQ(QuadColours(UiSystem::current()->DrawList()).size(), 1u);  // same frame: the same list
    ui.driver.Frame();
    EXPECT_TRUE(UiSystem::current()->DrawList().batches.empty());
}

}  // namespace
}  // namespace Engine
