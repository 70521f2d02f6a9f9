/*
 * Checks the praise shown for good outfit choices and the trace written when a level is loaded.
 * Most tests run in the full scene with the runner's speed set to zero, so choices are reported by
 * calling the level manager directly and feedback is observed through recorded audio, the popup
 * image and a counter. The last test uses a bare driver to cover a level manager that has not
 * loaded a level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/judging/OutfitFeedbackUi.h"
#include "game/presentation/GameTrace.h"
#include "game/runway/Outfit.h"
#include "game/runway/PlatformManager.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Image.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Core::Managers::LevelManager;

class LevelManagerTest : public FlowTesting::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        Runway()->speed = glm::vec3(0.0f);
        // Drops the sounds of the scene's start, so the tests see only what they cause themselves.
        Engine::Audio::ClearRecorded();
    }
    // Times (frame clock) at which the feedback voice started.
    static std::vector<double> FeedbackVoices() {
        std::vector<double> at;
        for (const Engine::AudioEvent& e : Engine::Audio::Recorded())
            if (e.call == Engine::AudioCall::Play && e.clip.rfind("Praise", 0) == 0) at.push_back(e.at);
        return at;
    }
    static Engine::Image& Popup() { return *Canvases()->outfitFeedbackUi->feedbackImage; }
    double Now() { return driver.world().time().realtime; }
};

TEST_F(LevelManagerTest, AGoodChoiceShowsPraiseAfterADelayAndASecondOneSoonAfterReplacesIt) {
    LevelManager& levels = *Levels();
    ASSERT_FALSE(levels.feedbackSets.empty());
    levels.OnGoodChoiceFeedback();
    driver.Advance(0.2f);
    levels.OnGoodChoiceFeedback();
    const double second = Now();
    // This is 0.5 s after the first choice and 0.3 s after the second. Silence here shows that the
    // second choice cancelled the first one's timer, since the second one's voice comes within 0.4
    // s of its own call.
    driver.Advance(0.3f);
    EXPECT_TRUE(FeedbackVoices().empty());
    EXPECT_FALSE(Popup().enabled());

    driver.Advance(0.1f);
    const std::vector<double> voices = FeedbackVoices();
    ASSERT_EQ(voices.size(), 1u);
    // The voice can start only on a frame, so the tolerance is 1.5 / 60 = 0.025 s, one and a half
    // frames at 60 per second.
    EXPECT_NEAR(voices[0] - second, LevelManager::ChoiceFeedbackDelay, 1.5 / 60.0);
    EXPECT_TRUE(Popup().enabled());
    EXPECT_EQ(Popup().sprite, levels.feedbackSets[0].feedbackSprite);
    EXPECT_EQ(levels.playedFeedbackCount, 1);

    // The popup rests, floats up and ends faded but never invisible.
    driver.Advance(1.25f);
    EXPECT_FALSE(Popup().enabled());
    EXPECT_NEAR(Popup().color.a, Core::Ui::OutfitFeedbackUi::MinFadeValue, 0.01f);
}

TEST_F(LevelManagerTest, FeedbackFollowsTheShuffledOrderAndWrapsAround) {
    LevelManager& levels = *Levels();
    const size_t sets = levels.feedbackSets.size();
    ASSERT_EQ(sets, 4u);
    // Runs one step past the end: with four sets, i = 4 gives 4 % 4 = 0 and must show the first
    // sprite again.
    for (size_t i = 0; i <= sets; ++i) {
        levels.OnGoodChoiceFeedback();
        driver.Advance(0.4f);
        EXPECT_EQ(Popup().sprite, levels.feedbackSets[i % sets].feedbackSprite) << i;
    }
    EXPECT_EQ(FeedbackVoices().size(), sets + 1);

    // The count lasts across levels; a pending feedback does not survive ResetAll.
    FinishLevel(true);
    RunTransition(false);
    levels.OnGoodChoiceFeedback();
    levels.ResetAll();
    // Longer than the feedback delay, so a request that outlived ResetAll would have raised the
    // count from 5 to 6 by now.
    driver.Advance(0.5f);
    EXPECT_EQ(levels.playedFeedbackCount, static_cast<int>(sets) + 1);
}

TEST_F(LevelManagerTest, EveryLoadTracesTheLevelItBuilt) {
    // The destructor stops the capture even when a failed ASSERT leaves the test early.
    struct Capture {
        Capture() { Core::Utility::GameTrace::StartCapture(); }
        ~Capture() { Core::Utility::GameTrace::StopCapture(); }
    } capture;
    FinishLevel(false);
    RunTransition(true);

    const nlohmann::json* loaded = nullptr;
    // Keeps the last match, which is the load made by the revenge transition. The scene's first
    // load came before the capture began.
    for (const nlohmann::json& event : Core::Utility::GameTrace::Captured())
        if (event.value("event", "") == "level_loaded") loaded = &event;
    ASSERT_NE(loaded, nullptr);
    // The level was lost, so the replay keeps level id 1.
    EXPECT_EQ((*loaded)["levelId"], 1);
    EXPECT_EQ((*loaded)["asset"], Levels()->level->asset);
    EXPECT_EQ((*loaded)["concept"],
              std::string(ToString(Core::Managers::DataManager::GetCurrentConceptType())));
    EXPECT_EQ((*loaded)["revenge"], true);
    EXPECT_EQ((*loaded)["gift"], Core::Managers::PlatformManager::Instance()->isShowingGiftOnCurrentLevel);
    std::vector<std::string> types;
    for (ClothingType type : Runway()->myCharacter->GetCurrentClothingTypes())
        types.emplace_back(ToString(type));
    EXPECT_EQ((*loaded)["clothingTypes"].get<std::vector<std::string>>(), types);
    EXPECT_EQ(types.size(), 4u);
}

TEST(LevelManagerWithoutLevelTest, ReportsNoLevelIdUntilALevelIsLoaded) {
    Engine::GameDriver driver;
    auto* levels = Engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    EXPECT_EQ(levels->GetLevelId(), -1);
    EXPECT_EQ(levels->GetLastCreatedOutfit(), nullptr);
    levels->StartLevel();  // nothing to start, and no crash
}

}  // namespace
