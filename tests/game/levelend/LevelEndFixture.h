#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/judging/JuriesController.h"
#include "game/judging/Podium.h"
#include "game/levelend/GemContoller.h"
#include "game/levelend/LevelFinishUI.h"
#include "game/levelend/TapTimingMultiplier.h"
#include "game/runway/PlatformManager.h"
#include "platform/ui/Text.h"
#include "tests/game/flow/GameSceneFixture.h"

namespace LevelEndTesting {

inline constexpr const char* Screen = "Canvas/LevelFinishUI/Screen";
inline constexpr const char* Multiplier = "Canvas/LevelFinishUI/Screen/Complete/TapTimingMultiplier";
inline constexpr const char* ClaimButton =
    "Canvas/LevelFinishUI/Screen/Complete/TapTimingMultiplier/Container/RewardedButton";
inline constexpr const char* DeclineButton =
    "Canvas/LevelFinishUI/Screen/Complete/TapTimingMultiplier/BottomButtons/NoThanksButton";
inline constexpr const char* ContinueButton =
    "Canvas/LevelFinishUI/Screen/Complete/TapTimingMultiplier/BottomButtons/ContinueButton";
inline constexpr const char* TryAgainButton = "Canvas/LevelFinishUI/Screen/Failed/TryAgainButton";
inline constexpr const char* RevengeGroup = "Canvas/LevelFinishUI/Screen/Failed/RewardedButtonGroup";
inline constexpr const char* RevengeButton =
    "Canvas/LevelFinishUI/Screen/Failed/RewardedButtonGroup/ButtonContainer/RevengeButton";
inline constexpr const char* RevengeDeclineButton =
    "Canvas/LevelFinishUI/Screen/Failed/RewardedButtonGroup/ButtonContainer/NoThanksButton";
// Every ad call of the facade writes this while ads are off: one line per request that reached it.
inline constexpr const char* AdRequestLine = "[TAVIK]: Ads are disabled.";

// The game scene with a level started and held in the lobby, so the test decides when and how it ends.
class LevelEndTest : public FlowTesting::GameSceneTest {
protected:
    void StartLevelWithGems(int gems) {
        Core::Models::Player player;
        player.gemCount = gems;
        StorePlayer(player);
        StartGame();
        Runway()->speed = glm::vec3(0.0f);
        driver.Advance(0.2f);
        ASSERT_TRUE(driver.Tap("Canvas/MainMenu/TapToStart"));
        driver.Advance(4.0f);  // past the lobby walk and the opponent's name draw, with their haptics
    }
    static Core::Managers::JuriesController& Jury() {
        return *Core::Managers::PlatformManager::Instance()->GetPodium()->juriesController;
    }
    // Ends the running level with the player's jury total and opens the level-end screen.
    void EndLevel(bool won, std::vector<int> myPoints = {8, 8, 9}) {
        Jury().lastMyplayerPoints = std::move(myPoints);
        Jury().lastAIPoints = won ? std::vector<int>{3, 3, 3} : std::vector<int>{10, 10, 10};
        Game()->LevelCompletedOnPodiumArrival(Levels()->GetLevelId(), won);
        Game()->LevelCompletedAfterScores(won);
    }
    static Core::Ui::LevelFinishUI& Finish() { return *Canvases()->levelFinishUI; }
    static Core::Ui::GemContoller& Gems() { return *Canvases()->gemContoller; }
    static Core::Ui::TapTimingMultiplier& TapTiming() { return *Gems().tapTimingMultiplier; }
    static std::string CountText() { return Gems().inLevelGemText->text; }
    static std::string CounterText() { return Gems().gemText->text; }
    static float Scale(const Engine::Ref<Engine::Transform>& t) { return t->localScale.x; }

    // A button a player could press now: visible and taking input.
    bool Pressable(const std::string& path) const {
        Engine::GameObject* object = driver.Find(path);
        if (!object || !object->activeInHierarchy()) return false;
        const Engine::CanvasGroupState state = Engine::CanvasGroup::Effective(*object);
        return state.alpha >= 0.99f && state.interactable && state.blocksRaycasts;
    }
    // From the won screen's opening to the multiplier bar with its buttons shown.
    void RunCountUp() {
        driver.Advance(Core::Ui::GemContoller::CountUpDelay + Core::Ui::GemContoller::CountUpDuration +
                       0.05f);
        ASSERT_TRUE(driver.AdvanceUntil([this] { return Pressable(DeclineButton); }, 2.0f));
    }
};

}  // namespace LevelEndTesting
