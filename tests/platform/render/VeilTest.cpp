/*
 * Checks the path that takes a dimming quad out of the interface and gives its colour to the
 * backend as a veil. FullWindowVeil decides whether the draw list begins with such a quad, and the
 * frame offers the colour through SetVeil. The answer decides whether DrawUi receives the list
 * without the quad or whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/app/GameDriver.h"
#include "platform/app/Screen.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiDrawList.h"

namespace Engine {
namespace {

constexpr float W = 540.0f, H = 960.0f;
const glm::vec4 Dim{0.1f, 0.1f, 0.2f, 0.6f};

UiVertex At(float x, float y, glm::vec4 color = Dim) {
    return UiVertex{{x, y}, {0.0f, 0.0f}, color};
}

// Makes a single batch, in which every three vertices form a triangle; a null texture means plain
// colour.
UiDrawList ListOf(std::vector<UiVertex> vertices, TexturePtr texture = nullptr) {
    UiDrawList list;
    list.batches.push_back(UiBatch{std::move(texture), std::move(vertices)});
    return list;
}

// Only a plain quad that covers every pixel of the window may become the veil; anything less, or more than
// a colour, has to be blended as drawn.
TEST(VeilTest, OnlyAPlainQuadOverTheWholeWindowBecomesTheVeil) {
    // The corners go round the window: (0, 0), (540, 0), (540, 960), (0, 960). Two of their
    // triangles fill it only when they share a diagonal, a-c or b-d, and lie on opposite sides of
    // it.
    const UiVertex a = At(0, 0), b = At(W, 0), c = At(W, H), d = At(0, H);
    struct Case {
        const char* name;
        UiDrawList list;
        bool veil;
    };
    // The near misses each leave a gap or need more than one colour. A right edge at 539 leaves a
    // column open, a b c twice covers one half, and a b c with a b d leaves bare the wedge between
    // the edge c-d and the centre.
    const Case cases[] = {
        {"two triangles over the window", ListOf({a, b, c, a, c, d}), true},
        {"the other diagonal, the other winding", ListOf({b, a, d, b, d, c}), true},
        {"reaching past the edges", ListOf({At(-5, -5), At(W + 5, -5), At(W + 5, H + 5), At(-5, -5),
                                             At(W + 5, H + 5), At(-5, H + 5)}),
         true},
        {"followed by more plain triangles", ListOf({a, b, c, a, c, d, At(5, 5), At(9, 5), At(9, 9)}), true},
        {"one pixel short of the right edge", ListOf({a, At(W - 1, 0), At(W - 1, H), a, At(W - 1, H), d}), false},
        {"the same half twice", ListOf({a, b, c, a, b, c}), false},
        {"halves across both diagonals", ListOf({a, b, c, a, b, d}), false},
        {"a colour per corner", ListOf({a, b, At(W, H, glm::vec4(1.0f)), a, At(W, H, glm::vec4(1.0f)), d}), false},
        {"a picture", ListOf({a, b, c, a, c, d}, std::make_shared<Texture>(2, 2)), false},
        {"one triangle", ListOf({a, b, c}), false},
        {"nothing", UiDrawList{}, false},
    };
    for (const Case& k : cases) {
        const std::optional<Color> veil = FullWindowVeil(k.list, W, H);
        EXPECT_EQ(veil.has_value(), k.veil) << k.name;
        if (veil) {
            EXPECT_EQ(glm::vec4(veil->r, veil->g, veil->b, veil->a), Dim) << k.name;
        }
    }
}

// A backend that takes the veil and records what it is handed.
class VeilRecorder : public NullRenderBackend {
public:
    bool draws() const override { return true; }
    bool SetVeil(const Color& veil) override {
        // Recorded before answering, so an offer that is refused counts too.
        veils.push_back(veil);
        return takesVeil;
    }
    void DrawUi(const UiDrawList& list, int, int) override {
        uiVertices.clear();
        for (const UiBatch& b : list.batches) uiVertices.insert(uiVertices.end(), b.vertices.begin(), b.vertices.end());
    }
    bool takesVeil = true;
    std::vector<Color> veils;
    std::vector<UiVertex> uiVertices;
};

// The frame hands the dim to a backend that can veil the scene and draws the rest of the interface as
// before; a backend that cannot gets the interface whole.
TEST(VeilTest, TheFrameVeilsTheSceneInsteadOfBlendingTheDim) {
    // The screen gets the size the quad was built for, so the quad covers it exactly.
    Screen::SetSize(static_cast<int>(W), static_cast<int>(H));
    const UiVertex a = At(0, 0), b = At(W, 0), c = At(W, H), d = At(0, H);
    const UiVertex panel[3] = {At(10, 10, glm::vec4(1.0f)), At(90, 10, glm::vec4(1.0f)), At(90, 90, glm::vec4(1.0f))};
    UiDrawList ui = ListOf({a, b, c, a, c, d, panel[0], panel[1], panel[2]});
    for (bool takes : {true, false}) {
        GameDriver driver;
        auto recorder = std::make_unique<VeilRecorder>();
        recorder->takesVeil = takes;
        // The pointer is empty once moved from, but the recorder itself stays where it is, so this
        // reference still reaches it.
        VeilRecorder& seen = *recorder;
        RenderSystem& render = InstallRenderSystem(driver.world(), std::move(recorder), [&ui] { return &ui; });
        render.DrawFrame();
        ASSERT_EQ(seen.veils.size(), 1u) << takes;
        EXPECT_FLOAT_EQ(seen.veils[0].a, Dim.a);
        // Six dim vertices and three panel vertices make nine. A taken veil leaves three with the
        // panel at index 0; a refused one leaves nine with the panel at index 6.
        ASSERT_EQ(seen.uiVertices.size(), takes ? 3u : 9u);
        EXPECT_EQ(seen.uiVertices[takes ? 0 : 6].position, panel[0].position) << takes;
        // Both passes share this list, so cutting the quad out in place would leave the second
        // pass with no dim to offer.
        EXPECT_EQ(ui.batches[0].vertices.size(), 9u) << "the interface's own list stays whole";
    }
}

}  // namespace
}  // namespace Engine
