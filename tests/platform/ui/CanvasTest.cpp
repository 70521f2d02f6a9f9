#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/SafeArea.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Engine {
namespace {

using namespace UiTesting;

TEST(CanvasTest, ScaleFactorMatchesTheReferenceResolution) {
    struct Case {
        int width, height;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
        {540, 960, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.5f},
        {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
         std::sqrt(1.25f)},  // tall phone: geometric mean
        {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.25f},
        {1080, 2400, ScreenMatchMode::Expand, 0.5f, 1.0f},  // the whole reference stays visible
        {2160, 1920, ScreenMatchMode::Expand, 0.5f, 1.0f},
        {2160, 1920, ScreenMatchMode::Shrink, 0.5f, 2.0f},
    };
    // One canvas through every case: the factor it remembers follows the screen and its settings.
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode));
        ScreenScope screen(c.width, c.height);
        canvas.screenMatchMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas.size().x * canvas.scaleFactor(), static_cast<float>(c.width), 1e-3f);
        EXPECT_NEAR(canvas.ScreenToCanvas({100, 50}).x, 100 / c.scale, 1e-3f);
    }
}

TEST(CanvasTest, RectTransformFollowsAnchorsPivotAndParentScale) {
    UiWorld ui;
    ScreenScope screen(540, 960);  // half the reference: a canvas unit is half a pixel
    Canvas& canvas = ui.AddCanvas("Canvas");
    RectTransform& bar = RectTransform::Create("TopBar", &canvas.transform());
    bar.SetAnchors({0, 1}, {1, 1});  // stretched along the top edge
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {-40, 200};  // 20 units in from each side
    bar.anchoredPosition = {0, -10};
    EXPECT_EQ(bar.rect(), (UiRect{-520, -200, 1040, 200}));
    EXPECT_EQ(bar.canvasRect(), (UiRect{20, 1710, 1040, 200}));
    EXPECT_EQ(bar.screenRect(), (UiRect{10, 855, 520, 100}));

    RectTransform& icon = RectTransform::Create("Icon", &bar.transform());
    icon.anchorMin = icon.anchorMax = {1, 0.5f};  // right edge, centred
    icon.pivot = {1, 0.5f};
    icon.sizeDelta = {100, 100};
    EXPECT_EQ(icon.GetWorldCorners(),
              (std::array<glm::vec2, 4>{{{960, 1760}, {960, 1860}, {1060, 1860}, {1060, 1760}}}));

    // Scaling the parent scales the child around the parent's pivot (top centre of the bar).
    bar.transform().localScale = {0.5f, 0.5f, 1};
    EXPECT_EQ(icon.canvasRect(), (UiRect{750, 1835, 50, 50}));
    // localPosition nudges add to anchoredPosition; z is ignored.
    icon.transform().localPosition = {-20, 0, 99};
    EXPECT_EQ(icon.canvasRect(), (UiRect{740, 1835, 50, 50}));

    icon.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_EQ(icon.rect().width, 300.0f);
    bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_EQ(bar.sizeDelta.x, 500.0f - 1080.0f);
}

// Rects are placed down the whole chain of parents: a nested canvas like any element, and trees deeper than
// the usual handful of levels.
TEST(CanvasTest, NestedCanvasesAndDeepChainsPlaceLikeElements) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    canvas.contentAnchorMin = {0, 0.1f};  // only the root canvas's content area counts
    RectTransform& panel = Box("Panel", canvas.transform(), {540, 960}, {400, 400});
    panel.gameObject().AddComponent<Canvas>();
    RectTransform& inner = Box("Inner", panel.transform(), {10, 20}, {40, 40});
    EXPECT_EQ(panel.canvasRect(), (UiRect{340, 952, 400, 400}));
    EXPECT_EQ(inner.canvasRect(), (UiRect{330, 952, 40, 40}));

    // Each level sits with its centre 1 right and 2 up from its parent's lower-left corner.
    Transform* parent = &canvas.transform();
    RectTransform* deepest = nullptr;
    for (int depth = 1; depth <= 40; ++depth) {
        deepest = &Box("Level" + std::to_string(depth), *parent, {1, 2}, {10, 10});
        parent = &deepest->transform();
    }
    EXPECT_EQ(deepest->canvasRect(), (UiRect{-160, 192 - 120, 10, 10}));
}

TEST(CanvasTest, SafeAreaFitsTheInsetScreenInCanvasUnits) {
    UiWorld ui;
    ScreenScope screen(540, 960);
    Screen::SetSafeAreaInsets(12, 44, 8, 34);  // left, top, right, bottom pixels
    Canvas& canvas = ui.AddCanvas("Canvas");
    EXPECT_EQ(canvas.SafeAreaRect(), (UiRect{24, 68, 1040, 1764}));

    // Under an offset, scaled parent the safe rect still lands on the same screen pixels.
    RectTransform& holder = RectTransform::Create("Holder", &canvas.transform());
    holder.sizeDelta = {800, 1000};
    holder.anchoredPosition = {50, -30};
    holder.transform().localScale = {1.5f, 2.0f, 1};
    RectTransform& safe = RectTransform::Create("Safe", &holder.transform());
    safe.gameObject().AddComponent<SafeArea>();
    RectTransform& content = RectTransform::Create("Content", &safe.transform());
    content.Stretch();
    Canvas::ForceUpdateCanvases();
    const UiRect pixels = content.screenRect();
    EXPECT_NEAR(pixels.x, 12, 1e-3f);
    EXPECT_NEAR(pixels.y, 34, 1e-3f);
    EXPECT_NEAR(pixels.width, 540 - 12 - 8, 1e-3f);
    EXPECT_NEAR(pixels.height, 960 - 44 - 34, 1e-3f);
}

