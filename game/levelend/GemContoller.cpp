/*
 * Carries a won level's gem reward from the stored balance to the counter on screen. BookWinReward
 * adds the gems to the player data first, and the display stages then replay that sum.
 * StartLevelEndWonFlow rewinds the counter and starts the count-up, whose end opens the bonus and
 * the tap-timing multiplier; LevelEndMultiplier books the extra gems. AnimateGems sends out pooled
 * gems, and their arrivals step the counter up until the last one sets it to the stored balance.
 * lastEarnedGem links these stages, so a multiplier has to be applied before the gems fly.
 */
#include "game/levelend/GemContoller.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/core/Constants.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/judging/JuriesController.h"
#include "game/judging/Podium.h"
#include "game/judging/PointDisplayer.h"
#include "game/levelend/Gem.h"
#include "game/levelend/LevelFinishUI.h"
#include "game/levelend/TapTimingMultiplier.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTrace.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/CameraManager.h"
#include "game/runway/PlatformManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"

namespace Core::Ui {

namespace {

Managers::HapticManager* Haptics() {
    return Managers::HapticManager::Instance();
}

// Kills whatever tween still runs on the target, so an older scale animation cannot overwrite the
// new one. With neither duration nor delay the scale is set at once, which lets callers collapse
// an element and start a pop from zero straight afterwards.
void ScaleTo(Engine::Transform* target, float scale, float duration, float delay = 0.0f) {
    if (!target) return;
    Engine::Tweens::Kill(target);
    if (duration <= 0.0f && delay <= 0.0f) {
        target->localScale = glm::vec3(scale);
        return;
    }
    Engine::Tweens::Scale(*target, scale, duration).SetEase(Engine::Ease::OutBack).SetDelay(delay);
}

}  // namespace

void GemContoller::Start() {
    ResetAllGems();
}

// Without a DataManager the last known value stays and is simply written to the text again.
void GemContoller::UpdateGemTextFromData() {
    if (const Managers::DataManager* data = Managers::DataManager::Instance())
        lastGemBeforeEarn = data->Player().gemCount;
    if (gemText) gemText->text = std::to_string(lastGemBeforeEarn);
}

// Starts a fresh reward: resetting multiplierOfLevel to 1 is what allows LevelEndMultiplier to act
// once for this level. inRevenge is captured here, and the later stages read this copy instead of
// asking the GameManager again.
void GemContoller::BookWinReward(int bonus) {
    const Managers::GameManager* game = Managers::GameManager::Instance();
    inRevenge = game && game->isCurrentlyInRevenge;
    bonusOfLevel = bonus;
    multiplierOfLevel = 1;
    lastEarnedGem = bonus + (inRevenge ? RevengeWinReward : Constants::BaseWinReward);
    if (Managers::DataManager* data = Managers::DataManager::Instance()) data->GemEarned(lastEarnedGem);
    rewardBooked = true;
}

void GemContoller::StartLevelEndWonFlow(int bonus) {
    // The flag keeps a reward that was booked together with the win from being added a second
    // time. It is cleared right after, so the next level books its own; for a booked reward the
    // bonus argument only feeds the labels.
    if (!rewardBooked) BookWinReward(bonus);
    rewardBooked = false;
    // The counter starts from the balance before the booking and the flying gems add the reward.
    UpdateGemTextFromData();
    // With 500 gems stored after a booking of 120, the counter starts at 380.
    lastGemBeforeEarn -= lastEarnedGem;
    if (gemText) gemText->text = std::to_string(lastGemBeforeEarn);

    ScaleTo(bonusParent1.Get(), 0.0f, 0.0f);
    ScaleTo(bonusParent2.Get(), 0.0f, 0.0f);
    const std::string bonusLabel = Engine::StringTable::Format("result.gem_bonus", {std::to_string(bonus)});
    if (bonusText1) bonusText1->text = bonusLabel;
    if (bonusText2) bonusText2->text = bonusLabel;
    LiftCounter();
    OpenInLevelText();

    Managers::PlatformManager* platforms = Managers::PlatformManager::Instance();
    Models::Podium* podium = platforms ? platforms->GetPodium() : nullptr;
    Managers::CameraManager* camera = Managers::CameraManager::Instance();
    if (camera && podium && podium->gemCounterCamTR)
        camera->HandleLevelEndTween(*podium->gemCounterCamTR, glm::vec3(0.0f), LevelEndCameraDuration, true,
                                    Engine::Ease::InOutSine, Engine::Ease::InOutSine);
    if (podium && podium->juriesController && podium->juriesController->pointDisplayer)
        podium->juriesController->pointDisplayer->CloseMyPointParent();
    // The revenge label starts hidden like the bonus labels and pops up when the count-up
    // completes.
    if (inRevenge) ScaleTo(revengeParent.Get(), 0.0f, 0.0f);
}

void GemContoller::OpenInLevelText() {
    ScaleTo(inLevelGemParent.Get(), 0.0f, 0.0f);
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance())
        audio->PlaySound(Audio::AudioManager::RubyKey, -1.0f, false, 0.0f);
    ScaleTo(inLevelGemParent.Get(), 1.0f, PopDuration, CountUpDelay);
    StopRoutine(hapticsRoutine);
    // The ticks get the same duration and delay as the count below, so they run alongside the
    // changing number.
    hapticsRoutine = StartRoutine(HandleHaptics(CountUpDuration, CountUpDelay));
    CountInLevelText(Constants::BaseWinReward, lastEarnedGem, CountUpDuration, CountUpDelay, true);
}

