#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/chapters/ChapterManager.h"
#include "game/chapters/ChapterUi.h"
#include "game/flow/EnvironmentManager.h"
#include "game/levelend/LevelFinishUI.h"
#include "game/runway/Outfit.h"
#include "game/runway/PlatformManager.h"
#include "game/shop/ShopUIController.h"
#include "platform/audio/Audio.h"
#include "platform/data/Preferences.h"
#include "platform/ui/Text.h"
#include "sdk/core/Tavik.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace {

using Core::Enums::GameState;
using Core::Managers::DataManager;
using Core::Managers::GameManager;
using Engine::Preferences;

// Each opening of the SDK's review dialog counts one view.
int ReviewRequests() {
    return Preferences::GetInt("tavikReviewUiViewCount", 0);
}

class GameManagerTest : public FlowTesting::GameSceneTest {
protected:
    // Started, with the placeholder run held in the lobby so the test decides when the podium comes.
    void StartHeld() {
        StartGame();
        Runway()->speed = glm::vec3(0.0f);
    }
    void StartLevel() {
        driver.Advance(0.2f);  // past the menu's fade-in
        const Engine::TapResult tap = driver.Tap("Canvas/MainMenu/TapToStart");
        ASSERT_TRUE(tap.delivered) << tap.blockedBy;
    }
    static int PlayEvents(const std::string& clip) {
        int plays = 0;
        for (const Engine::AudioEvent& e : Engine::Audio::Recorded())
            plays += e.call == Engine::AudioCall::Play && e.clip == clip ? 1 : 0;
        return plays;
    }
};

TEST_F(GameManagerTest, StartUpHandsItselfToTheSdkAndLoadsTheFirstLevelBehindTheMenu) {
    Constants::IsDebug = true;
    StartGame();
    GameManager& game = *Game();

    EXPECT_EQ(game.gameState, GameState::Start);
    EXPECT_EQ(game.levelType, Core::Enums::LevelType::None);
    EXPECT_TRUE(game.IsCurrentScreenGame());
    EXPECT_TRUE(game.gameIsReady);
    EXPECT_FALSE(game.firstLoad);
    EXPECT_FALSE(game.isCurrentlyInRevenge);
    EXPECT_EQ(Levels()->GetLevelId(), 1);
    // The facade asks the game manager it was handed.
    EXPECT_TRUE(TavikSdk::Api::Tavik::Instance()->IsDebug());
    EXPECT_EQ(Core::Managers::ChapterManager::Instance()->ChapterUiApi(),
              static_cast<Core::Interfaces::IChapterUi*>(Canvases()->chapterUi.Get()));

    // Chapter 1: its music, its city, its strip.
    EXPECT_EQ(PlayEvents("Chapter1"), 1);
    EXPECT_TRUE(Active("Environments/NewYork"));
    EXPECT_FALSE(Active("Environments/Milan"));
    EXPECT_EQ(Canvases()->chapterUi->titleText->text, "CHAPTER 1 · NEW YORK");

    // Both models stand on a runway of four platforms ending in the podium.
    ASSERT_TRUE(Runway()->myCharacter);
    ASSERT_TRUE(Runway()->aiCharacter);
    EXPECT_EQ(Levels()->GetCombinCount(), 4);
    EXPECT_EQ(Core::Managers::PlatformManager::Instance()->createdPlatformParts.size(), 4u);
    EXPECT_NE(Core::Managers::PlatformManager::Instance()->GetPodium(), nullptr);

    driver.Advance(0.3f);
    EXPECT_FLOAT_EQ(MainMenu()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Canvases()->chapterUi->containerCanvasGroup->alpha, 1.0f);
}

TEST_F(GameManagerTest, TapToStartIsIgnoredWhileTheMenuFadesInAndStartsTheLevelAfter) {
    StartHeld();
    const Engine::TapResult early = driver.Tap("Canvas/MainMenu/TapToStart");
    // The fading menu is transparent to presses, so the press lands on nothing.
    EXPECT_FALSE(early.delivered);
    EXPECT_NE(early.blockedBy, "");
    EXPECT_EQ(Game()->gameState, GameState::Start);

    driver.Advance(0.1f);
    Engine::Haptics::ClearRecorded();
    ASSERT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
    EXPECT_EQ(Game()->gameState, GameState::Play);
    EXPECT_TRUE(Preferences::HasKey(GameManager::PlayTimeStartKey));
    ASSERT_EQ(Engine::Haptics::Recorded().size(), 1u);
    EXPECT_EQ(Engine::Haptics::Recorded()[0].kind, Engine::HapticKind::Selection);

    // The menu leaves without taking input on the way, the chapter strip fades with it.
    EXPECT_FALSE(MainMenu()->interactable);
    driver.Advance(0.3f);
    EXPECT_FLOAT_EQ(MainMenu()->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Canvases()->chapterUi->containerCanvasGroup->alpha, 0.0f);
    EXPECT_FALSE(driver.Tap("Canvas/MainMenu/TapToStart"));
}