TEST(CanvasTest, RootCanvasesAreTheLiveOutermostOnesBySortingOrderThenCreation) {
    UiWorld ui;
    Canvas& back = ui.AddCanvas("Back", 0);
    Canvas& front = ui.AddCanvas("Front", 5);
    Canvas& middle = ui.AddCanvas("Middle", 0);
    Canvas& nested = *RectTransform::Create("Nested", &back.transform()).gameObject().AddComponent<Canvas>();
    nested.sortingOrder = -1;
    using List = std::vector<Canvas*>;
    EXPECT_EQ(Canvas::RootCanvases(), (List{&back, &middle, &front}));
    back.SetEnabled(false);  // re-enabling keeps its place among equals
    EXPECT_EQ(Canvas::RootCanvases(), (List{&middle, &front}));
    back.SetEnabled(true);
    EXPECT_EQ(Canvas::RootCanvases(), (List{&back, &middle, &front}));
    middle.gameObject().SetActive(false);
    Destroy(&front.gameObject());
    ui.driver.Frame();
    EXPECT_EQ(Canvas::RootCanvases(), (List{&back}));
    // Moved out of its parent canvas, the nested one becomes a root of its own.
    nested.transform().SetParent(nullptr, false);
    EXPECT_EQ(Canvas::RootCanvases(), (List{&nested, &back}));
}

TEST(CanvasTest, LayoutsRunOnlyInLiveBranchesUnderARootCanvas) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    RectTransform& outer = Box("Outer", canvas.transform(), {540, 960}, {800, 800});
    RectTransform& deep = Box("Deep", Box("Mid", outer.transform(), {400, 400}, {600, 600}).transform(),
                              {300, 300}, {500, 100});
    deep.gameObject().AddComponent<HorizontalLayoutGroup>();
    RectTransform& item = Box("Item", deep.transform(), {0, 0}, {50, 50});
    GameObject* loose = GameObject::Create("Loose");  // under no canvas
    RectTransform& looseRow = RectTransform::Create("Row", &loose->transform());
    looseRow.gameObject().AddComponent<HorizontalLayoutGroup>();
    RectTransform& looseItem = Box("Item", looseRow.transform(), {7, 7}, {50, 50});

    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(item.anchorMin, glm::vec2(0.0f, 1.0f));  // placed from the row's upper-left
    EXPECT_EQ(looseItem.anchoredPosition, glm::vec2(7.0f));

    item.anchorMin = item.anchorMax = glm::vec2(0.0f);
    outer.gameObject().SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(item.anchorMin, glm::vec2(0.0f));
    outer.gameObject().SetActive(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(item.anchorMin, glm::vec2(0.0f, 1.0f));
}

// A layout controller that only notes when it runs.
class RecordingLayout : public Component, public ILayoutController {
public:
    std::vector<std::string>* runs = nullptr;
    void ApplyLayout() override { runs->push_back(gameObject().name); }
};

TEST(CanvasTest, LayoutPassesFollowSwitchesOrderAndCanvasesBetweenCalls) {
    UiWorld ui;
    Canvas& first = ui.AddCanvas("First", 0);
    Canvas& second = ui.AddCanvas("Second", 1);
    std::vector<std::string> runs;
    auto add = [&](const char* name, Canvas& canvas) -> RecordingLayout& {
        auto* layout =
            RectTransform::Create(name, &canvas.transform()).gameObject().AddComponent<RecordingLayout>();
        layout->runs = &runs;
        return *layout;
    };
    RecordingLayout& a = add("A", first);
    add("B", first);
    RecordingLayout& late = add("Late", first);
    late.SetEnabled(false);
    add("C", second);
    using List = std::vector<std::string>;
    auto pass = [&] {
        runs.clear();
        Canvas::ForceUpdateCanvases();
        return runs;
    };

    EXPECT_EQ(pass(), (List{"A", "B", "C"}));
    EXPECT_EQ(pass(), (List{"A", "B", "C"}));
    late.SetEnabled(true);  // off when the last pass went through its branch
    EXPECT_EQ(pass(), (List{"A", "B", "Late", "C"}));
    a.transform().SetAsLastSibling();
    EXPECT_EQ(pass(), (List{"B", "Late", "A", "C"}));
    second.sortingOrder = -1;
    EXPECT_EQ(pass(), (List{"C", "B", "Late", "A"}));
    first.SetEnabled(false);
    EXPECT_EQ(pass(), (List{"C"}));
    first.SetEnabled(true);
    a.SetEnabled(false);
    EXPECT_EQ(pass(), (List{"C", "B", "Late"}));
}

}  // namespace
}  // namespace Engine
