#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/core/World.h"

namespace Engine {
class CanvasGroup;
class Text;
class Transform;
}  // namespace Engine

namespace Core::Ui {

class Gem;
class TapTimingMultiplier;

// The gem counter of the main screen and the reward of a won level: books the gems at once, counts them up
// with the jury bonus, opens the tap-timing multiplier, books its extra, and lets the gems fly into the
// counter; the last one to arrive leaves the level finish screen.
class GemContoller : public Engine::Component {
public:
    static constexpr int RevengeWinReward = 200;
    static constexpr float CountUpDelay = 0.4f;
    static constexpr float CountUpDuration = 1.5f;
    static constexpr float PopDuration = 0.4f;
    static constexpr float BonusPopDuration = 0.2f;
    static constexpr float MultiplierCountDuration = 0.5f;
    static constexpr float GemFlightRadius = 50.0f;
    static constexpr float GemFlightDuration = 1.25f;
    static constexpr float GemStagger = 0.03f;
    static constexpr float LevelEndCameraDuration = 0.75f;
    // The counter stays over the screens until the transition cover has closed.
    static constexpr float CounterReturnDelay = 0.5f;

    // Scene data.
    Engine::Ref<Engine::Text> gemText;
    Engine::Template gemPrefab;
    Engine::Ref<Engine::Transform> gemParent;
    Engine::Ref<Engine::Transform> inLevelGemParent;
    Engine::Ref<Engine::Text> inLevelGemText;
    Engine::Ref<Engine::Transform> bonusParent1;  // a normal win's bonus
    Engine::Ref<Engine::Transform> bonusParent2;  // a revenge win's bonus, beside revengeParent
    Engine::Ref<Engine::Transform> revengeParent;
    Engine::Ref<Engine::Text> bonusText1;
    Engine::Ref<Engine::Text> bonusText2;
    Engine::Ref<Engine::Transform> gemAnimStartTr;
    Engine::Ref<Engine::Transform> gemAnimEndTR;
    Engine::Ref<TapTimingMultiplier> tapTimingMultiplier;
    // The counter's own group: the counter sits in the main menu, and is lifted over the level finish
    // screen while the reward runs.
    Engine::Ref<Engine::CanvasGroup> counterGroup;
    int gemImageCount = 20;  // at least 1

    int lastEarnedGem = 0;      // the level's gems so far, after any multiplier
    int lastGemBeforeEarn = 0;  // the value gemText shows
    bool rewardBooked = false;  // BookWinReward ran for the level whose won flow comes next
    std::vector<Engine::Ref<Gem>> awaiableGems;
    std::vector<Engine::Ref<Gem>> unawailableGems;

    void Start() override;

    void UpdateGemTextFromData();
    // Books a won level's gems (bonus plus the win reward); the game manager calls it when it stores the win,
    // in the same commit, so no process end in between can keep the level and lose the gems.
    void BookWinReward(int bonus);
    // Opens the won flow on the reward booked with the win (booking it now if nothing was).
    void StartLevelEndWonFlow(int bonus);
    void OpenInLevelText();
    Engine::Routine HandleHaptics(float duration, float delay);
    void LevelEndMultiplier(int mult);
    void AnimateGems();

    Gem* GiveMeAGem();
    void RecycleGem(Gem& gem);
    void ResetAllGems();
    void GemArrived(Gem& gem);

    // Back under the main menu's fade; the level finish screen calls it when it closes.
    void ReturnCounterToMainMenu();

private:
    void CountInLevelText(int from, int to, float duration, float delay, bool thenOpenMultiplier);
    void LiftCounter();
    Engine::Routine ReturnCounterAfterCover();
    void WriteTrace() const;

    bool inRevenge = false;
    int bonusOfLevel = 0;
    int multiplierOfLevel = 1;
    Engine::Tween countTween;
    Engine::RoutineHandle hapticsRoutine;
    Engine::RoutineHandle counterReturnRoutine;
};

}  // namespace Core::Ui
