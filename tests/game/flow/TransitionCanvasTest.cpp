/*
 * Drives the level-end cover screen through simulated frames and checks what is visible, loaded or
 * offered at chosen moments. The parameterised test walks one clock forward through four cases
 * that differ in experiment variant, revenge flag and the moment the fade-out starts. Two plain
 * tests check the sliding revenge images and the open-and-close mode, which leaves the level
 * unchanged. Each check depends on the frames run before it, so steps cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/levelend/RareItemUI.h"
#include "game/shop/TabSO.h"
#include "game/levelend/LevelFinishUI.h"
#include "game/runway/Outfit.h"
#include "game/runway/PlatformManager.h"
#include "platform/ui/Image.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Core::Managers::PlatformManager;

struct TimelineCase {
    const char* variant;  // interstitial experiment
    bool takeRevenge;
    float fadeOutStart;  // seconds after Animate
};

float X(const Engine::Ref<Engine::Image>& image) {
    return image->transform().localPosition.x;
}

// Builds the suffix from both varying fields, so {"B", true, 2.4f} becomes VariantBRevenge. gtest
// needs the suffixes to be unique and free of spaces and punctuation.
std::string Name(const ::testing::TestParamInfo<TimelineCase>& info) {
    return std::string("Variant") + info.param.variant + (info.param.takeRevenge ? "Revenge" : "Normal");
}

class TransitionTimelineTest : public FlowTesting::GameSceneTest,
                               public ::testing::WithParamInterface<TimelineCase> {
protected:
    // Frames since Animate, so checks land on exact instants of the timeline.
    void AdvanceTo(float seconds) {
        // Rounds to whole frames at 60 per second: 0.37 s is frame 22 and 0.43 s is frame 26. A
        // target already passed runs nothing, so calls must go in rising order of time.
        const int target = static_cast<int>(std::lround(seconds * 60.0f));
        for (; frames < target; ++frames) driver.Frame();
    }
    float CoverAlpha() const { return Transition()->canvasGroup->alpha; }
    // Loading shows as a different character object on the runway, so `before` has to be recorded
    // ahead of Animate.
    bool Loaded() const { return Runway()->myCharacter.Get() != before.Get(); }

    int frames = 0;
    Engine::Ref<Core::Models::Outfit> before;
};

TEST_P(TransitionTimelineTest, CoversLoadsBehindTheCoverAndUncoversOnTime) {
    const TimelineCase& c = GetParam();
    UseInterstitialVariant(c.variant);
    StartGame();
    Runway()->speed = glm::vec3(0.0f);
    driver.Advance(0.2f);
    ASSERT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
    FinishLevel(false);
    ASSERT_TRUE(Active("Canvas/LevelFinishUI/Screen"));
    // A gift box collected on this level waits for the moment the cover starts to lift.
    auto item = std::make_shared<Core::Models::AccessoryTabElementSO>();
    item->name = "StarTrail";
    PlatformManager::Instance()->lastSO = item;
    before = Runway()->myCharacter;

    Transition()->Animate(c.takeRevenge);
    EXPECT_TRUE(Active("TransitionCanvas"));
    EXPECT_EQ(Active("TransitionCanvas/DefaultLoadingImage"), !c.takeRevenge);
    EXPECT_EQ(Active("TransitionCanvas/DefaultLoadingText"), !c.takeRevenge);
    EXPECT_EQ(Active("TransitionCanvas/RevengeLoadingText"), c.takeRevenge);

    AdvanceTo(0.2f);
    EXPECT_GT(CoverAlpha(), 0.3f);
    EXPECT_LT(CoverAlpha(), 1.0f);
    // Frames 22 and 26 bracket the load: the old character and the finish screen are still there
    // at the first, and both are replaced under a fully opaque cover at the second.
    AdvanceTo(0.37f);
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(Active("Canvas/LevelFinishUI/Screen"));

    AdvanceTo(0.43f);
    EXPECT_TRUE(Loaded());
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    EXPECT_FALSE(Active("Canvas/LevelFinishUI/Screen"));
    EXPECT_EQ(Game()->isCurrentlyInRevenge, c.takeRevenge);

    // The checks sit about two frames either side of the fade-out start; for 2.0 s they land on
    // frames 118 and 122.
    AdvanceTo(c.fadeOutStart - 0.04f);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    EXPECT_TRUE(PlatformManager::Instance()->lastSO);
    EXPECT_FALSE(Canvases()->rareItemUI->IsOpen());

    // The rare item is offered as the fade-out begins, and only once.
    AdvanceTo(c.fadeOutStart + 0.04f);
    EXPECT_LT(CoverAlpha(), 1.0f);
    EXPECT_FALSE(PlatformManager::Instance()->lastSO);
    EXPECT_TRUE(Canvases()->rareItemUI->IsOpen());

    // The canvas turns off about 0.4 s into the fade-out: with a start of 2.0 s it is still active
    // on frame 142 and gone by frame 146.
    AdvanceTo(c.fadeOutStart + 0.36f);
    EXPECT_TRUE(Active("TransitionCanvas"));
    AdvanceTo(c.fadeOutStart + 0.44f);
    EXPECT_FALSE(Active("TransitionCanvas"));

    // The open offer is dismissed first, or IsOpen would still report it after the second
    // transition. With lastSO already emptied, another finished level has nothing to offer.
    Canvases()->rareItemUI->LoseItButtonClicked();
    FinishLevel(true);
    RunTransition(false);
    EXPECT_FALSE(Canvases()->rareItemUI->IsOpen());
}

// The variant changes the timing of a normal transition only, 2.0 s in A against 1.4 s in B;
// revenge starts its fade-out at 2.4 s in both.
INSTANTIATE_TEST_SUITE_P(Transitions, TransitionTimelineTest,
                         ::testing::Values(TimelineCase{"A", false, 2.0f}, TimelineCase{"B", false, 1.4f},
                                           TimelineCase{"A", true, 2.4f}, TimelineCase{"B", true, 2.4f}),
                         Name);

class TransitionCanvasTest : public FlowTesting::GameSceneTest {};

TEST_F(TransitionCanvasTest, RevengeImagesSlideInFromBothSidesWhileFadingIn) {
    StartGame();
    Runway()->speed = glm::vec3(0.0f);
    Core::Ui::TransitionCanvas& cover = *Transition();
    cover.Animate(true);
    const auto& left = cover.revengeImage1;
    const auto& right = cover.revengeImage2;
    EXPECT_FLOAT_EQ(X(left), -400.0f);
    EXPECT_FLOAT_EQ(X(right), 400.0f);
    EXPECT_FLOAT_EQ(left->color.a, 0.0f);

    driver.Advance(0.18f);  // still waiting out the 0.2 s delay
    EXPECT_FLOAT_EQ(X(left), -400.0f);
    EXPECT_FLOAT_EQ(right->color.a, 0.0f);
    driver.Advance(0.4f);
    EXPECT_GT(X(left), -400.0f);
    EXPECT_LT(X(left), -200.0f);
    EXPECT_GT(right->color.a, 0.0f);
    driver.Advance(0.5f);  // 1.08 s: both slides and fades are done
    EXPECT_FLOAT_EQ(X(left), -200.0f);
    EXPECT_FLOAT_EQ(X(right), 200.0f);
    EXPECT_FLOAT_EQ(left->color.a, 1.0f);
    EXPECT_FLOAT_EQ(right->color.a, 1.0f);

    // A later normal transition starts from the reset positions and shows the default cover.
    driver.Advance(2.0f);
    // 3.08 s have passed since the first Animate, more than the roughly 2.8 s a revenge cover
    // takes, so this call does not land on a running transition.
    cover.Animate(false);
    EXPECT_FLOAT_EQ(X(left), -400.0f);
    EXPECT_FLOAT_EQ(right->color.a, 0.0f);
    EXPECT_FALSE(Active("TransitionCanvas/RevengeLoadingText"));
}

TEST_F(TransitionCanvasTest, JustOpenCloseCoversAtOnceAndUncoversAfterItsWait) {
    StartGame();
    Core::Ui::TransitionCanvas& cover = *Transition();
    const int levelBefore = Levels()->GetLevelId();
    cover.JustOpenClose(0.0f, 0.4f);
    driver.Frame();
    EXPECT_FLOAT_EQ(Transition()->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(Active("TransitionCanvas/DefaultLoadingImage"));
    // Together with the single frame above, the checks fall at about 2.17 s (still opaque), 2.42 s
    // (partly clear) and 2.67 s (canvas off).
    driver.Advance(2.15f);
    EXPECT_FLOAT_EQ(Transition()->canvasGroup->alpha, 1.0f);
    driver.Advance(0.25f);
    EXPECT_GT(Transition()->canvasGroup->alpha, 0.0f);
    EXPECT_LT(Transition()->canvasGroup->alpha, 1.0f);
    driver.Advance(0.25f);
    EXPECT_FALSE(Active("TransitionCanvas"));
    EXPECT_EQ(Levels()->GetLevelId(), levelBefore);
}

}  // namespace
