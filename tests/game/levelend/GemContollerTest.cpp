/*
 * Plays won levels and checks how the gem reward is booked, counted up, multiplied and flown into
 * the counter. The stored balance changes at once while the texts on screen follow over simulated
 * time, so the tests compare the two at chosen moments. Each starts from 1000 gems and ends the
 * level with the points 8, 8 and 9, whose sum is the bonus of 25. The steps build on each other:
 * the level ends, the count-up runs, a multiplier may be applied, and then the gems fly and the
 * screen closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/DataManager.h"
#include "game/levelend/Gem.h"
#include "game/presentation/GameTrace.h"
#include "platform/data/Preferences.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/levelend/LevelEndFixture.h"

namespace {

using Core::Ui::GemContoller;
using LevelEndTesting::LevelEndTest;

// booked is the whole reward added to the balance, not the new balance: 125 turns 1000 into 1125.
struct WinCase {
    bool revenge;
    int booked;
};

class GemRewardTest : public LevelEndTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(GemRewardTest, AWinIsBookedAtOnceThenCountsUpFromTheBaseAndShowsItsBonus) {
    const WinCase c = GetParam();
    StartLevelWithGems(1000);
    // Must be set before EndLevel, which books the reward before it returns.
    Game()->isCurrentlyInRevenge = c.revenge;
    EndLevel(true, {8, 8, 9});

    // Stored before a single frame of animation; the counter still shows the old balance.
    EXPECT_EQ(Record().gemCount, 1000 + c.booked);
    EXPECT_EQ(Gems().lastEarnedGem, c.booked);
    EXPECT_EQ(CounterText(), "1000");
    EXPECT_EQ(Gems().bonusText1->text, "+25 GEMS\n钻石");
    EXPECT_EQ(Gems().bonusText2->text, "+25 GEMS\n钻石");
    EXPECT_EQ(CountText(), "100");

    // Drops haptics from before the count-up, so the ticks counted below belong to it alone.
    Engine::Haptics::ClearRecorded();
    driver.Advance(GemContoller::CountUpDelay + GemContoller::CountUpDuration / 2);
    const int halfway = std::stoi(CountText());
    // The strict bounds ask only that the count is under way, whatever its easing; the bonus label
    // must still be hidden.
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, c.booked);
    EXPECT_EQ(Scale(Gems().bonusParent1), 0.0f);

    // The extra half second lets the labels grow to full scale once the count has ended.
    driver.Advance(GemContoller::CountUpDuration / 2 + 0.5f);
    EXPECT_EQ(CountText(), std::to_string(c.booked));
    // One tick per 4 % of the count.
    int ticks = 0;
    for (const Engine::HapticEvent& e : Engine::Haptics::Recorded())
        ticks += e.kind == Engine::HapticKind::Selection ? 1 : 0;
    // 100 % / 4 % = 25 for both 125 and 225 gems, since a tick marks a share of the count and not
    // a number of gems.
    EXPECT_EQ(ticks, 25);
    EXPECT_FLOAT_EQ(Scale(Gems().bonusParent1), c.revenge ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(Scale(Gems().bonusParent2), c.revenge ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Scale(Gems().revengeParent), c.revenge ? 1.0f : 0.0f);
    // The multiplier is offered for the whole reward.
    EXPECT_EQ(TapTiming().LastEarnGem(), c.booked);
    EXPECT_GT(TapTiming().mainCanvasGroup->alpha, 0.0f);
}

// 125 is the base of 100 plus the 25 points; a revenge win books 100 more, though its label still
// reads +25.
INSTANTIATE_TEST_SUITE_P(NormalAndRevenge, GemRewardTest,
                         ::testing::Values(WinCase{false, 125}, WinCase{true, 225}));

class GemContollerTest : public LevelEndTest {
protected:
    // Maps the element's local origin to canvas space, so elements under different parents can be
    // compared. The element needs a RectTransform, as the lookup is used unchecked.
    static glm::vec2 CanvasPoint(const Engine::Transform& element) {
        return element.gameObject().GetComponent<Engine::RectTransform>()->geometry().ToCanvas(
            glm::vec2(0.0f));
    }
};

TEST_F(GemContollerTest, AMultiplierBooksItsExtraAtOnceAndCountsOnFromTheReward) {
    StartLevelWithGems(1000);
    EndLevel(true, {8, 8, 9});
    RunCountUp();

    Gems().LevelEndMultiplier(3);
    // 125 * 3 = 375, of which 125 is already stored, so only 250 is added: 1125 + 250 = 1375.
    EXPECT_EQ(Record().gemCount, 1375);
    EXPECT_EQ(Gems().lastEarnedGem, 375);
    EXPECT_EQ(CountText(), "125");
    driver.Advance(GemContoller::MultiplierCountDuration / 2);
    const int halfway = std::stoi(CountText());
    EXPECT_GT(halfway, 125);
    EXPECT_LT(halfway, 375);
    EXPECT_FLOAT_EQ(Scale(Gems().bonusParent1), 0.0f);
    driver.Advance(GemContoller::MultiplierCountDuration / 2 + 0.05f);
    EXPECT_EQ(CountText(), "375");
}

TEST_F(GemContollerTest, GemsFlyInEighteenAtATimeAndTheLastLeavesTheScreenOnTheStoredBalance) {
    // Every concept unlocked, so leaving the screen goes straight to the next level.
    Engine::Preferences::SetInt(Core::Managers::DataManager::ConceptProgressKey, 600);
    StartLevelWithGems(1000);
    EndLevel(true, {8, 8, 9});
    RunCountUp();
    Gems().LevelEndMultiplier(3);
    driver.Advance(0.6f);
    // Starts after the win and the multiplier, so the one event checked below was traced during
    // the flight or on leaving the screen.
    Core::Utility::GameTrace::StartCapture();
    Engine::Haptics::ClearRecorded();

    Gems().AnimateGems();
    // The counter is lifted over the level-end screen while the gems land on it.
    EXPECT_TRUE(Gems().counterGroup->ignoreParentGroups);
    // Starts with the text before the first landing and then grows only when the text changes, so
    // repeated frames add nothing.
    std::vector<std::string> shown{CounterText()};
    ASSERT_TRUE(driver.AdvanceUntil(
        [&] {
            if (CounterText() != shown.back()) shown.push_back(CounterText());
            return !Active(LevelEndTesting::Screen);
        },
        3.0f));

    std::vector<std::string> expected;
    // 375 gems over 20 flying ones is 18 each after truncation. The values run from 1000 to 1342
    // after 19 arrivals, and the twentieth makes up the lost 15.
    for (int arrived = 0; arrived < 20; ++arrived) expected.push_back(std::to_string(1000 + 18 * arrived));
    expected.push_back("1375");  // not 1360: the last arrival shows the stored balance
    EXPECT_EQ(shown, expected);
    int impacts = 0;
    for (const Engine::HapticEvent& e : Engine::Haptics::Recorded())
        impacts += e.kind == Engine::HapticKind::LightImpact ? 1 : 0;
    EXPECT_EQ(impacts, 21);  // one per gem, one for leaving the screen

    // Leaving the screen moved on; the pool kept every gem for the next reward.
    EXPECT_TRUE(Active("TransitionCanvas"));
    EXPECT_EQ(Gems().awaiableGems.size(), 20u);
    EXPECT_TRUE(Gems().unawailableGems.empty());
    // Each landed on the counter's gem, wherever it started.
    const glm::vec2 counterGem = CanvasPoint(*Gems().gemAnimEndTR);
    for (const Engine::Ref<Core::Ui::Gem>& gem : Gems().awaiableGems) {
        EXPECT_NEAR(CanvasPoint(gem->transform()).x, counterGem.x, 0.5f);
        EXPECT_NEAR(CanvasPoint(gem->transform()).y, counterGem.y, 0.5f);
    }

    const std::vector<nlohmann::json>& events = Core::Utility::GameTrace::Captured();
    // Stops the test here on a wrong count, since events[0] would be out of range on an empty
    // list.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (nlohmann::json{{"event", "reward"},
                                         {"levelId", 1},
                                         {"bonus", 25},
                                         {"revenge", false},
                                         {"booked", 375},
                                         {"multiplier", 3},
                                         {"gemCount", 1375}}));
    Core::Utility::GameTrace::StopCapture();

    driver.Advance(GemContoller::CounterReturnDelay + 0.1f);
    EXPECT_FALSE(Gems().counterGroup->ignoreParentGroups);
}

}  // namespace
