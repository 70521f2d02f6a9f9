#include <gtest/gtest.h>

#include "platform/app/GameDriverUi.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Engine {
namespace {

using namespace UiTesting;

class DragRecorder : public Component, public IDragHandler {
public:
    int begins = 0, drags = 0, ends = 0;
    glm::vec2 travel{0.0f};  // from the press to the release, pixels
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData& e) override {
        ++ends;
        travel = e.position - e.pressPosition;
    }
};

// A shop screen: a Buy button with a label, a Locked button and a Hidden panel, plus a Modal canvas on top.
struct ShopScreen {
    UiWorld ui;
    ScreenScope screen{540, 960};  // half scale, so pixels and canvas units differ
    Canvas& canvas = ui.AddCanvas("Shop");
    CountingButton buy{"Buy", canvas.transform(), {540, 600}, {400, 160}};
    CountingButton locked{"Locked", canvas.transform(), {540, 900}, {400, 160}};
    RectTransform& hidden = Box("Hidden", canvas.transform(), {540, 1200}, {400, 160});
    Canvas& modal = ui.AddCanvas("Modal", 10);

    ShopScreen() {
        InstallUiDriverHooks();
        Box("Label", buy.image->transform(), {200, 80}, {400, 160}).gameObject().AddComponent<Text>()->text =
            "购买";
        locked.button->interactable = false;
        hidden.gameObject().AddComponent<Image>();
        hidden.gameObject().SetActive(false);
    }
};

TEST(UiGameDriverTest, TapReachesTheButtonThroughTheEventSystem) {
    ShopScreen s;
    const TapResult result = s.ui.driver.Tap("Shop/Buy");
    EXPECT_TRUE(result.delivered) << result.blockedBy;
    EXPECT_EQ(*s.buy.clicks, 1);
    // Tapping the label reaches the button it belongs to.
    EXPECT_TRUE(s.ui.driver.Tap("Shop/Buy/Label"));
    EXPECT_EQ(*s.buy.clicks, 2);
}

TEST(UiGameDriverTest, TapSaysWhatStoppedThePress) {
    struct Case {
        const char* name;
        void (*setup)(ShopScreen&);
        const char* path;
        const char* blockedBy;
    };
    const Case cases[] = {
        {"a modal on top takes it",
         [](ShopScreen& s) {
             Panel("Blocker", s.modal.transform(), {540, 960}, {1080, 1920});
         },
         "Shop/Buy", "Modal/Blocker"},
        {"a see-through modal does not",
         [](ShopScreen& s) {
             Panel("Blocker", s.modal.transform(), {540, 960}, {1080, 1920});
             s.modal.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         "Shop/Buy", ""},
        {"button not interactable", [](ShopScreen&) {}, "Shop/Locked", "not interactable"},
        {"group not interactable",
         [](ShopScreen& s) { s.canvas.gameObject().AddComponent<CanvasGroup>()->interactable = false; },
         "Shop/Buy", "not interactable"},
        {"inactive target", [](ShopScreen&) {}, "Shop/Hidden", "inactive"},
        {"missing target", [](ShopScreen&) {}, "Shop/Nope", "not found"},
        {"off-screen target",
         [](ShopScreen& s) {
             s.buy.image->rectTransform().anchoredPosition = {-900, 600};
         },
         "Shop/Buy", "off screen at (-450, 300)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopScreen s;
        c.setup(s);
        // Looking first gives the verdict the tap gives, without pressing anything.
        EXPECT_EQ(ProbePress(s.ui.driver.world(), c.path).problem, c.blockedBy);
        EXPECT_EQ(*s.buy.clicks, 0);
        const TapResult result = s.ui.driver.Tap(c.path);
        EXPECT_EQ(result.delivered, std::string(c.blockedBy).empty());
        EXPECT_EQ(result.blockedBy, c.blockedBy);
        EXPECT_EQ(*s.buy.clicks, result.delivered ? 1 : 0);
        EXPECT_EQ(*s.locked.clicks, 0);
    }
}

TEST(UiGameDriverTest, DragMovesThePointerOverFramesInCanvasUnits) {
    ShopScreen s;
    auto* recorder = s.buy.image->gameObject().AddComponent<DragRecorder>();
    const TapResult result = s.ui.driver.Drag("Shop/Buy", {-100, 0}, {150, 40}, 0.25f);
    EXPECT_TRUE(result.delivered) << result.blockedBy;
    EXPECT_EQ(recorder->begins, 1);
    EXPECT_EQ(recorder->ends, 1);
    EXPECT_GE(recorder->drags, 10);                      // a quarter second of frames, not one jump
    EXPECT_NEAR(recorder->travel.x, 250 * 0.5f, 1e-3f);  // a canvas unit is half a pixel here
    EXPECT_NEAR(recorder->travel.y, 40 * 0.5f, 1e-3f);
    EXPECT_EQ(*s.buy.clicks, 1);  // released over the button it pressed, which also took the drag
}

}  // namespace
}  // namespace Engine
