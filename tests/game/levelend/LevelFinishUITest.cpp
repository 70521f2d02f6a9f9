/*
 * Checks what the level-end panel offers after a loss and where it leads after a win. The losing
 * tests cover when a revenge is offered and what watching or declining it does; the winning test
 * covers the choice between the concept unlock screen and an ad. Ads are off, so a request shows
 * up only as a log line: the tests clear the log just before the step they measure, count the
 * lines, and call the reward callbacks themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/DataManager.h"
#include "game/runway/Outfit.h"
#include "game/runway/Personality.h"
#include "platform/core/Log.h"
#include "platform/data/Preferences.h"
#include "sdk/core/TavikRemoteParameters.h"
#include "tests/game/levelend/LevelEndFixture.h"

namespace {

using Core::Ui::LevelFinishUI;
using LevelEndTesting::LevelEndTest;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

class LevelFinishUITest : public LevelEndTest {
protected:
    // Call it before the panel opens. A failed ASSERT here leaves only this helper, and the
    // calling test runs on.
    static void UseRevengeVariant(const char* variant) {
        ASSERT_TRUE(
            TavikRemoteParameters::StoreOverrideForQa(TavikRemoteParameters::RevengeExp, variant).ok());
    }
    // The lost panel has settled: the revenge offer's decline comes last.
    void SettleLostPanel() { driver.Advance(1.4f); }
    // Pressable wants nearly full alpha, so this stays false while the buttons fade in; let the
    // panel settle first.
    bool OffersRevenge() const {
        return Active(LevelEndTesting::RevengeGroup) && !Active(LevelEndTesting::TryAgainButton) &&
               Pressable(LevelEndTesting::RevengeButton) && Pressable(LevelEndTesting::RevengeDeclineButton);
    }
    // Not the plain opposite of OffersRevenge: on a panel that is still fading in, both are false.
    bool OffersOnlyTryAgain() const {
        return !Active(LevelEndTesting::RevengeGroup) && Pressable(LevelEndTesting::TryAgainButton);
    }
};

TEST_F(LevelFinishUITest, RevengeIsOfferedOnlyInItsVariantAfterAFullyAnsweredGiftlessFirstTry) {
    StartLevelWithGems(1000);
    // The level is lost once; each case below then reopens the panel directly instead of playing
    // again.
    EndLevel(false);
    struct Case {
        const char* variant;
        bool inRevenge;
        int unanswered;
        bool gotGift;
        bool offered;
    };
    // The first row meets every condition. Each other row breaks exactly one: an unanswered
    // outfit, a gift, a running revenge, or variant A.
    const Case cases[] = {
        {"B", false, 0, false, true}, {"B", false, 1, false, false}, {"B", false, 0, true, false},
        {"B", true, 0, false, false}, {"A", false, 0, false, false},
    };
    for (const Case& c : cases) {
        // All four inputs are set afresh for each case, so none carries over from the row before.
        UseRevengeVariant(c.variant);
        Game()->isCurrentlyInRevenge = c.inRevenge;
        Runway()->myCharacter->nonSelectedOutfitCount = c.unanswered;
        Runway()->GetMyPersonality()->gotGift = c.gotGift;
        Finish().OpenLevelFinishUI(false, false, 0, ConceptType::PyjamaParty);
        SettleLostPanel();
        const std::string what = std::string(c.variant) + (c.inRevenge ? " revenge" : "") +
                                 (c.unanswered ? " unanswered" : "") + (c.gotGift ? " gift" : "");
        EXPECT_EQ(OffersRevenge(), c.offered) << what;
        EXPECT_EQ(OffersOnlyTryAgain(), !c.offered) << what;
    }
    // Losing books nothing.
    EXPECT_EQ(Record().gemCount, 1000);
    EXPECT_EQ(CounterText(), "1000");
}

TEST_F(LevelFinishUITest, AWatchedRevengeReplaysTheLevelAndLosingItAgainOffersOnlyTryAgain) {
    UseRevengeVariant("B");
    StartLevelWithGems(1000);
    EndLevel(false);
    SettleLostPanel();
    ASSERT_TRUE(OffersRevenge());

    Engine::Log::ClearCaptured();
    ASSERT_TRUE(driver.Tap(LevelEndTesting::RevengeButton));
    EXPECT_EQ(Engine::Log::Count(LevelEndTesting::AdRequestLine), 1);
    // The facade's callbacks, as a watched video delivers them.
    Finish().RevengeIndicatorHandler(true);
    EXPECT_TRUE(Active("Canvas/LevelFinishUI/Screen/Failed/LoadingText"));
    Finish().RevengeIndicatorHandler(false);
    Finish().RevengeRewardedClosed();
    EXPECT_FALSE(Active("TransitionCanvas"));  // closing alone leaves the offer up
    // Completion, not closing, starts the replay, and it hides the buttons so the offer can't be
    // taken twice.
    Finish().RevengeRewardedCompleted(LevelFinishUI::RewardedSource::Revenge);
    EXPECT_FALSE(Finish().buttonContainer->activeSelf());
    RunTransition(true);
    EXPECT_TRUE(Game()->isCurrentlyInRevenge);
    // Still level 1: a revenge repeats the lost level instead of moving on.
    EXPECT_EQ(Levels()->GetLevelId(), 1);

    // The revenge flag is still set during this second loss, which is what rules out another
    // offer.
    EndLevel(false);
    SettleLostPanel();
    EXPECT_TRUE(OffersOnlyTryAgain());
    ASSERT_TRUE(driver.Tap(LevelEndTesting::TryAgainButton));
    RunTransition(false);
    // Leaving through try again ends the revenge, so the flag must be down for the next attempt.
    EXPECT_FALSE(Game()->isCurrentlyInRevenge);
    EXPECT_EQ(Record().gemCount, 1000);
}

TEST_F(LevelFinishUITest, DecliningTheRevengeMovesOnWithoutAReplay) {
    UseRevengeVariant("B");
    StartLevelWithGems(1000);
    EndLevel(false);
    SettleLostPanel();
    Engine::Log::ClearCaptured();
    ASSERT_TRUE(driver.Tap(LevelEndTesting::RevengeDeclineButton));
    EXPECT_EQ(Engine::Log::Count(LevelEndTesting::AdRequestLine), 1);  // the cancel of a pending video
    EXPECT_TRUE(Active("TransitionCanvas"));
    driver.Advance(3.0f);
    EXPECT_FALSE(Game()->isCurrentlyInRevenge);
    EXPECT_TRUE(MainMenu()->interactable);
}

// Runs a won level to the end of its gem flight, declining the multiplier; counts the facade's ad calls
// from the moment the screen is left.
struct WonExit {
    // Both the setup to use and the result to expect: true leaves the concept progress as it is,
    // false moves it past the last unlock.
    bool showConceptUnlock;
};

class WonExitTest : public LevelEndTest, public ::testing::WithParamInterface<WonExit> {};

TEST_P(WonExitTest, TheWonScreenHandsOverToTheConceptUnlockScreenExactlyWhenAskedAndOnlyThenSkipsTheAd) {
    const bool unlock = GetParam().showConceptUnlock;
    // Past the last unlock there is no concept screen to show.
    if (!unlock) Engine::Preferences::SetInt(Core::Managers::DataManager::ConceptProgressKey, 600);
    StartLevelWithGems(1000);
    EndLevel(true);
    EXPECT_EQ(Finish().showConceptUnlockUi, unlock);
    // The decline button can't be pressed until the count-up is over.
    RunCountUp();
    ASSERT_TRUE(driver.Tap(LevelEndTesting::DeclineButton));
    // Cleared after the tap, so lines logged by declining itself are not counted.
    Engine::Log::ClearCaptured();
    ASSERT_TRUE(driver.AdvanceUntil([this] { return !Active(LevelEndTesting::Screen); }, 3.0f));
    // Waits out the delay before counting; an earlier look could find no ad request even where one
    // is due.
    driver.Advance(LevelFinishUI::InterstitialDelay + 0.1f);
    EXPECT_EQ(Engine::Log::Count(LevelEndTesting::AdRequestLine), unlock ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutUnlock, WonExitTest, ::testing::Values(WonExit{true}, WonExit{false}));

}  // namespace
