/*
 * Drives UI buttons and a toggle with simulated pointer input and checks when clicks fire, how the
 * tint follows the state, and what listeners are told. TwoButtons builds a fresh world with two
 * buttons, and Walk feeds a pointer path through that world's driver. Tint checks after a property
 * change step a frame first, while those after a press or release read the tint straight away. The
 * toggle test builds its own background and check mark, then follows the value, the mark and the
 * reported changes together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Engine {
namespace {

using namespace UiTesting;

// OnA and OnB are button centres. With a width of 300, A spans x 150 to 450 and B spans 630 to
// 930; Empty lies below both, whose lower edge is 960 - 100 = 860.
constexpr glm::vec2 OnA{300, 960}, OnB{780, 960}, Empty{540, 300};

// Two buttons side by side; a pointer path is a press, moves, then a release.
struct TwoButtons {
    // Must stay the first member: the canvas and both buttons are initialised from it in
    // declaration order, and it is destroyed after them.
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    CountingButton a{"A", canvas.transform(), OnA, {300, 200}};
    CountingButton b{"B", canvas.transform(), OnB, {300, 200}};

    void Walk(const std::vector<glm::vec2>& path) {
        Press(ui.driver, path.front());
        // Only the points between the first and the last become moves, so {OnA, OnB} goes from
        // press to release without a MoveTo. The path needs at least one point for front() and
        // back().
        for (size_t i = 1; i + 1 < path.size(); ++i) MoveTo(ui.driver, path[i]);
        Release(ui.driver, path.back());
    }
};

TEST(UiButtonTest, ClickFiresOnlyOnReleaseOverTheButtonThatWasPressed) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;
        int aClicks, bClicks;
    };
    // A click depends on where the press and the release land, not on the points between them.
    const Case cases[] = {
        {"press and release on A", {OnA, OnA}, 1, 0},
        {"slide from A to B", {OnA, OnB, OnB}, 0, 0},
        {"release A over B directly", {OnA, OnB}, 0, 0},
        {"leave A and come back", {OnA, Empty, OnA + glm::vec2(20, 0), OnA}, 1, 0},
        {"press empty, release on A", {Empty, OnA}, 0, 0},
        {"release off every button", {OnA, Empty}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoButtons s;
        s.Walk(c.path);
        EXPECT_EQ(*s.a.clicks, c.aClicks);
        EXPECT_EQ(*s.b.clicks, c.bClicks);
    }
}

TEST(UiButtonTest, NothingFiresBeforeTheRelease) {
    TwoButtons s;
    Press(s.ui.driver, OnA);
    // Holding the pointer for several frames must neither fire the click nor drop the pressed
    // state.
    s.ui.driver.AdvanceFrames(3);
    EXPECT_EQ(*s.a.clicks, 0);
    EXPECT_TRUE(s.a.button->isPressed());
    Release(s.ui.driver, OnA);
    EXPECT_EQ(*s.a.clicks, 1);
    EXPECT_FALSE(s.a.button->isPressed());
}

TEST(UiButtonTest, TintFollowsPressAndInteractable) {
    TwoButtons s;
    Button& button = *s.a.button;
    const Graphic& graphic = *s.a.image;
    s.ui.driver.Frame();
    EXPECT_EQ(graphic.stateTint(), button.colors.normalColor);
    Press(s.ui.driver, OnA);
    EXPECT_EQ(graphic.stateTint(), button.colors.pressedColor);
    Release(s.ui.driver, OnA);
    EXPECT_EQ(graphic.stateTint(), button.colors.normalColor);
    button.interactable = false;
    s.ui.driver.Frame();
    EXPECT_EQ(graphic.stateTint(), button.colors.disabledColor);
    button.interactable = true;
    // The groups above count too: their settings, and which groups are above at all.
    CanvasGroup& group = *s.canvas.gameObject().AddComponent<CanvasGroup>();
    // The group arrives above a button that already has its tint, and with its default settings it
    // must change nothing.
    s.ui.driver.Frame();
    EXPECT_EQ(graphic.stateTint(), button.colors.normalColor);
    group.interactable = false;
    s.ui.driver.Frame();
    EXPECT_EQ(graphic.stateTint(), button.colors.disabledColor);
    group.interactable = true;
    s.ui.driver.Frame();
    EXPECT_EQ(graphic.stateTint(), button.colors.normalColor);
    RectTransform& locked = Box("Locked", s.canvas.transform(), OnB, {300, 200});
    locked.gameObject().AddComponent<CanvasGroup>()->interactable = false;
    // A frame passes while A is still outside the locked group, so the disabled tint checked next
    // can only come from the new parent.
    s.ui.driver.Frame();
    s.a.image->transform().SetParent(&locked.transform());
    s.ui.driver.Frame();
    EXPECT_EQ(graphic.stateTint(), button.colors.disabledColor);
    s.a.image->transform().SetParent(&s.canvas.transform());
    s.ui.driver.Frame();
    EXPECT_EQ(graphic.stateTint(), button.colors.normalColor);
    // The user's colour is never touched; the tint multiplies on top at draw time.
    EXPECT_EQ(graphic.color, Color::White());
}

TEST(UiButtonTest, ListenersCanBeRemoved) {
    TwoButtons s;
    int extra = 0;
    const int id = s.a.button->onClick.AddListener([&] { ++extra; });
    Click(s.ui.driver, OnA);
    // Removing by id takes off this one listener. The counting listener stays, so two clicks leave
    // extra at 1 and clicks at 2.
    s.a.button->onClick.RemoveListener(id);
    Click(s.ui.driver, OnA);
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(*s.a.clicks, 2);
    s.a.button->onClick.RemoveAllListeners();
    Click(s.ui.driver, OnA);
    EXPECT_EQ(*s.a.clicks, 2);
}

TEST(UiToggleTest, ClickFlipsValueAndShowsGraphicOnlyWhenOn) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    Image& background = Panel("Toggle", canvas.transform(), OnA, {120, 120});
    // Child positions count from the parent's lower-left corner, so (60, 60) is the middle of the
    // 120 by 120 background and a click at OnA falls on the mark while it shows.
    Image& check = Panel("Check", background.transform(), {60, 60}, {80, 80});
    auto* toggle = background.gameObject().AddComponent<Toggle>();
    toggle->graphic = &check;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ui.driver.Frame();
    ASSERT_TRUE(toggle->isOn());
    EXPECT_TRUE(check.enabled());

    Click(ui.driver, OnA);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check.enabled());
    Click(ui.driver, OnA);  // the hidden check mark no longer takes presses; the background does
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // This switches the value from on to off without an event, so changes keeps its two entries.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);  // no change, no event
    EXPECT_FALSE(check.enabled());
    toggle->interactable = false;
    Click(ui.driver, OnA);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace Engine
