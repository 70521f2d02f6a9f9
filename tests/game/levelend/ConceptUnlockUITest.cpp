/*
 * Checks the screen that follows a won level and shows progress towards the next concept. WinFrom
 * stores a progress, wins a level and moves on from the won screen; the win adds 25, the picture
 * fills, and the screen ends with either the next button or a video offer. Progress is one running
 * total over all concepts: the hundreds count finished concepts and the remainder is the
 * percentage shown. The tests observe the result through the interface, stored data, and the
 * recorded sounds, haptics, log lines and trace events. Rewarded video outcomes are delivered by
 * calling the screen's callbacks directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/DataManager.h"
#include "game/levelend/ConceptUnlockUI.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTrace.h"
#include "platform/app/GameDriverUi.h"
#include "platform/data/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdk/core/RewardedSource.h"
#include "tests/game/levelend/LevelEndFixture.h"

namespace {

using Core::Managers::DataManager;
using Core::Ui::ConceptUnlockUI;
using Engine::Preferences;

constexpr const char* Layout = "Canvas/ConceptUnlockUi/LayoutA";
constexpr const char* NextButton = "Canvas/ConceptUnlockUi/LayoutA/NextButton";
// Both offer buttons sit under this container, so its active state stands for the pair. The
// loading text lies outside it.
constexpr const char* Offer = "Canvas/ConceptUnlockUi/LayoutA/RewardedButtonGroup/ButtonContainer";
constexpr const char* UnlockButton =
    "Canvas/ConceptUnlockUi/LayoutA/RewardedButtonGroup/ButtonContainer/UnlockButton";
constexpr const char* DeclineButton =
    "Canvas/ConceptUnlockUi/LayoutA/RewardedButtonGroup/ButtonContainer/NoThanksButton";
constexpr const char* LoadingText = "Canvas/ConceptUnlockUi/LayoutA/LoadingText";

// A won level from a stored concept progress, handed from the won screen to the unlock screen.
class ConceptUnlockUITest : public LevelEndTesting::LevelEndTest {
protected:
    // Ends the trace capture that WinFrom starts, before the base fixture is torn down.
    void TearDown() override {
        Core::Utility::GameTrace::StopCapture();
        LevelEndTest::TearDown();
    }
    // The progress must be stored before the win, which adds to it. The recorders are cleared
    // after the level ends, so later counts cover only what follows, and the capture starts before
    // the click because that click emits the progress event.
    void WinFrom(int progress) {
        Preferences::SetInt(DataManager::ConceptProgressKey, progress);
        StartLevelWithGems(0);
        EndLevel(true);
        Engine::Audio::ClearRecorded();
        Engine::Haptics::ClearRecorded();
        Engine::Log::ClearCaptured();
        Core::Utility::GameTrace::StartCapture();
        Finish().NextButtonClicked();
    }
    static ConceptUnlockUI& Screen() { return *Canvases()->conceptUnlockUi; }
    static std::string Label() { return Screen().percentageText->text; }
    static float Fill() { return Screen().conceptFilledImage->fillAmount(); }
    static bool UnlockedShown() { return Screen().conceptUnlockedImage->gameObject().activeInHierarchy(); }
    static int HapticsOf(Engine::HapticKind kind) {
        int count = 0;
        for (const Engine::HapticEvent& e : Engine::Haptics::Recorded()) count += e.kind == kind ? 1 : 0;
        return count;
    }
    // Counts only Play calls for the clip, so other audio calls on it do not add to the result.
    static int Plays(std::string_view clip) {
        int count = 0;
        for (const Engine::AudioEvent& e : Engine::Audio::Recorded())
            count += e.call == Engine::AudioCall::Play && e.clip == clip ? 1 : 0;
        return count;
    }
    // Shown, taking input and not scaled away: a press would land on it.
    bool Tappable(const std::string& path) {
        return Pressable(path) && Engine::ProbePress(driver.world(), path).problem.empty();
    }
    bool OffersVideo() { return Tappable(UnlockButton) && Tappable(DeclineButton); }
};

// One starting progress and what the win must lead to. For example, 325 is three finished concepts
// and 25 %; the win makes it 350, so the fill ends at 0.5.
struct Branch {
    int progress;  // before the win
    ConceptType conceptType;
    float finalFill;
    bool unlocks;
    bool offersVideo;
};

class ConceptUnlockBranchTest : public ConceptUnlockUITest, public ::testing::WithParamInterface<Branch> {};

TEST_P(ConceptUnlockBranchTest, TheWinFillsAQuarterAndEndsInTheNextButtonOrTheVideoOffer) {
    const Branch b = GetParam();
    WinFrom(b.progress);
    EXPECT_TRUE(Active(Layout));
    const std::string previous = std::to_string(b.progress % 100) + " %";
    EXPECT_EQ(Label(), previous);
    EXPECT_FLOAT_EQ(Fill(), static_cast<float>(b.progress % 100) / 100.0f);
    EXPECT_EQ(Screen().conceptEmptyImage->sprite, Screen().GetEmptySpriteForConcept(b.conceptType));
    EXPECT_EQ(Screen().conceptFilledImage->sprite, Screen().GetFilledSpriteForConcept(b.conceptType));
    EXPECT_FALSE(UnlockedShown());

    const auto& trace = Core::Utility::GameTrace::Captured();
    ASSERT_EQ(trace.size(), 1u);
    // The event mixes two scales: previousProgress is the percentage within the concept, progress
    // the running total. From 325 they are 25 and 350.
    EXPECT_EQ(trace[0], (nlohmann::json{{"event", "concept_progress"},
                                        {"previousProgress", b.progress % 100},
                                        {"concept", ToString(b.conceptType)},
                                        {"progress", b.progress + 25}}));

    // Half way through the fill the label counts between the two values, one haptic tick per percent.
    driver.Advance(1.3f);
    // std::stoi stops at the space, so a label such as "38 %" reads as 38.
    const int counted = std::stoi(Label());
    EXPECT_GT(counted, b.progress % 100);
    EXPECT_LT(counted, b.progress % 100 + 25);
    // While the picture is still filling, neither the next button nor the offer may be available.
    EXPECT_FALSE(Tappable(NextButton));
    EXPECT_FALSE(Active(Offer));

    driver.Advance(3.0f);
    EXPECT_FLOAT_EQ(Fill(), b.finalFill);
    // A quarter is 25 percentage points with one tick each. The check is a lower bound, so further
    // selection ticks are allowed.
    EXPECT_GE(HapticsOf(Engine::HapticKind::Selection), 25);
    EXPECT_EQ(UnlockedShown(), b.unlocks);
    EXPECT_EQ(Plays(Core::Audio::AudioManager::NewConceptKey), b.unlocks ? 1 : 0);
    EXPECT_EQ(HapticsOf(Engine::HapticKind::Success), b.unlocks ? 1 : 0);
    // On completion the label changes from a percentage to the concept's name, and the unlocked
    // picture must have finished at its full size.
    if (b.unlocks) {
        EXPECT_EQ(Screen().conceptUnlockedImage->sprite, Screen().GetUnlockedSpriteForConcept(b.conceptType));
        EXPECT_EQ(Label(), DataManager::GetConceptTypeAsString(b.conceptType));
        EXPECT_FLOAT_EQ(Screen().conceptUnlockedImage->transform().localScale.x, 1.0f);
    } else {
        EXPECT_EQ(Label(), std::to_string(b.progress % 100 + 25) + " %");
    }
    EXPECT_EQ(Tappable(NextButton), !b.offersVideo);
    EXPECT_EQ(OffersVideo(), b.offersVideo);
    // The stored total is not wrapped at 100: from 75 it becomes 100, from 375 it becomes 400.
    EXPECT_EQ(Data()->GetConceptProgress(false), b.progress + 25);
}

// 75 and 375 complete a concept, while 125 and 325 both stop at half. Only 325 brings the offer,
// so a half-filled picture alone is not enough for one.
INSTANTIATE_TEST_SUITE_P(Progress, ConceptUnlockBranchTest,
                         ::testing::Values(Branch{75, ConceptType::Beach, 1.0f, true, false},
                                           Branch{125, ConceptType::Eighties, 0.5f, false, false},
                                           Branch{325, ConceptType::Bohemian, 0.5f, false, true},
                                           // The concept completes in the video range: no offer.
                                           Branch{375, ConceptType::Bohemian, 1.0f, true, false}),
                         [](const auto& info) { return "From" + std::to_string(info.param.progress); });

TEST_F(ConceptUnlockUITest, AClosedVideoChangesNothingAndAWatchedOneUnlocksTheConceptForTheNextLevel) {
    // The level ends on the loop's last concept, so the next one is the loop's first.
    Preferences::SetString(DataManager::CurrentConceptTypeKey, "Date");
    WinFrom(325);
    driver.Advance(3.5f);
    ASSERT_TRUE(OffersVideo());
    ASSERT_EQ(DataManager::GetCurrentConceptType(), ConceptType::NightClub);

    ASSERT_TRUE(driver.Tap(UnlockButton));
    // WinFrom cleared the log, so this single request comes from the unlock screen.
    EXPECT_EQ(Engine::Log::Count(LevelEndTesting::AdRequestLine), 1);
    Screen().ConceptUnlockLoadingIndicatorHandler(true);
    EXPECT_TRUE(Active(LoadingText));
    Screen().ConceptUnlockLoadingIndicatorHandler(false);
    Screen().ConceptUnlockRewardedClosed();
    // The wait gives a delayed effect time to appear before progress, concept and offer are
    // compared with their earlier state.
    driver.Advance(2.0f);
    EXPECT_EQ(Data()->GetConceptProgress(false), 350);
    EXPECT_EQ(DataManager::GetCurrentConceptType(), ConceptType::NightClub);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_TRUE(OffersVideo());
    EXPECT_FALSE(Tappable(NextButton));

    // A watched video completes the concept whatever is missing: here 350 becomes 400, a gain of
    // 50 and not another quarter. Data and offer change within the call, while the fill needs the
    // frames that follow.
    Screen().ConceptUnlockRewardedCompleted(TavikSdk::Api::Enums::RewardedSource::ConceptUnlock);
    EXPECT_EQ(Data()->GetConceptProgress(false), 400);
    EXPECT_EQ(DataManager::GetCurrentConceptType(), ConceptType::Bohemian);
    // The unlocked concept goes in directly before NightClub, which was current, and takes over as
    // the current one; the rest of the loop keeps its order.
    EXPECT_EQ(Data()->GetConceptLoop(), "Bohemian,NightClub,Sport,Gala,Formal,Date");
    EXPECT_FALSE(Active(Offer));
    driver.Advance(3.0f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_TRUE(UnlockedShown());
    EXPECT_EQ(Label(), DataManager::GetConceptTypeAsString(ConceptType::Bohemian));
    EXPECT_TRUE(Tappable(NextButton));

    // The next level plays the unlocked concept.
    ASSERT_TRUE(driver.Tap(NextButton));
    // Leaves time for the fade and the transition. The concept must still be Bohemian in level 2,
    // so starting the level does not step past it.
    driver.Advance(3.0f);
    EXPECT_FALSE(Active(Layout));
    EXPECT_EQ(Levels()->GetLevelId(), 2);
    EXPECT_EQ(DataManager::GetCurrentConceptType(), ConceptType::Bohemian);
}

struct Exit {
    int progress;
    const char* button;
    const char* interstitialVariant;
    int adRequests;  // after the tap: the decline's cancel of the video, the interstitial
};

class ConceptUnlockExitTest : public ConceptUnlockUITest, public ::testing::WithParamInterface<Exit> {};

TEST_P(ConceptUnlockExitTest, LeavingFadesTheScreenOutAndStartsTheTransitionWithTheInterstitialInVariantA) {
    const Exit e = GetParam();
    // The variant is set before WinFrom starts the level.
    UseInterstitialVariant(e.interstitialVariant);
    WinFrom(e.progress);
    driver.Advance(4.0f);
    // Clears what was logged on the way here, so the final count holds only requests made from the
    // tap onwards.
    Engine::Log::ClearCaptured();
    ASSERT_TRUE(driver.Tap(e.button));
    EXPECT_TRUE(Active("TransitionCanvas"));
    // The button stops taking input at once, so a second tap during the fade cannot start another
    // exit.
    EXPECT_FALSE(Tappable(e.button));
    // The layout is checked just after its fade, and the requests only once InterstitialDelay has
    // passed as well.
    driver.Advance(ConceptUnlockUI::FadeOutDuration + 0.1f);
    EXPECT_FALSE(Active(Layout));
    driver.Advance(ConceptUnlockUI::InterstitialDelay);
    EXPECT_EQ(Engine::Log::Count(LevelEndTesting::AdRequestLine), e.adRequests);
}

// From 75 there is no video to cancel, so variant A gives one request, the interstitial, and B
// gives none. Declining from 325 in variant B still gives one, the cancel.
INSTANTIATE_TEST_SUITE_P(Buttons, ConceptUnlockExitTest,
                         ::testing::Values(Exit{75, NextButton, "A", 1}, Exit{75, NextButton, "B", 0},
                                           Exit{325, DeclineButton, "B", 1}));

TEST_F(ConceptUnlockUITest, EachUnlockableConceptHasItsOwnThreePicturesAndTheOthersNone) {
    StartGame();
    const ConceptUnlockUI& screen = Screen();
    std::set<const Engine::Sprite*> seen;
    for (ConceptType type : AllConceptTypes) {
        // These six concepts are the ones expected to have pictures. With three states each they
        // give the 18 distinct sprites checked at the end; as the set drops repeated pointers, a
        // shared picture would lower that number.
        const bool unlockable = type == ConceptType::Beach || type == ConceptType::Eighties ||
                                type == ConceptType::PyjamaParty || type == ConceptType::Bohemian ||
                                type == ConceptType::School || type == ConceptType::Winter;
        const std::string name(ToString(type));
        const Engine::SpritePtr pictures[] = {screen.GetEmptySpriteForConcept(type),
                                              screen.GetFilledSpriteForConcept(type),
                                              screen.GetUnlockedSpriteForConcept(type)};
        const char* states[] = {"Empty", "Filled", "Unlocked"};
        for (int i = 0; i < 3; ++i) {
            // For any other concept all three lookups must return null, not a substitute picture.
            if (!unlockable) {
                EXPECT_EQ(pictures[i], nullptr) << name;
                continue;
            }
            ASSERT_NE(pictures[i], nullptr) << name << states[i];
            // The sprite name is the concept's name followed by the state, for example
            // "BeachEmpty", which catches a picture assigned to the wrong concept or state.
            EXPECT_EQ(pictures[i]->name, name + states[i]);
            seen.insert(pictures[i].get());
        }
    }
    EXPECT_EQ(seen.size(), 18u);
}

}  // namespace
