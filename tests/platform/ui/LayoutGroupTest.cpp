/*
 * Checks where the horizontal, vertical and grid layout groups place and size their children. A
 * test adds a group to a Row's transform, adds children, and calls Placed, which forces a layout
 * pass and returns rects measured from the row's upper-left corner. Those offsets are fixed to the
 * row's first position and size, so the test that resizes the row compares children with each
 * other instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Engine {
namespace {

using namespace UiTesting;

// The sizes are asserted first, because the loop indexes both lists by the length of actual.
void ExpectPlaced(const std::vector<glm::vec4>& actual, const std::vector<glm::vec4>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(actual[i][k], expected[i][k], 0.01f) << "child " << i << " value " << k;
}

// A 1000 x 300 row whose lower-left corner sits at canvas (40, 800).
struct Row {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    // Centred at (540, 950), the row spans x = 40 to 1040 and y = 800 to 1100. Placed has the 40
    // and the 1100 written in, so they must change with this box.
    RectTransform& row = Box("Row", canvas.transform(), {540, 950}, {1000, 300});
    // Keeps the order of the Add calls, inactive and ignored children included, so index i in
    // Placed is the i-th child added.
    std::vector<RectTransform*> children;

    RectTransform& Add(glm::vec2 size) {
        children.push_back(&Box("Item" + std::to_string(children.size()), row.transform(), {0, 0}, size));
        return *children.back();
    }
    // Children's canvas rects relative to the row's upper-left corner, y down: (left, top, width, height).
    std::vector<glm::vec4> Placed() {
        // Rects are read after the layout has run; without this they would show the positions from
        // before the latest change.
        Canvas::ForceUpdateCanvases();
        std::vector<glm::vec4> out;
        for (RectTransform* c : children) {
            const UiRect r = c->canvasRect();
            out.emplace_back(r.xMin() - 40.0f, 1100.0f - r.yMax(), r.width, r.height);
        }
        return out;
    }
};

TEST(UiLayoutTest, HorizontalGroupPlacesChildren) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool control, expand;
        std::vector<glm::vec4> expected;  // left, top, width, height of each child
    };
    // Children 100x50, 200x80 and 50x300; padding 10 left, 30 right, 20 top, 40 bottom; spacing 20. The inner
    // room is 960 x 240, 570 more than the children and gaps need.
    const Case cases[] = {
        {"upper left keeps sizes",
         TextAnchor::UpperLeft,
         false,
         false,
         {{10, 20, 100, 50}, {130, 20, 200, 80}, {350, 20, 50, 300}}},
        {"middle right",
         TextAnchor::MiddleRight,
         false,
         false,
         {{580, 115, 100, 50}, {700, 100, 200, 80}, {920, -10, 50, 300}}},
        // Each slot grows by 570 / 3 and the child is centred in its slot.
        {"force expand spreads uncontrolled children",
         TextAnchor::UpperCenter,
         false,
         true,
         {{105, 20, 100, 50}, {415, 20, 200, 80}, {825, 20, 50, 300}}},
        // Nothing preferred: the 920 left after the gaps is shared equally.
        {"control and expand fill the row",
         TextAnchor::UpperLeft,
         true,
         true,
         {{10, 20, 920 / 3.0f, 240},
          {10 + 20 + 920 / 3.0f, 20, 920 / 3.0f, 240},
          {10 + 40 + 2 * 920 / 3.0f, 20, 920 / 3.0f, 240}}},
    };
    // Middle right, worked through: children and gaps take 100 + 200 + 50 + 2 * 20 = 390, and the
    // inner right edge is at 970, so the first child starts at 580. The inner room's middle is 20
    // + 240 / 2 = 140 down, so the child 300 high starts at -10 and sticks out of the row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row r;
        auto* group = r.row.gameObject().AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom.
        group->padding = {10, 30, 20, 40};
        group->spacing = 20;
        group->childAlignment = c.alignment;
        group->childControlWidth = group->childControlHeight = c.control;
        group->childForceExpandWidth = group->childForceExpandHeight = c.expand;
        r.Add({100, 50});
        r.Add({200, 80});
        r.Add({50, 300});
        // In the force expand case each slot gains 190: the first is 290 wide and its child starts
        // at 10 + 95 = 105. The second slot starts at 10 + 290 + 20 = 320 and its child at 415.
        ExpectPlaced(r.Placed(), c.expected);
    }
}

TEST(UiLayoutTest, ControlledSizesHonourLayoutElementsAndSkipIgnoredOrInactiveChildren) {
    Row r;
    auto* group = r.row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto element = [](RectTransform& rt) { return rt.gameObject().AddComponent<LayoutElement>(); };
    element(r.Add({1, 1}))->preferredWidth = 100;
    auto* wide = element(r.Add({1, 1}));
    wide->preferredWidth = 100;
    wide->flexibleWidth = 1;      // takes all the leftover room
    wide->preferredHeight = 500;  // more than the row has: clamped to it
    RectTransform& hidden = r.Add({70, 70});
    hidden.gameObject().SetActive(false);
    RectTransform& floating = r.Add({70, 70});
    element(floating)->ignoreLayout = true;
    const auto placed = r.Placed();
    // No preferred height was given and expanding is off, so the controlled height comes out as 0.
    EXPECT_EQ(placed[0], glm::vec4(0, 0, 100, 0));
    // The two preferred widths take 200 of 1000, and the flexible child gets the other 800 on top
    // of its own 100.
    EXPECT_EQ(placed[1], glm::vec4(100, 0, 900, 300));
    // Index 3, as the hidden child still holds index 2. Box centred this one on the row's
    // lower-left corner: left is -35 and top is 300 - 35 = 265.
    EXPECT_EQ(placed[3], glm::vec4(-35, 265, 70, 70));  // untouched, still where Box put it
}

TEST(UiLayoutTest, VerticalGroupStacksDownwards) {
    Row r;
    auto* group = r.row.gameObject().AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->spacing = 10;
    group->padding.top = 5;
    group->childAlignment = TextAnchor::UpperCenter;
    r.Add({100, 50});
    r.Add({300, 60});
    // Children are centred across the row one by one: (1000 - 100) / 2 = 450 and (1000 - 300) / 2
    // = 350. The second starts at 5 + 50 + 10 = 65.
    EXPECT_EQ(r.Placed(), (std::vector<glm::vec4>{{450, 5, 100, 50}, {350, 65, 300, 60}}));
}

TEST(UiLayoutTest, GridFillsFixedColumnsRowByRow) {
    Row r;
    auto* grid = r.row.gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 40};
    grid->spacing = {10, 20};
    grid->padding = {5, 0, 7, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    for (int i = 0; i < 7; ++i) r.Add({1, 1});
    const auto placed = r.Placed();
    const int expected[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}};
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        // One step is a cell plus its spacing, 110 across and 60 down. The children were added as
        // 1 x 1, so the 100 x 40 comes from cellSize.
        EXPECT_EQ(placed[i], glm::vec4(5 + 110 * expected[i][0], 7 + 60 * expected[i][1], 100, 40));
    }

    // A centred grid centres the block of cells in use.
    grid->childAlignment = TextAnchor::MiddleCenter;
    grid->padding = {};
    // Seven children in three columns use three rows, so the block is 3 * 100 + 2 * 10 = 320 wide
    // and 3 * 40 + 2 * 20 = 160 high.
    EXPECT_EQ(r.Placed()[0], glm::vec4((1000 - 320) / 2, (300 - 160) / 2, 100, 40));
}

TEST(UiLayoutTest, DisabledGroupLeavesChildrenWhereTheyAre) {
    Row r;
    auto* group = r.row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    r.Add({100, 50});
    r.Add({100, 50});
    const auto laidOut = r.Placed();
    ASSERT_EQ(laidOut[1], glm::vec4(100, 0, 100, 50));

    group->SetEnabled(false);
    group->spacing = 50;
    r.row.sizeDelta = {600, 200};  // the row moves; children follow their anchors, not the group
    r.ui.driver.Frame();
    // The row has a new size, so Placed's fixed offsets no longer fit; the distance between the
    // children does not depend on them.
    const UiRect first = r.children[0]->canvasRect(), second = r.children[1]->canvasRect();
    EXPECT_EQ(second.xMin() - first.xMin(), 100.0f);
    EXPECT_EQ(first.size(), glm::vec2(100, 50));

    // Enabling the group again applies the spacing set while it was off: 100 + 50 = 150.
    group->SetEnabled(true);
    r.ui.driver.Frame();
    EXPECT_EQ(r.children[1]->canvasRect().xMin() - r.children[0]->canvasRect().xMin(), 150.0f);
}

}  // namespace
}  // namespace Engine