// Replaces any count still running, so two tweens never write the same text. The starting number
// is shown immediately, even while the delay is still running.
void GemContoller::CountInLevelText(int from, int to, float duration, float delay, bool thenOpenMultiplier) {
    countTween.Kill();
    if (inLevelGemText) inLevelGemText->text = std::to_string(from);
    Engine::Ref<GemContoller> self = this;
    // The getter and setter outlive this call, so they share the current number through a
    // shared_ptr instead of a local variable.
    auto shown = std::make_shared<int>(from);
    countTween = Engine::Tweens::To(
                     self, [shown] { return *shown; },
                     [self, shown](int value) {
                         *shown = value;
                         if (self && self->inLevelGemText) self->inLevelGemText->text = std::to_string(value);
                     },
                     to, duration)
                     .SetEase(Engine::Ease::Linear)
                     .SetDelay(delay);
    // The count that follows the multiplier stops here; otherwise its end would open the
    // multiplier again.
    if (!thenOpenMultiplier) return;
    countTween.OnComplete([self] {
        if (!self) return;
        if (self->inRevenge) {
            ScaleTo(self->revengeParent.Get(), 1.0f, BonusPopDuration);
            // Delayed by the length of the revenge pop, so the bonus appears only once that one
            // has finished.
            ScaleTo(self->bonusParent2.Get(), 1.0f, BonusPopDuration, BonusPopDuration);
        } else {
            ScaleTo(self->bonusParent1.Get(), 1.0f, BonusPopDuration);
        }
        if (self->tapTimingMultiplier) self->tapTimingMultiplier->StartAnimateTapTiming(self->lastEarnedGem);
    });
}

// Steps are compared with the last one felt, so a slow frame that crosses several gives a single
// tick. At t = 0.33 of 1.5 seconds the count is at 22 %, which is step 5. A duration of zero skips
// the loop and its division.
Engine::Routine GemContoller::HandleHaptics(float duration, float delay) {
    co_await Engine::WaitForSeconds(delay);
    float t = 0.0f;
    int lastStep = 0;
    while (t < duration) {
        // One tick per 4 % of the count.
        const int step = static_cast<int>(t / duration * 100.0f) / 4;
        if (step > lastStep) {
            if (Managers::HapticManager* haptics = Haptics()) haptics->OnGemCounterTextUpdate();
            lastStep = step;
        }
        t += Engine::Time::deltaTime();
        co_await Engine::EndOfFrame();
    }
    // The loop ends before step 25 can be reached, so the tick for the full count is given here.
    if (Managers::HapticManager* haptics = Haptics()) haptics->OnGemCounterTextUpdate();
}

