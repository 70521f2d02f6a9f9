/*
 * Checks how the screen's safe area becomes the anchors of the interface, first as pure arithmetic
 * and then in the running game. AnchorsFor takes the safe rectangle, the screen size and the
 * banner height in pixels and returns the lower and upper anchors as fractions of the screen. The
 * scene test sets insets before the game starts and measures the resulting rectangles.
 */
#include "game/presentation/SafeAreaHandler.h"

#include <gtest/gtest.h>

#include "platform/app/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/flow/GameSceneFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using OVRA::Utils::SafeAreaHandler;

TEST(SafeAreaAnchorsTest, TheContentStartsAboveTheBannerAndBelowTheNotch) {
    const struct {
        // Holds x, y, width and height, with y counted from the bottom. In the last case the lower
        // edge is 60 + 75 for the banner = 135, the upper edge 60 + 810 = 870, and the right edge
        // 20 + 500 = 520, each divided by the screen size.
        glm::vec4 safe;
        glm::vec2 screen;
        int banner;
        glm::vec2 min, max;
    } cases[] = {
        {{0, 0, 1080, 1920}, {1080, 1920}, 0, {0, 0}, {1, 1}},
        {{0, 0, 1080, 1920}, {1080, 1920}, 150, {0, 150.0f / 1920}, {1, 1}},  // 50 dp at 480 dpi
        {{0, 60, 540, 810}, {540, 960}, 0, {0, 60.0f / 960}, {1, 870.0f / 960}},
        {{20, 60, 500, 810}, {540, 960}, 75, {20.0f / 540, 135.0f / 960}, {520.0f / 540, 870.0f / 960}},
    };
    for (const auto& c : cases) {
        const auto [min, max] = SafeAreaHandler::AnchorsFor(c.safe, c.screen, c.banner);
        EXPECT_NEAR(min.x, c.min.x, 1e-5f);
        EXPECT_NEAR(min.y, c.min.y, 1e-5f);
        EXPECT_NEAR(max.x, c.max.x, 1e-5f);
        EXPECT_NEAR(max.y, c.max.y, 1e-5f);
    }
}

// A notch of 90 px and a home bar of 60 px on the 540 x 960 window: every screen's buttons and counters
// stay between them, while the transition cover still reaches every edge.
class SafeAreaSceneTest : public FlowTesting::GameSceneTest {
protected:
    // As a member it is constructed before SetUp runs, so the scene is built at this size from the
    // start.
    Engine::UiTesting::ScreenScope screen{540, 960};
};

TEST_F(SafeAreaSceneTest, ScreensKeepInsideTheInsetsAndBackdropsReachTheEdges) {
    Engine::Screen::SetSafeAreaInsets(0, 90, 0, 60);
    StartGame();
    driver.Advance(0.5f);
    // A missing element is reported as a failure, and the empty rectangle lets the test go on
    // without following a null pointer.
    auto screenRect = [this](const std::string& path) {
        const auto* rt = driver.Get<Engine::RectTransform>(path);
        EXPECT_NE(rt, nullptr) << path;
        return rt ? rt->screenRect() : Engine::UiRect{};
    };
    for (const char* path : {"Canvas/MainMenu/Logo", "Canvas/MainMenu/GemCounter", "Canvas/MainMenu/TapToStart",
                             "Canvas/MainMenu/ShopButton", "Canvas/ChapterUi"}) {
        // Elements that the scene does not contain are skipped, so the list may name more than one
        // start of the game shows.
        if (!driver.Find(path)) continue;
        const Engine::UiRect r = screenRect(path);
        // With y growing upwards the limits are 960 - 90 = 870 at the top and 60 at the bottom,
        // each with half a pixel of slack for rounding.
        EXPECT_LE(r.yMax(), 960.0f - 90.0f + 0.5f) << path << " reaches into the notch";
        EXPECT_GE(r.yMin(), 60.0f - 0.5f) << path << " reaches into the bottom inset";
    }
    Transition()->Animate(false);
    driver.Advance(0.3f);
    const Engine::UiRect cover = screenRect("TransitionCanvas/Background");
    EXPECT_NEAR(cover.yMin(), 0.0f, 0.5f);
    EXPECT_NEAR(cover.yMax(), 960.0f, 0.5f);
}

}  // namespace
