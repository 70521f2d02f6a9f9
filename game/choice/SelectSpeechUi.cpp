/*
 * Offers three replies, takes one answer and starts the run. Initialize fills the labels,
 * activates the panel and fades it in after a delay; HaveSpeechButtonSelected, reached by a number
 * key or called from outside, shows the line on the player's model, starts the walk and fades the
 * panel out. waitingForPick allows one answer per Initialize, and both fades share fadeTween, so a
 * new fade replaces the one in progress.
 */
#include "game/choice/SelectSpeechUi.h"

#include "game/flow/GameManager.h"
#include "game/judging/Speeches.h"
#include "game/runway/Outfit.h"
#include "game/runway/PlayerController.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Core::Ui {

using namespace Engine;

namespace {

Managers::PlayerController* Runway() {
    Managers::GameManager* game = Managers::GameManager::Instance();
    return game ? game->playerController.Get() : nullptr;
}

}  // namespace

void SelectSpeechUi::Awake() {
    // The pulse repeats without end: 0.5 s to reach 1.2 and 0.5 s back.
    if (Transform* hint = pickOneTransform.Get())
        hintTween = Tweens::Scale(*hint, HintScale, HintPulseDuration)
                        .SetEase(Ease::InOutSine)
                        .SetLoops(-1, LoopType::Yoyo);
}

bool SelectSpeechUi::AcceptsInput() const {
    if (!waitingForPick || !canvasGroup) return false;
    const CanvasGroupState state = CanvasGroup::Effective(canvasGroup->gameObject());
    return state.interactable && state.blocksRaycasts && state.alpha > 0.0f;
}

void SelectSpeechUi::Update() {
    if (!AcceptsInput()) return;
    constexpr KeyCode slotKeys[OptionCount] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
    for (int i = 0; i < OptionCount; ++i)
        if (Input::GetKeyDown(slotKeys[i])) {
            // Leaves after the first key found, so with two keys in one frame the lower slot
            // answers.
            HaveSpeechButtonSelected(i);
            return;
        }
}

void SelectSpeechUi::Fade(float alpha, float delay) {
    fadeTween.Kill(false);
    const Ref<CanvasGroup> group = canvasGroup;
    if (!group) return;
    fadeTween = Tweens::To(
        group, [group] { return group ? group->alpha : 0.0f; },
        [group](float a) {
            if (group) group->alpha = a;
        },
        alpha, FadeDuration);
    fadeTween.SetDelay(delay);
}

void SelectSpeechUi::Initialize(const std::vector<std::string>& speeches) {
    if (speeches.size() < OptionCount)
        Log::Error("Speech panel: {} replies offered, {} are needed", speeches.size(), OptionCount);
    for (size_t i = 0; i < speechTexts.size(); ++i)
        if (Text* label = speechTexts[i].Get())
            label->text = i < speeches.size() ? speeches[i] : std::string();
    if (GameObject* object = panel.Get()) object->SetActive(true);
    // Set before the group check, so a direct call can still answer when the canvas group is
    // missing; the keys cannot, as AcceptsInput needs the group.
    waitingForPick = true;
    const Ref<CanvasGroup> group = canvasGroup;
    if (!group) {
        Log::Error("Speech panel '{}': canvas group missing", gameObject().name);
        return;
    }
    // No press reaches the replies before they can be seen.
    group->interactable = group->blocksRaycasts = false;
    Fade(1.0f, FadeInDelay);
    // Input opens when the fade begins after its 2 s delay, not when it ends, so a reply can be
    // picked while still fading in.
    fadeTween.OnStart([group] {
        if (group) group->interactable = group->blocksRaycasts = true;
    });
}

void SelectSpeechUi::HaveSpeechButtonSelected(int index) {
    // One answer per exchange: a second press while the panel fades out would start the run twice.
    if (!waitingForPick) return;
    waitingForPick = false;
    Managers::PlayerController* runway = Runway();
    if (!runway) Log::Error("Speech panel: no runway to start");
    Models::Outfit* model = runway ? runway->myCharacter.Get() : nullptr;
    if (auto* speeches = model ? model->gameObject().GetComponentInChildren<Models::Speeches>(true) : nullptr)
        speeches->ShowMySpeech(index);
    else
        Log::Error("Speech panel: the player's model has no speeches");
    // The run starts even when no speech could be shown, so missing speeches do not hold up the
    // round.
    if (runway) runway->StartWalkingFromTheFront();

    const Ref<CanvasGroup> group = canvasGroup;
    if (!group) return;
    group->interactable = group->blocksRaycasts = false;
    Fade(0.0f, 0.0f);
    const Ref<GameObject> panelObject = panel;
    // Deactivating the panel at once would cut off the 0.5 s fade, so it waits for the end.
    fadeTween.OnComplete([panelObject] {
        if (panelObject) panelObject->SetActive(false);
    });
}

}  // namespace Core::Ui