void GemContoller::LevelEndMultiplier(int mult) {
    // A level's reward is multiplied once; a later call would multiply the multiplied amount.
    if (mult < 1 || multiplierOfLevel != 1) return;
    // The plain reward is already in the balance, so only the difference is added. For 120 gems
    // and a multiplier of 3 this books 240, and the text then counts from 120 to 360.
    if (Managers::DataManager* data = Managers::DataManager::Instance())
        data->GemEarned(lastEarnedGem * (mult - 1));
    lastEarnedGem *= mult;
    multiplierOfLevel *= mult;
    Engine::Transform* bonus = inRevenge ? bonusParent2.Get() : bonusParent1.Get();
    if (bonus) {
        Engine::Tweens::Kill(bonus);
        // Goes around ScaleTo, whose OutBack ease would carry a shrink briefly below zero scale.
        Engine::Tweens::Scale(*bonus, 0.0f, 0.1f);
    }
    if (inRevenge && revengeParent) {
        Engine::Tweens::Kill(revengeParent);
        Engine::Tweens::Scale(*revengeParent, 0.0f, 0.1f);
    }
    CountInLevelText(lastEarnedGem / mult, lastEarnedGem, MultiplierCountDuration, 0.0f, false);
}

void GemContoller::AnimateGems() {
    ScaleTo(bonusParent1.Get(), 0.0f, 0.0f);
    ScaleTo(bonusParent2.Get(), 0.0f, 0.0f);
    if (inRevenge) ScaleTo(revengeParent.Get(), 0.0f, 0.0f);
    if (inLevelGemParent) {
        Engine::Tweens::Kill(inLevelGemParent);
        Engine::Tweens::Scale(*inLevelGemParent, 0.0f, 0.1f);
    }
    if (!gemAnimStartTr || !gemAnimEndTR) {
        Engine::Log::Warning("GemContoller: the gem flight has no start or end anchor");
        return;
    }
    Engine::Ref<GemContoller> self = this;
    // Start times are staggered by 0.03 seconds: with 20 gems the last one leaves after 0.57
    // seconds and lands after 1.82.
    const int count = std::max(1, gemImageCount);
    for (int i = 0; i < count; ++i) {
        Gem* gem = GiveMeAGem();
        if (!gem) return;
        gem->gameObject().SetActive(true);
        gem->InitAroundRandomPlaceAndAnimate(0, *gemAnimStartTr, GemFlightRadius, *gemAnimEndTR,
                                             GemFlightDuration, static_cast<float>(i) * GemStagger,
                                             [self](Gem& arrived) {
                                                 if (self) self->GemArrived(arrived);
                                             });
    }
}

// Takes the front gem of the free list, or makes one when the list is empty, so the pool grows to
// the largest number in use at once. Returns null if the template yields no Gem, and AnimateGems
// then launches no more.
Gem* GemContoller::GiveMeAGem() {
    if (awaiableGems.empty()) {
        Engine::GameObject* made = gemPrefab ? Engine::Instantiate(gemPrefab, gemParent.Get()) : nullptr;
        Gem* gem = made ? made->GetComponent<Gem>() : nullptr;
        if (!gem) {
            Engine::Log::Error("GemContoller: the gem template makes no Gem");
            return nullptr;
        }
        awaiableGems.emplace_back(gem);
    }
    // Copied before the erase, which destroys the list's own reference.
    Engine::Ref<Gem> gem = awaiableGems.front();
    awaiableGems.erase(awaiableGems.begin());
    unawailableGems.push_back(gem);
    return gem.Get();
}

