/*
 * Plays the won level-end screen through a scene driver and checks its multiplier bar, where an
 * arrow sweeps over five slots and the slot nearest to it sets the factor of the gem reward.
 * OpenBar brings a test to the moment the sweep starts, and the small static readers turn the live
 * bar into plain values to compare. One test moves the arrow by hand, and the others let time run,
 * tap buttons and read the outcome from the gem record, the counter and the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/levelend/MultiplierUIElement.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/levelend/LevelEndFixture.h"

namespace {

using Core::Ui::MultiplierUIElement;
using Core::Ui::TapTimingMultiplier;
using LevelEndTesting::LevelEndTest;

class TapTimingMultiplierTest : public LevelEndTest {
protected:
    static float ArrowX() { return TapTiming().arrow->localPosition.x; }
    static float SlotX(int slot) {
        return TapTiming().multiplierUIElements[slot]->transform().localPosition.x;
    }
    // Finds the lit slot by comparing element identity, not factors, because 2X and 3X both appear
    // twice on the bar. The result is -1 while no slot has been lit.
    static int Lit() {
        const auto& slots = TapTiming().multiplierUIElements;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] == TapTiming().lastHighlightedElement) return static_cast<int>(i);
        return -1;
    }
    static std::string ButtonText() { return TapTiming().rewardedVideoButtonText->text; }
    // Opens the won screen and runs to the moment the bar opens.
    void OpenBar() {
        // The player enters with 1000 gems, and the win adds 125, the base amount behind the sums
        // in these tests. The wait gives up after 3 seconds and fails the test.
        StartLevelWithGems(1000);
        EndLevel(true, {8, 8, 9});
        ASSERT_TRUE(
            driver.AdvanceUntil([] { return TapTiming().animateTapTimingRoutine.IsRunning(); }, 3.0f));
    }
};

TEST_F(TapTimingMultiplierTest, TheBarReadsItsFactorsAndTheArrowSweepsFromTheFirstSlotToTheLastAndBack) {
    OpenBar();
    const auto& slots = TapTiming().multiplierUIElements;
    ASSERT_EQ(slots.size(), 5u);
    std::string labels;
    for (const auto& slot : slots) labels += slot->text->text + " ";
    EXPECT_EQ(labels, "2X 3X 4X 3X 2X ");

    // The period covers one crossing, not the round trip: half of it puts the arrow on the middle
    // slot (4 x 125 = 500), a whole one on the last slot, and two bring it back to the first.
    const float period = TapTiming().arrowPeriod;
    EXPECT_FLOAT_EQ(ArrowX(), SlotX(0));
    driver.Advance(period * 0.5f);
    EXPECT_EQ(Lit(), 2);
    EXPECT_EQ(ButtonText(), "500");
    driver.Advance(period * 0.5f);
    // The tolerance of 5 units is there because the arrow need not be exactly on the turning point
    // in the frame that is read.
    EXPECT_NEAR(ArrowX(), SlotX(4), 5.0f);
    EXPECT_EQ(Lit(), 4);
    driver.Advance(period * 0.5f);
    EXPECT_EQ(Lit(), 2);
    driver.Advance(period * 0.5f);
    EXPECT_NEAR(ArrowX(), SlotX(0), 5.0f);
    EXPECT_EQ(Lit(), 0);
}

TEST_F(TapTimingMultiplierTest, TheNearestSlotIsLitTheEarlierOnATieAndThePlusSignGoesWithTheFirstMove) {
    OpenBar();
    TapTimingMultiplier& bar = TapTiming();
    // The sweep has to stop first, or it would move the arrow away from the positions set by hand.
    // After Reset the next highlight counts as the first one again, which is what brings the plus
    // sign.
    bar.StopTapTiming();
    bar.Reset();
    // This point is equally far from slots 0 and 1, so it tests the tie rule from both directions.
    const float midway01 = (SlotX(0) + SlotX(1)) / 2;
    struct Step {
        float arrowX;
        int lit;
        const char* button;
    };
    const Step steps[] = {
        {SlotX(0), 0, "+250"},        // the first highlight carries the sign
        {midway01, 0, "+250"},        // halfway on: the earlier slot keeps it
        {SlotX(1) - 1.0f, 1, "375"},  // the first move drops the sign
        {midway01, 0, "250"},         // halfway back: the earlier slot takes it again
        {SlotX(2) + 30.0f, 2, "500"}, {SlotX(4), 4, "250"},
    };
    for (const Step& step : steps) {
        bar.arrow->localPosition.x = step.arrowX;
        // The argument is the reward before multiplying, so the button shows 125 x 2 = 250, 125 x
        // 3 = 375 or 125 x 4 = 500.
        bar.HighlightNearestSlot(125);
        EXPECT_EQ(Lit(), step.lit) << step.arrowX;
        EXPECT_EQ(ButtonText(), step.button) << step.arrowX;
    }
    // Only the lit slot wears the highlight colour.
    for (size_t i = 0; i < bar.multiplierUIElements.size(); ++i) {
        const MultiplierUIElement& slot = *bar.multiplierUIElements[i];
        // The last step left the arrow on slot 4. The slots lit earlier must have returned to
        // their default colour.
        EXPECT_EQ(slot.text->color, i == 4 ? slot.textHighlightColor : slot.defaultTextColor) << i;
    }
}

TEST_F(TapTimingMultiplierTest, AWatchedVideoMultipliesByTheFrozenSlotAndTwoQuickClaimsAskOnce) {
    OpenBar();
    RunCountUp();
    ASSERT_TRUE(Pressable(LevelEndTesting::ClaimButton));

    // The log is emptied so that the counts below start from zero with the first tap.
    Engine::Log::ClearCaptured();
    ASSERT_TRUE(driver.Tap(LevelEndTesting::ClaimButton));
    // Position and factor are read right after the tap. Comparing the position again after the
    // delay proves that the arrow stood still, so the factor is still the one the player saw.
    const float frozenAt = ArrowX();
    const int frozen = TapTiming().lastHighlightedElement->multiplier;
    driver.AdvanceFrames(3);
    ASSERT_TRUE(driver.Tap(LevelEndTesting::ClaimButton));
    EXPECT_EQ(Engine::Log::Count(LevelEndTesting::AdRequestLine), 0);  // not before the short delay
    // The wait passes the delay by 0.1 s, which leaves room for the second tap, 3 frames later, to
    // have caused a request of its own.
    driver.Advance(TapTimingMultiplier::RewardedDelay + 0.1f);
    EXPECT_EQ(Engine::Log::Count(LevelEndTesting::AdRequestLine), 1);
    EXPECT_FLOAT_EQ(ArrowX(), frozenAt);

    // The facade reports the reward and its loading states through the callbacks.
    TapTiming().TapTimingLoadingIndicatorHandler(true);
    EXPECT_TRUE(Active(std::string(LevelEndTesting::Multiplier) + "/LoadingText"));
    TapTiming().TapTimingLoadingIndicatorHandler(false);
    TapTiming().TapTimingRewardedCompleted(TapTimingMultiplier::RewardedSource::LevelEndMultiplier);
    TapTiming().TapTimingRewardedClosed();
    // The factor applies to the whole reward and is not added on top of it: a frozen 3X gives 1000
    // + 375 = 1375, not 1500.
    EXPECT_EQ(Record().gemCount, 1000 + 125 * frozen);
    driver.Advance(0.4f);
    EXPECT_FLOAT_EQ(TapTiming().containerCG->alpha, 0.0f);
    EXPECT_FALSE(Pressable(LevelEndTesting::DeclineButton));
    ASSERT_TRUE(Pressable(LevelEndTesting::ContinueButton));

    ASSERT_TRUE(driver.Tap(LevelEndTesting::ContinueButton));
    ASSERT_TRUE(driver.AdvanceUntil([this] { return !Active(LevelEndTesting::Screen); }, 3.0f));
    EXPECT_EQ(CounterText(), std::to_string(1000 + 125 * frozen));
}

TEST_F(TapTimingMultiplierTest, DecliningKeepsTheRewardAndCancelsAPendingClaim) {
    OpenBar();
    RunCountUp();
    Engine::Log::ClearCaptured();
    ASSERT_TRUE(driver.Tap(LevelEndTesting::ClaimButton));
    ASSERT_TRUE(driver.Tap(LevelEndTesting::DeclineButton));
    // This waits beyond the claim's delay, so a claim that was still pending would have had time
    // to send its request.
    driver.Advance(TapTimingMultiplier::RewardedDelay + 0.1f);
    // Only the decline's cancel reached the facade; no video was asked for after it.
    EXPECT_EQ(Engine::Log::Count(LevelEndTesting::AdRequestLine), 1);
    EXPECT_FALSE(Pressable(LevelEndTesting::DeclineButton));

    ASSERT_TRUE(driver.AdvanceUntil([this] { return !Active(LevelEndTesting::Screen); }, 3.0f));
    // The plain reward is kept: 1000 + 125, whatever slot the arrow was on.
    EXPECT_EQ(Record().gemCount, 1125);
    EXPECT_EQ(CounterText(), "1125");
}

}  // namespace
