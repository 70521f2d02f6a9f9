/*
 * Runs one timed choice from opening to commit. OpenUIWithTheseCombins fills the cards, fades the
 * panel in and starts the countdown; a pick previews its sprite on currentOutfit; the apply button
 * or the end of the countdown then leads to Apply, which closes the panel and hands the choice to
 * the player controller. selectedSprite carries the choice between these steps and stays null
 * until a card with a picture is picked. Input depends on the canvas group's blocksRaycasts, which
 * is set only after the fade-in and cleared as soon as closing begins.
 */
#include "game/choice/SelectCombinUI.h"

#include <nlohmann/json.hpp>

#include "game/choice/SelectCombinOption.h"
#include "game/data/DataManager.h"
#include "game/core/ChoiceCorrectness.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTrace.h"
#include "game/presentation/HapticManager.h"
#include "game/runway/PlatformManager.h"
#include "game/runway/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "sdk/core/TavikRemoteParameters.h"

namespace Core::Ui {

using namespace Engine;
using TavikSdk::Api::AbTesting::ClothingChangeType;
using TavikSdk::Api::AbTesting::TavikRemoteParameters;

namespace {

glm::vec2 CanvasPoint(const RectTransform& rt) {
    return rt.geometry().origin;
}

// Moves the element's pivot to a canvas point, whatever scale its parents have at the moment.
void SetCanvasPoint(RectTransform& rt, glm::vec2 point) {
    // anchoredPosition is in the parent's units, so the canvas distance is divided by the parent's
    // scale: with the panel at 0.3, moving 30 canvas units takes a change of 100. An axis with
    // scale 0 is left alone, as nothing can be divided by it.
    const RectTransform* parent = rt.parentRectTransform();
    const glm::vec2 parentScale = parent ? parent->geometry().scale : glm::vec2(1.0f);
    const glm::vec2 delta = point - CanvasPoint(rt);
    if (parentScale.x != 0.0f) rt.anchoredPosition.x += delta.x / parentScale.x;
    if (parentScale.y != 0.0f) rt.anchoredPosition.y += delta.y / parentScale.y;
}

Tween FadeGroup(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> target = &group;
    return Tweens::To(
        target, [target] { return target ? target->alpha : 0.0f; },
        [target](float a) {
            if (target) target->alpha = a;
        },
        alpha, duration);
}

nlohmann::json NameOrNull(const SpritePtr& sprite) {
    return sprite ? nlohmann::json(sprite->name) : nlohmann::json(nullptr);
}

}  // namespace

void SelectCombinUI::Start() {
    audioManager = Audio::AudioManager::Instance();
}

bool SelectCombinUI::AcceptsInput() const {
    if (!combinSelectionCG) return false;
    const CanvasGroupState state = CanvasGroup::Effective(combinSelectionCG->gameObject());
    // AnimatePanel leaves interactable on during the closing fade, so blocksRaycasts is the flag
    // that stops a second commit.
    return state.interactable && state.blocksRaycasts && state.alpha > 0.0f;
}

void SelectCombinUI::Update() {
    if (!AcceptsInput()) return;
    constexpr KeyCode slotKeys[OptionCount] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
    // Keys go through ButtonClicked just like a press, so selection and haptics match. If two slot
    // keys go down in one frame, both are handled and the higher slot stays selected.
    for (int i = 0; i < OptionCount && i < static_cast<int>(selectCombinOptions.size()); ++i) {
        SelectCombinOption* option = selectCombinOptions[i].Get();
        if (!Input::GetKeyDown(slotKeys[i]) || !option || !option->gameObject().activeInHierarchy()) continue;
        if (option->button && option->button->IsInteractable()) option->ButtonClicked();
    }
    // Checked after the slot keys, so a number and Enter in the same frame can commit the card
    // just picked.
    if (Input::GetKeyDown(KeyCode::Return) && applyButton && applyButton->IsInteractable())
        ApplyButtonClicked();
}

void SelectCombinUI::OpenUIWithTheseCombins(Models::Outfit& outfit,
                                            const Models::Outfit::Clothing& clothing) {
    // Without this reset a timeout with no pick would commit the previous opening's sprite.
    selectedSprite.reset();
    for (int i = 0; i < OptionCount && i < static_cast<int>(selectCombinOptions.size()); ++i)
        if (selectCombinOptions[i]) selectCombinOptions[i]->gameObject().SetActive(true);

    const auto& variations = clothing.variations;
    if (variations.size() < OptionCount)
        Log::Error("Choice panel: the {} piece has {} variations, {} are needed",
                   ToString(clothing.clothingType), variations.size(), OptionCount);
    shownClothingType = clothing.clothingType;
    shownVariationNames.clear();
    for (const auto& variation : variations) shownVariationNames.push_back(variation.GetName());

    // A random rotation keeps the data's cyclic order but moves the good one around.
    const int rotation = Random::RangeExclusive(0, OptionCount);
    const Managers::DataManager* data = Managers::DataManager::Instance();
    for (int slot = 0; slot < OptionCount; ++slot) {
        // With rotation 2 the slots show variations 2, 0 and 1. If the piece has only two
        // variations, slot 0 then gets an empty name and no picture.
        const size_t index = static_cast<size_t>((slot + rotation) % OptionCount);
        slotVariationNames[slot] = index < variations.size() ? variations[index].GetName() : std::string();
        if (slot >= static_cast<int>(selectCombinOptions.size()) || !selectCombinOptions[slot]) continue;
        SpritePtr sprite = data && !slotVariationNames[slot].empty()
                               ? data->GetSpriteByName(slotVariationNames[slot])
                               : nullptr;
        selectCombinOptions[slot]->SetPartCombination(sprite, this);
    }
    currentOutfit = &outfit;
    DeactiveAll();
    AnimatePanel(true, 0.0f);
    // The clock starts together with the fade-in, so 0.2 s of the 6.5 s pass before the panel
    // takes input.
    StartTimer();
}

void SelectCombinUI::CombinSelected(SelectCombinOption& option) {
    if (applyButton) applyButton->interactable = true;
    DeactiveAll();
    option.SetBgSprite(selectedBackground);
    // The sprite is read from the card itself, so the choice is whatever picture
    // SetPartCombination put there. ChangeClothing previews it at once, and a later pick simply
    // replaces it before the commit.
    selectedSprite = option.image ? option.image->sprite : nullptr;
    if (currentOutfit) currentOutfit->ChangeClothing(selectedSprite);
    if (audioManager) audioManager->PlaySound(Audio::AudioManager::ClothingSelectionKey, -1.0f, false, 0.0f);
    // On the first pick the button is still invisible, so it jumps to the card's x and fades in
    // there; later picks slide it. The flag turns true only when the fade ends, so a second pick
    // within those 0.15 s jumps too.
    if (isApplyButtonVisible) {
        MoveApplyButton(option, true);
    } else {
        MoveApplyButton(option, false);
        ShowApplyButton(true);
    }
}

void SelectCombinUI::ApplyButtonClicked() {
    Apply(false);
}

// notselected means the countdown ran out, not that nothing was picked: a card chosen before the
// timeout is still in selectedSprite and is committed here.
void SelectCombinUI::Apply(bool notselected) {
    if (currentOutfit) currentOutfit->ChangeClothing(selectedSprite);
    Managers::HapticManager* haptics = Managers::HapticManager::Instance();
    if (notselected) {
        if (haptics) haptics->RigidImpact();
    } else {
        if (haptics) haptics->SoftImpact();
        if (audioManager) audioManager->PlaySound(Audio::AudioManager::ChangeKey, -1.0f, false, 0.0f);
    }
    AnimatePanel(false, CloseDelay);
    if (playerController) playerController->TimeSpeedUp(selectedSprite, SpeedUpDuration, !notselected);
    // After a press the countdown is still running and would commit again through TimeIsUp; after
    // a timeout its handle is already empty.
    StopTimer();
    if (TavikRemoteParameters::GetClothingChangeType() == ClothingChangeType::VariantB && playerController &&
        playerController->myCharacter)
        if (auto* platforms = Managers::PlatformManager::Instance())
            platforms->PullPlatformsTowardsPlayer(playerController->myCharacter->currentClothingIndex);
    if (Utility::GameTrace::Enabled()) WriteChoiceTrace(notselected);
}

void SelectCombinUI::TimeIsUp() {
    Apply(true);
}

void SelectCombinUI::StartTimer() {
    // Stopping the old routine first keeps two countdowns from running at once and committing
    // twice.
    StopRoutine(countdown);
    countdown = StartRoutine(Countdown());
}

void SelectCombinUI::StopTimer() {
    StopRoutine(countdown);
}

Routine SelectCombinUI::Countdown() {
    float remaining = CountdownDuration;
    while (remaining > 0.0f) {
        ShowRemainingTime(remaining / CountdownDuration);
        // Frame time, not the runway's slow motion: the player gets the full 6.5 s at any runway speed.
        remaining -= Time::deltaTime();
        co_await EndOfFrame();
    }
    // The loop last drew a fraction above zero, so the empty bar needs its own draw.
    ShowRemainingTime(0.0f);
    countdown = {};  // this routine ends with the commit; nothing is left to stop
    TimeIsUp();
}

// A fraction of 1 puts the indicator at timerEnd and 0 at timerStart, so it travels back towards
// the start. With x from 100 to 500, a quarter of the time left gives 100 + 400 * 0.25 = 200.
void SelectCombinUI::ShowRemainingTime(float fraction) {
    if (timeImage) timeImage->SetFillAmount(fraction);
    if (timeIndicator && timerStart && timerEnd) {
        const glm::vec2 start = CanvasPoint(*timerStart);
        SetCanvasPoint(*timeIndicator, start + (CanvasPoint(*timerEnd) - start) * fraction);
    }
}

void SelectCombinUI::AnimatePanel(bool open, float delay) {
    CanvasGroup* group = combinSelectionCG.Get();
    if (!group) return;
    group->interactable = true;
    group->blocksRaycasts = false;
    // The four tweens are stopped before new ones start, since old and new would otherwise write
    // the same alpha, scale and button position.
    applyButtonFadeTween.Kill();
    applyButtonMoveTween.Kill();
    panelFadeTween.Kill();
    panelScaleTween.Kill();
    Ref<CanvasGroup> groupRef = group;
    Transform& panel = group->transform();
    if (open) {
        HideApplyButton(false);
        // HideApplyButton does not touch this flag, so it is cleared here; otherwise the first
        // pick of the next opening would slide an invisible button and never fade it in.
        isApplyButtonVisible = false;
        if (applyButton) applyButton->interactable = false;
        panelFadeTween = FadeGroup(*group, 1.0f, openCloseDuration).SetDelay(delay).OnComplete([groupRef] {
            if (groupRef) groupRef->blocksRaycasts = true;
        });
        panel.localScale = glm::vec3(openCloseScale);
        panelScaleTween =
            Tweens::Scale(panel, panelMaxScale, openCloseDuration).SetEase(Ease::OutBack).SetDelay(delay);
    } else {
        HideApplyButton(true);
        isApplyButtonVisible = false;
        Ref<Button> button = applyButton;
        // With the 0.1 s delay and the 0.2 s fade, interactable goes off about 0.3 s after the
        // commit, while blocksRaycasts has been off since closing began.
        panelFadeTween =
            FadeGroup(*group, 0.0f, openCloseDuration).SetDelay(delay).OnComplete([groupRef, button] {
                if (groupRef) groupRef->interactable = groupRef->blocksRaycasts = false;
                if (button) button->interactable = false;
            });
        panel.localScale = panelMaxScale;
        panelScaleTween =
            Tweens::Scale(panel, openCloseScale, openCloseDuration).SetEase(Ease::OutBack).SetDelay(delay);
    }
}

void SelectCombinUI::ShowApplyButton(bool animated) {
    applyButtonFadeTween.Kill();
    if (!applyButtonCanvasGroup) return;
    if (!animated) {
        applyButtonCanvasGroup->alpha = 1.0f;
        applyButtonFadeTween = {};
        isApplyButtonVisible = true;
        return;
    }
    Ref<SelectCombinUI> self = this;
    applyButtonFadeTween = FadeGroup(*applyButtonCanvasGroup, 1.0f, ApplyButtonDuration)
                               .SetEase(Ease::OutSine)
                               .OnComplete([self] {
                                   if (self) self->isApplyButtonVisible = true;
                               });
}

void SelectCombinUI::HideApplyButton(bool animated) {
    applyButtonFadeTween.Kill();
    if (!applyButtonCanvasGroup) return;
    if (!animated) {
        applyButtonCanvasGroup->alpha = 0.0f;
        applyButtonFadeTween = {};
        return;
    }
    applyButtonFadeTween =
        FadeGroup(*applyButtonCanvasGroup, 0.0f, ApplyButtonDuration).SetEase(Ease::InSine);
}

void SelectCombinUI::MoveApplyButton(SelectCombinOption& option, bool animated) {
    applyButtonMoveTween.Kill();
    if (!applyButtonRt || !option.applyButtonTargetRt) return;
    const float targetX = CanvasPoint(*option.applyButtonTargetRt).x;
    if (!animated) {
        SetCanvasPoint(*applyButtonRt, {targetX, CanvasPoint(*applyButtonRt).y});
        applyButtonMoveTween = {};
        return;
    }
    Ref<RectTransform> rt = applyButtonRt;
    applyButtonMoveTween = Tweens::To(
                               rt, [rt] { return rt ? CanvasPoint(*rt).x : 0.0f; },
                               [rt](float x) {
                                   if (rt) SetCanvasPoint(*rt, {x, CanvasPoint(*rt).y});
                               },
                               targetX, ApplyButtonDuration)
                               .SetEase(Ease::OutBack);
}

void SelectCombinUI::DeactiveAll() {
    for (const auto& option : selectCombinOptions)
        if (option) option->SetBgSprite(notSelectedBackground);
}

void SelectCombinUI::WriteChoiceTrace(bool timedOut) const {
    nlohmann::json aiVariations = nlohmann::json::array();
    nlohmann::json event = {{"event", "choice"}};
    // Without a player controller the trace falls back to the outfit the panel was opened for, and
    // the AI fields stay empty.
    Models::Outfit* player = playerController ? playerController->myCharacter.Get() : currentOutfit.Get();
    Models::Outfit* ai = playerController ? playerController->aiCharacter.Get() : nullptr;
    if (ai)
        if (const Models::Outfit::Clothing* piece = ai->CurrentClothing())
            for (const auto& variation : piece->variations) aiVariations.push_back(variation.GetName());
    event["index"] = player ? player->currentClothingIndex : -1;
    event["clothingType"] = std::string(ToString(shownClothingType));
    event["variations"] = shownVariationNames;
    event["aiVariations"] = std::move(aiVariations);
    event["options"] = slotVariationNames;
    // Null means no pick, or a card without a picture. A name together with timedOut true means a
    // card was picked but not confirmed.
    event["picked"] = NameOrNull(selectedSprite);
    event["timedOut"] = timedOut;
    event["playerCorrectness"] = std::string(
        ToString(currentOutfit ? currentOutfit->currentChosenClothingGoodness : ChoiceCorrectness::Empty));
    event["aiVariation"] = ai ? ai->currentChosenVariationName : std::string();
    event["aiCorrectness"] =
        std::string(ToString(ai ? ai->currentChosenClothingGoodness : ChoiceCorrectness::Empty));
    Utility::GameTrace::Write(event);
}

}  // namespace Core::Ui