TEST_F(GameManagerTest, WinAtProgress575OffersTheUnlockOnceAndProgressStopsAt600) {
    Preferences::SetInt(DataManager::ConceptProgressKey, 575);
    Constants::IsPrintsOn = true;
    StartHeld();
    StartLevel();
    Engine::Log::ClearCaptured();

    Game()->LevelCompletedOnPodiumArrival(1, true);
    GameManager& game = *Game();
    EXPECT_EQ(game.gameState, GameState::End);
    EXPECT_TRUE(game.showConceptUnlockUi);
    EXPECT_EQ(game.previousProgress, 75);
    EXPECT_EQ(game.conceptType, ConceptType::Winter);
    EXPECT_TRUE(game.AnimateChapterProgressPass());
    EXPECT_EQ(Data()->GetConceptProgress(false), 600);
    EXPECT_EQ(Record().levelId, 2);
    EXPECT_EQ(Record().finishedLevelCount, 1);
    EXPECT_EQ(Record().lastThreeLevels, std::vector<int>{1});
    EXPECT_FALSE(Preferences::HasKey(GameManager::PlayTimeStartKey));
    EXPECT_TRUE(Engine::Log::Contains("Level completed,Level:1 , Completed:True"));

    // The level-end screen is told exactly that.
    Game()->LevelCompletedAfterScores(true);
    const Core::Ui::LevelFinishUI& finish = *Canvases()->levelFinishUI;
    EXPECT_TRUE(finish.showConceptUnlockUi);
    EXPECT_EQ(finish.previousConceptProgress, 75);
    EXPECT_EQ(finish.nextConceptType, ConceptType::Winter);
    EXPECT_TRUE(Active("Canvas/LevelFinishUI/Screen/Complete"));

    RunTransition(false);
    Game()->LevelCompletedOnPodiumArrival(2, true);
    EXPECT_FALSE(game.showConceptUnlockUi);
    EXPECT_EQ(game.previousProgress, 0);
    EXPECT_EQ(game.conceptType, ConceptType::PyjamaParty);
    EXPECT_EQ(Data()->GetConceptProgress(false), 600);
}

TEST_F(GameManagerTest, LossKeepsTheLevelButAdvancesTheConceptAndItsLayout) {
    Constants::IsPrintsOn = true;
    StartHeld();
    StartLevel();
    ASSERT_EQ(DataManager::GetCurrentConceptType(), ConceptType::NightClub);

    Game()->LevelCompletedOnPodiumArrival(1, false);
    EXPECT_EQ(Record().levelId, 1);
    EXPECT_EQ(Record().lastThreeLevels, std::vector<int>{-1});
    EXPECT_EQ(Record().finishedLevelCount, 1);
    EXPECT_FALSE(Game()->AnimateChapterProgressPass());
    EXPECT_FALSE(Game()->showConceptUnlockUi);
    EXPECT_EQ(Data()->GetConceptProgress(false), 0);
    EXPECT_EQ(DataManager::GetLevelForConceptType(ConceptType::NightClub), 1);
    EXPECT_EQ(DataManager::GetCurrentConceptType(), ConceptType::Sport);
    EXPECT_TRUE(Engine::Log::Contains("Level completed,Level:1 , Completed:False"));

    // Trying again plays the same level id with the next concept.
    Game()->LevelCompletedAfterScores(false);
    EXPECT_TRUE(Active("Canvas/LevelFinishUI/Screen/Failed"));
    RunTransition(false);
    EXPECT_EQ(Levels()->GetLevelId(), 1);
    EXPECT_EQ(Game()->gameState, GameState::End);  // a load does not reset it; the next start does
    StartLevel();
    EXPECT_EQ(Game()->gameState, GameState::Play);
}

