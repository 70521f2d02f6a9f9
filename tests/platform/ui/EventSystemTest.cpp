/*
 * Checks how a pointer position becomes a UI hit, and how canvas groups, sorting order and draw
 * order decide which object gets the press. Group settings are compared with WalkGroups, a plain
 * recursive walk that serves as the reference for CanvasGroup::Effective. In the same way
 * RaycastTop is compared with the first entry of RaycastAll over a grid of points. Both
 * comparisons are repeated after each change to one living scene, so an answer that no longer fits
 * the scene shows up as a mismatch. Other tests click through the driver and read the event
 * system's record of the last press.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Engine {
namespace {

using namespace UiTesting;

constexpr glm::vec2 Spot{540, 960};

// A full-screen "Back" button under a "Popup" (outer group) > "Inner" (inner group) > "Front" button,
// all covering Spot.
struct StackedButtons {
    // The members build on one another from top to bottom: the canvas needs the world, the popup
    // needs the canvas, and the inner box needs the popup. Their order must therefore stay as it
    // is.
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    CountingButton back{"Back", canvas.transform(), Spot, {1080, 1920}};
    RectTransform& popup = Box("Popup", canvas.transform(), Spot, {600, 600});
    CanvasGroup& outer = *popup.gameObject().AddComponent<CanvasGroup>();
    // Positions count from the parent's lower-left corner. The popup is 600 by 600 and centred on
    // Spot, so (300, 300) is Spot again, here and for the front button.
    RectTransform& innerBox = Box("Inner", popup.transform(), {300, 300}, {600, 600});
    CanvasGroup& inner = *innerBox.gameObject().AddComponent<CanvasGroup>();
    CountingButton front{"Front", innerBox.transform(), {300, 300}, {200, 200}};
};

TEST(UiHitTest, CanvasGroupsDecideWhereAPressGoes) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the setups capture nothing; each gets the
        // scene built for its own case as an argument.
        void (*setup)(StackedButtons&);
        const char* hit;  // topmost raycast target, "" for none
        // True in the cases where something is hit but input is switched off for it, so neither
        // button counts a click.
        bool swallowed;
        int frontClicks, backClicks;
    };
    // Two settings are told apart here. With blocksRaycasts off, the popup's graphics leave the
    // hit test and the press reaches Back. With interactable off, they stay in it and stop the
    // press without reacting.
    const Case cases[] = {
        {"plain groups", [](StackedButtons&) {}, "Front", false, 1, 0},
        {"outer lets presses through", [](StackedButtons& s) { s.outer.blocksRaycasts = false; }, "Back",
         false, 0, 1},
        {"inner lets presses through", [](StackedButtons& s) { s.inner.blocksRaycasts = false; }, "Back",
         false, 0, 1},
        {"outer not interactable swallows", [](StackedButtons& s) { s.outer.interactable = false; }, "Front",
         true, 0, 0},
        {"interactable inner cannot undo outer",
         [](StackedButtons& s) {
             // Input is allowed only if the groups combine to allow it: outer says no, so inner's
             // yes changes nothing unless inner ignores its parents.
             s.outer.interactable = false;
             s.inner.interactable = true;
         },
         "Front", true, 0, 0},
        {"inner ignoring parents restores input",
         [](StackedButtons& s) {
             // Both outer settings would keep the press from Front, but ignoreParentGroups cuts
             // inner off from them, so Front is hit and clicks once.
             s.outer.interactable = false;
             s.outer.blocksRaycasts = false;
             s.inner.ignoreParentGroups = true;
         },
         "Front", false, 1, 0},
        {"alpha zero still receives",
         [](StackedButtons& s) {
             // Being visible and taking input are separate: the group and the image both have
             // alpha 0, and the press still counts.
             s.outer.alpha = 0.0f;
             s.front.image->color.a = 0.0f;
         },
         "Front", false, 1, 0},
        {"disabled group has no effect",
         [](StackedButtons& s) {
             // The setting stays false on the component, but a disabled group must be left out of
             // the sum.
             s.outer.blocksRaycasts = false;
             s.outer.SetEnabled(false);
         },
         "Front", false, 1, 0},
        {"a plain graphic under a non-interactable group swallows",
         [](StackedButtons& s) {
             // Without its button, Front is only an image. It still keeps the press from Back,
             // because the group above it takes no input.
             DestroyImmediate(s.front.button);
             s.outer.interactable = false;
         },
         "Front", true, 0, 0},
        {"non-interactable button swallows", [](StackedButtons& s) { s.front.button->interactable = false; },
         "Front", true, 0, 0},
        {"inactive popup reveals back", [](StackedButtons& s) { s.popup.gameObject().SetActive(false); },
         "Back", false, 0, 1},
        {"graphic not a raycast target", [](StackedButtons& s) { s.front.image->raycastTarget = false; },
         "Back", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StackedButtons s;
        c.setup(s);
        Click(s.ui.driver, Spot);
        const PressRecord& press = EventSystem::current()->lastPress();
        ASSERT_TRUE(press.happened);
        EXPECT_EQ(press.hit.isValid() ? press.hit.gameObject->name : "", c.hit);
        EXPECT_EQ(press.swallowed, c.swallowed);
        // One case has destroyed the front button by now, so the counter must outlive the button
        // component.
        EXPECT_EQ(*s.front.clicks, c.frontClicks);
        EXPECT_EQ(*s.back.clicks, c.backClicks);
    }
}

// What the groups above an object add up to, walked afresh every time.
CanvasGroupState WalkGroups(const GameObject& object) {
    // The recursion climbs to the root first and applies the groups on the way back down, so each
    // group is added to the sum of those above it. The root starts from a default state.
    const Transform* parent = object.transform().parent();
    return CanvasGroup::Apply(parent ? WalkGroups(parent->gameObject()) : CanvasGroupState{}, object);
}

TEST(UiHitTest, EffectiveGroupsFollowEveryChangeAfterBeingAsked) {
    StackedButtons s;
    GameObject& front = s.front.image->gameObject();
    GameObject& popup = s.popup.gameObject();
    RectTransform& elsewhere = Box("Elsewhere", s.canvas.transform(), Spot, {100, 100});
    // Set by the step that adds a group to the button and destroyed by a later one. The steps
    // share one scene and build on each other, so their order matters.
    CanvasGroup* added = nullptr;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"as built", [] {}},
        {"outer fades", [&] { s.outer.alpha = 0.25f; }},
        {"inner stops taking input", [&] { s.inner.interactable = false; }},
        {"inner lets presses through", [&] { s.inner.blocksRaycasts = false; }},
        {"outer switched off", [&] { s.outer.SetEnabled(false); }},
        {"outer back on, inner ignores it",
         [&] { s.outer.SetEnabled(true), s.inner.ignoreParentGroups = true; }},
        {"inner listens again", [&] { s.inner.ignoreParentGroups = false; }},
        {"a group arrives on the button",
         [&] { added = front.AddComponent<CanvasGroup>(), added->alpha = 0.5f; }},
        {"the button moves out of the popup",
         [&] { front.transform().SetParent(&elsewhere.transform(), false); }},
        {"and back in", [&] { front.transform().SetParent(&s.innerBox.transform(), false); }},
        {"its own group goes", [&] { DestroyImmediate(added); }},
        {"the inner group goes", [&] { DestroyImmediate(&s.inner); }},
        {"the popup is hidden", [&] { popup.SetActive(false); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        // All three objects live through every step, even the hidden popup and the inner box that
        // has lost its group, so they can be asked each time.
        for (GameObject* g : {&front, &s.innerBox.gameObject(), &popup}) {
            EXPECT_EQ(CanvasGroup::Effective(*g), WalkGroups(*g)) << what << ": " << g->name;
            // Asked twice with no change between, so that a repeated answer is checked as well as
            // the first one after a change.
            EXPECT_EQ(CanvasGroup::Effective(*g), WalkGroups(*g)) << what << " (asked again): " << g->name;
        }
    }
}

TEST(UiHitTest, RaycastOrderFollowsSortingOrderThenDrawOrder) {
    UiWorld ui;
    Canvas& high = ui.AddCanvas("High", 5);  // created first, still on top
    Canvas& low = ui.AddCanvas("Low", 0);
    Panel("LowFirst", low.transform(), Spot, {100, 100});
    Panel("LowLast", low.transform(), Spot, {100, 100});
    Image& top = Panel("HighOnly", high.transform(), Spot, {100, 100});
    // Spans only 75 to 125 on both axes, so it must be missing from the hits at Spot although its
    // canvas is on top.
    Panel("Elsewhere", high.transform(), {100, 100}, {50, 50});

    auto names = [] {
        std::vector<std::string> out;
        for (const RaycastResult& r : EventSystem::RaycastAll(Spot)) out.push_back(r.gameObject->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"HighOnly", "LowLast", "LowFirst"}));

    // Later siblings are drawn over earlier ones, so moving LowLast to the front of the list puts
    // LowFirst above it. A sorting order of -1 then places High below Low's 0.
    low.transform().Find("LowLast")->SetAsFirstSibling();
    high.sortingOrder = -1;
    EXPECT_EQ(names(), (std::vector<std::string>{"LowFirst", "LowLast", "HighOnly"}));

    top.SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"LowFirst", "LowLast"}));
}

// The topmost hit is found by walking the draw order backwards; the full raycast lists every hit from a
// forward walk, so its first entry is what the top must be, position in the draw order included.
TEST(UiHitTest, TopmostHitIsTheFirstOfAllHits) {
    UiWorld ui;
    Canvas& low = ui.AddCanvas("Low", 0);
    Canvas& high = ui.AddCanvas("High", 3);
    Image& lowOwn = *low.gameObject().AddComponent<Image>();  // the canvas's own graphic, drawn first
    // It takes no presses but comes first in the canvas's draw order. A later step switches it
    // off, so depths are compared both with and without it.
    lowOwn.raycastTarget = false;
    Panel("Back", low.transform(), Spot, {1080, 1920});
    Image& card = Panel("Card", low.transform(), {400, 900}, {600, 800});
    // Card's lower-left corner is (400 - 300, 900 - 400) = (100, 500), so the icon's centre lands
    // at (300, 800) on the canvas.
    Panel("Icon", card.transform(), {200, 300}, {300, 300});
    Image& twin = Panel("Twin", card.transform(), {400, 500}, {300, 300});
    // Both images share one object and one rectangle, so the object alone could not tell which was
    // hit; the checks below compare the graphics.
    Image& twinSecond = *twin.gameObject().AddComponent<Image>();
    RectTransform& shade = Box("Shade", low.transform(), {700, 1200}, {700, 700});
    CanvasGroup& shadeGroup = *shade.gameObject().AddComponent<CanvasGroup>();
    Panel("Shaded", shade.transform(), {350, 350}, {700, 700});
    RectTransform& own = Box("Own", shade.transform(), {200, 200}, {300, 300});
    CanvasGroup& ownGroup = *own.gameObject().AddComponent<CanvasGroup>();
    Panel("OwnRules", own.transform(), {150, 150}, {300, 300});
    Image& hidden = Panel("Hidden", low.transform(), {400, 900}, {200, 200});
    hidden.gameObject().SetActive(false);
    Image& popup = Panel("Popup", high.transform(), {540, 300}, {400, 400});

    // The steps are not undone, so each one is tested on top of all those before it.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"as built", [] {}},
        {"hidden shows", [&] { hidden.gameObject().SetActive(true); }},
        {"card moves on top", [&] { card.transform().SetAsLastSibling(); }},
        {"twin's second image and the canvas's own off",
         [&] {
             twinSecond.SetEnabled(false);
             lowOwn.SetEnabled(false);
         }},
        {"twin's first ignores presses", [&] { twin.raycastTarget = false; }},
        {"shade lets presses through",
         [&] {
             // Shaded now drops out of the hits, while OwnRules, cut off from the shade's group,
             // stays in and must report that it is not interactable.
             shadeGroup.blocksRaycasts = false;
             ownGroup.ignoreParentGroups = true;
             ownGroup.interactable = false;
         }},
        {"card flattened",
         [&] {
             // A height scale of 0 leaves the card and its children without any height, and the
             // two raycasts must still agree there.
             card.transform().localScale = {1, 0, 1};
         }},
        {"popup under the rest", [&] { high.sortingOrder = -1, popup.raycastTarget = true; }},
        {"low canvas off", [&] { low.gameObject().SetActive(false); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        // The grid has 15 columns and 29 rows, 435 points for each step, and reaches past the 1080
        // by 1920 area of Back on every side, so points with no hit are covered too.
        for (float x = -90; x <= 1170; x += 90)
            for (float y = -160; y <= 2080; y += 80) {
                const glm::vec2 at{x, y};
                const std::vector<RaycastResult> all = EventSystem::RaycastAll(at);
                const RaycastResult top = EventSystem::RaycastTop(at);
                const std::string where = what + " at " + std::to_string(x) + "," + std::to_string(y);
                // This has to stop the test on a mismatch, because the lines below read the first
                // entry of a list that must not be empty.
                ASSERT_EQ(top.isValid(), !all.empty()) << where;
                if (all.empty()) continue;
                EXPECT_EQ(top.graphic.Get(), all.front().graphic.Get()) << where;
                EXPECT_EQ(top.depth, all.front().depth) << where;
                EXPECT_EQ(top.sortingOrder, all.front().sortingOrder) << where;
                EXPECT_EQ(top.interactable, all.front().interactable) << where;
                // Without its depth, the same hit.
                const RaycastResult quick = EventSystem::RaycastTop(at, false);
                EXPECT_EQ(quick.graphic.Get(), top.graphic.Get()) << where;
                EXPECT_EQ(quick.interactable, top.interactable) << where;
            }
    }
}

TEST(UiHitTest, PressBubblesToTheNearestHandlerAbove) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    CountingButton button("Button", canvas.transform(), Spot, {400, 200});
    // An icon that takes raycasts and a label that does not, both inside the button.
    Panel("Icon", button.image->transform(), {100, 100}, {80, 80});
    auto* label =
        Box("Label", button.image->transform(), {200, 100}, {400, 200}).gameObject().AddComponent<Text>();
    label->text = "GO";

    // The button's lower-left corner is (540 - 200, 960 - 100) = (340, 860), so the icon's centre
    // is (440, 960), exactly the point clicked here.
    Click(ui.driver, Spot + glm::vec2(-100, 0));  // over the icon
    EXPECT_EQ(EventSystem::current()->lastPress().hit.gameObject->name, "Icon");
    // The hit names the graphic under the pointer, the handler the nearest object above it that
    // takes the click. Over the icon the two differ.
    EXPECT_EQ(EventSystem::current()->lastPress().handler->name, "Button");
    // x 640 is clear of the icon, which ends at 480.
    Click(ui.driver, Spot + glm::vec2(100, 0));  // over the label only
    EXPECT_EQ(EventSystem::current()->lastPress().hit.gameObject->name, "Button");
    EXPECT_EQ(*button.clicks, 2);
}

TEST(UiHitTest, PointerOverUiIsReportedForTheGame) {
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    // Covers y 1680 to 1920, so a pointer at 1800 is over it and one at 600 is not.
    RectTransform& hud = Box("Hud", canvas.transform(), {540, 1800}, {1080, 240});
    Panel("Bar", hud.transform(), {540, 120}, {1080, 240});
    Input::InjectPointerMove({540, 1800});
    // No press is needed: a pointer move followed by one frame brings the answer up to date.
    ui.driver.Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::InjectPointerMove({540, 600});
    ui.driver.Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    // A group that lets presses through is not "over UI" either.
    hud.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Back to the point that counted as over UI before, so only the group can explain the
    // different answer.
    Input::InjectPointerMove({540, 1800});
    ui.driver.Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

}  // namespace
}  // namespace Engine