void GemContoller::RecycleGem(Gem& gem) {
    auto it = std::find(unawailableGems.begin(), unawailableGems.end(), &gem);
    // A gem that is not in use is ignored, so recycling it twice cannot put it in the free list
    // twice.
    if (it == unawailableGems.end()) return;
    unawailableGems.erase(it);
    awaiableGems.emplace_back(&gem);
    gem.gameObject().SetActive(false);
}

void GemContoller::ResetAllGems() {
    for (const Engine::Ref<Gem>& gem : unawailableGems)
        if (gem) gem->gameObject().SetActive(false);
}

void GemContoller::GemArrived(Gem& gem) {
    // Gems still waiting for their delay count as in flight, because their picture is enabled at
    // launch. An early arrival is therefore not mistaken for the last one.
    const bool othersInFlight =
        std::any_of(unawailableGems.begin(), unawailableGems.end(), [&gem](const Engine::Ref<Gem>& other) {
            return other && other.Get() != &gem && !other->IsArrived();
        });
    RecycleGem(gem);
    if (Managers::HapticManager* haptics = Haptics()) haptics->LightImpact();
    if (othersInFlight) {
        // Integer division: 130 gems over 20 pictures add 6 per arrival, 114 after nineteen, and
        // the last arrival brings the missing 16 through the stored balance.
        lastGemBeforeEarn += lastEarnedGem / std::max(1, gemImageCount);
        if (gemText) gemText->text = std::to_string(lastGemBeforeEarn);
        return;
    }
    if (Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
        canvases && canvases->levelFinishUI)
        canvases->levelFinishUI->NextButtonClicked();
    // The stored balance, so the division's remainders never show.
    UpdateGemTextFromData();
    WriteTrace();
    StopRoutine(counterReturnRoutine);
    counterReturnRoutine = StartRoutine(ReturnCounterAfterCover());
}

void GemContoller::LiftCounter() {
    // A return still pending from an earlier reward would otherwise drop the counter in the middle
    // of this one.
    StopRoutine(counterReturnRoutine);
    if (!counterGroup) return;
    Engine::Ref<Engine::CanvasGroup> group = counterGroup;
    Engine::Tweens::Kill(group);
    // Only a counter that is not yet lifted fades in from zero; one already lifted continues from
    // its current alpha without a flicker.
    if (!group->ignoreParentGroups) group->alpha = 0.0f;
    group->ignoreParentGroups = true;
    group->interactable = group->blocksRaycasts = false;
    Engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.25f);
}

Engine::Routine GemContoller::ReturnCounterAfterCover() {
    co_await Engine::WaitForSeconds(CounterReturnDelay);
    ReturnCounterToMainMenu();
}

// Undoes LiftCounter. The fade is killed first, since it would go on writing alpha after the value
// set here. Calling it again leaves the same state.
void GemContoller::ReturnCounterToMainMenu() {
    if (!counterGroup) return;
    Engine::Tweens::Kill(counterGroup);
    counterGroup->ignoreParentGroups = false;
    counterGroup->alpha = 1.0f;
    counterGroup->interactable = counterGroup->blocksRaycasts = true;
}

// Called after the last arrival, so the booked amount includes the multiplier. A levelId of -1
// means there is no LevelManager.
void GemContoller::WriteTrace() const {
    if (!Utility::GameTrace::Enabled()) return;
    const Managers::LevelManager* levels = Managers::LevelManager::Instance();
    const Managers::DataManager* data = Managers::DataManager::Instance();
    Utility::GameTrace::Write({{"event", "reward"},
                               {"levelId", levels ? levels->GetLevelId() : -1},
                               {"bonus", bonusOfLevel},
                               {"revenge", inRevenge},
                               {"booked", lastEarnedGem},
                               {"multiplier", multiplierOfLevel},
                               {"gemCount", data ? data->Player().gemCount : 0}});
}

}  // namespace Core::Ui