TEST_F(GameManagerTest, FeedbackDialogIsRequestedOnceAtTheFirstNormalLoadAfterThreeFinishedLevels) {
    Core::Models::Player player;
    player.finishedLevelCount = 2;
    StorePlayer(player);
    Preferences::SetInt(GameManager::FacebookLoginUiSeenKey, 1);  // its own offer is not under test here
    StartHeld();
    EXPECT_EQ(ReviewRequests(), 0);

    // The third finished level is lost and replayed as a revenge round: that load does not ask.
    StartLevel();
    FinishLevel(false);
    RunTransition(true);
    // The round runs once the opponent's taunt has been answered.
    driver.Advance(2.7f);
    ASSERT_TRUE(driver.Tap("Canvas/SpeechSelectionUi/Panel/Speech0"));
    EXPECT_EQ(Record().finishedLevelCount, 3);
    EXPECT_EQ(ReviewRequests(), 0);
    EXPECT_FALSE(Game()->IsFeedbackUiSeen());

    FinishLevel(true);
    RunTransition(false);
    EXPECT_EQ(ReviewRequests(), 1);
    EXPECT_EQ(Preferences::GetInt(GameManager::FeedbackUiSeenKey), 1);
    // The dialog covers the menu until it is answered.
    driver.Advance(0.6f);
    EXPECT_FALSE(driver.Tap("Canvas/MainMenu/TapToStart"));
    ASSERT_TRUE(driver.Tap("ReviewUi(Clone)/Panel/StarPage/ExitButton"));
    driver.Advance(0.3f);

    StartLevel();
    FinishLevel(true);
    RunTransition(false);
    EXPECT_EQ(ReviewRequests(), 1);
}

TEST_F(GameManagerTest, RevengeLoadStartsTheSameLevelAtOnceWithoutTheMenu) {
    StartHeld();
    StartLevel();
    FinishLevel(false);
    const float lobbyZ = driver.Find("MyPlayerLobby")->transform().position().z;

    Transition()->Animate(true);
    driver.Advance(0.45f);
    GameManager& game = *Game();
    EXPECT_TRUE(game.isCurrentlyInRevenge);
    EXPECT_EQ(game.gameState, GameState::Play);
    EXPECT_EQ(Data()->GetShownRevengeRoundCount(), 1);
    EXPECT_EQ(Levels()->GetLevelId(), 1);
    EXPECT_TRUE(Preferences::HasKey(GameManager::PlayTimeStartKey));
    // In front of the lobby, and no menu to tap.
    EXPECT_FLOAT_EQ(Runway()->myCharacter->transform().position().z,
                    lobbyZ + Core::Managers::PlayerController::RevengeStartOffset);
    EXPECT_FALSE(Runway()->IsLobbyWalk());
    // The run starts 2 s after the reply to the opponent's taunt, which can be picked 5.1 s after the load.
    driver.Advance(5.2f);
    ASSERT_TRUE(driver.Tap("Canvas/SpeechSelectionUi/Panel/Speech0"));
    driver.Advance(2.05f);
    EXPECT_FALSE(Active("TransitionCanvas"));
    EXPECT_FLOAT_EQ(MainMenu()->alpha, 0.0f);
    EXPECT_FALSE(MainMenu()->interactable);
    EXPECT_TRUE(Runway()->CanMove());

    // The revenge round lasts until the next normal load.
    FinishLevel(true);
    RunTransition(false);
    EXPECT_FALSE(game.isCurrentlyInRevenge);
    EXPECT_EQ(Data()->GetShownRevengeRoundCount(), 1);
    EXPECT_EQ(game.gameState, GameState::End);
}

TEST_F(GameManagerTest, ShopButtonAppearsAtTheLoadAfterTheFirstFinishedLevel) {
    StartHeld();
    driver.Advance(0.2f);
    EXPECT_FALSE(Active("Canvas/MainMenu/ShopButton"));
    EXPECT_EQ(driver.Tap("Canvas/MainMenu/ShopButton").blockedBy, "inactive");

    StartLevel();
    FinishLevel(true);
    EXPECT_FALSE(Active("Canvas/MainMenu/ShopButton"));
    Transition()->Animate(false);
    driver.Advance(0.45f);
    // Shown with the menu, but like the menu it takes no tap while fading in.
    EXPECT_TRUE(Active("Canvas/MainMenu/ShopButton"));
    driver.Advance(2.5f);
    ASSERT_TRUE(driver.Tap("Canvas/MainMenu/ShopButton"));
    EXPECT_FALSE(MainMenu()->interactable);
    EXPECT_TRUE(Canvases()->shopUIController->mainCanvasGroup->interactable);

    driver.Advance(3.0f);
    // The first visit explains the shop first.
    ASSERT_TRUE(driver.Tap("Canvas/Shop/Instruction/Panel/OkButton"));
    driver.Advance(0.3f);
    ASSERT_TRUE(driver.Tap("Canvas/Shop/BackButton"));
    EXPECT_FALSE(Canvases()->shopUIController->mainCanvasGroup->interactable);
    driver.Advance(3.0f);
    EXPECT_TRUE(MainMenu()->interactable);
    EXPECT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
}

TEST_F(GameManagerTest, PlayTimeIsTheSecondsSinceTheMarkWhichItClears) {
    StartHeld();
    GameManager& game = *Game();
    Engine::Clock::SetNowUnixMs(1'700'000'000'000);
    game.SaveLevelStartTimeStamp();
    EXPECT_EQ(Preferences::GetString(GameManager::PlayTimeStartKey), "1700000000");
    Engine::Clock::AdvanceMs(42'000);
    EXPECT_FLOAT_EQ(game.GetPlayTime(), 42.0f);
    EXPECT_FALSE(Preferences::HasKey(GameManager::PlayTimeStartKey));
    EXPECT_FLOAT_EQ(game.GetPlayTime(), 0.0f);

    // A damaged mark is dropped rather than read as a time.
    Preferences::SetString(GameManager::PlayTimeStartKey, "yesterday");
    EXPECT_FLOAT_EQ(game.GetPlayTime(), 0.0f);
    EXPECT_FALSE(Preferences::HasKey(GameManager::PlayTimeStartKey));
}

TEST_F(GameManagerTest, FacebookLoginScreenIsShownOnceAndOnlyForLevelTwo) {
    Engine::Preferences::DeleteKey(GameManager::FacebookLoginUiSeenKey);
    StartHeld();
    GameManager& game = *Game();
    game.ShowFacebookLoginIfNecessary(1);
    game.ShowFacebookLoginIfNecessary(3);
    EXPECT_FALSE(Active("Canvas/FacebookLoginUi"));
    game.ShowFacebookLoginIfNecessary(2);
    EXPECT_TRUE(Active("Canvas/FacebookLoginUi"));
    EXPECT_TRUE(game.IsFacebookLoginUiSeen());
    Canvases()->HideFacebookLoginUi();
    game.ShowFacebookLoginIfNecessary(2);
    EXPECT_FALSE(Active("Canvas/FacebookLoginUi"));
}

TEST_F(GameManagerTest, DevelopmentKeysActOnlyInDebugBuildsOneKeyPerFrame) {
    StartHeld();
    StartLevel();
    driver.PressKey(Engine::KeyCode::C);
    driver.PressKey(Engine::KeyCode::N);
    driver.PressKey(Engine::KeyCode::Alpha4);
    EXPECT_EQ(Record().finishedLevelCount, 0);
    EXPECT_EQ(Record().levelId, 1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);

    Constants::IsDebug = true;
    // C records a won level.
    driver.PressKey(Engine::KeyCode::C);
    EXPECT_EQ(Game()->gameState, GameState::End);
    EXPECT_EQ(Record().finishedLevelCount, 1);
    EXPECT_EQ(Record().levelId, 2);

    // N and C together: N is first in the table, so the level is skipped and nothing is recorded.
    Engine::Input::InjectKey(Engine::KeyCode::N, true);
    Engine::Input::InjectKey(Engine::KeyCode::C, true);
    driver.Frame();
    Engine::Input::InjectKey(Engine::KeyCode::N, false);
    Engine::Input::InjectKey(Engine::KeyCode::C, false);
    driver.Frame();
    EXPECT_EQ(Record().levelId, 3);
    EXPECT_EQ(Record().finishedLevelCount, 1);
    EXPECT_EQ(Levels()->GetLevelId(), 3);

    for (auto [key, scale] : {std::pair{Engine::KeyCode::Alpha1, 0.1f},
                              {Engine::KeyCode::Alpha4, 2.0f},
                              {Engine::KeyCode::Alpha7, 10.0f},
                              {Engine::KeyCode::Alpha3, 1.0f}}) {
        driver.PressKey(key);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), scale) << Engine::KeyName(key);
    }
}

TEST_F(GameManagerTest, ReloadingTheSceneStartsAgainFromTheStoredProgress) {
    Constants::IsDebug = true;
    StartHeld();
    StartLevel();
    Game()->LevelCompletedOnPodiumArrival(1, true);
    Engine::Ref<GameManager> first = Game();

    driver.PressKey(Engine::KeyCode::R);
    driver.Frame();
    ASSERT_FALSE(first);
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->gameState, GameState::Start);
    EXPECT_EQ(Levels()->GetLevelId(), 2);
    EXPECT_EQ(Record().finishedLevelCount, 1);
    // The survivors of the first scene serve the new one.
    EXPECT_EQ(Core::Managers::ChapterManager::Instance()->ChapterUiApi(),
              static_cast<Core::Interfaces::IChapterUi*>(Canvases()->chapterUi.Get()));
    EXPECT_EQ(Engine::FindObjectsOfType<Core::Managers::PlatformManager>().size(), 1u);
    EXPECT_EQ(Core::Managers::PlatformManager::Instance()->createdPlatformParts.size(), 4u);
    driver.Advance(0.2f);
    EXPECT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
    EXPECT_EQ(Game()->gameState, GameState::Play);
}

}  // namespace
