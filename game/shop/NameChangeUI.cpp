/*
 * Runs the rename popup from its opening animation to its own destruction. Update refreshes the
 * counter and the send button from the field's text, so no change event is needed. Sending stores
 * the name, has the runway character take it over, starts the closing animation and then shows the
 * name on the shop stage. Every way out goes through Exit, and closing_ keeps a send from running
 * again while the popup fades.
 */
#include "game/shop/NameChangeUI.h"

#include <string>

#include "game/data/DataManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/runway/CustomizationDecor.h"
#include "game/runway/Personality.h"
#include "game/runway/PlayerController.h"
#include "game/shop/ShopFade.h"
#include "game/shop/ShopUIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace Core::Ui {

void NameChangeUI::Update() {
    UpdateCharacterLimitTexts();
    UpdateSendButton();
}

void NameChangeUI::OpenUi() {
    closing_ = false;
    AnimatePanel();
}

void NameChangeUI::AnimatePanel() {
    if (Engine::Transform* panel = parent.Get()) {
        panel->localScale = glm::vec3(0.0f);
        Engine::Tweens::Scale(*panel, 1.0f, openDuration).SetEase(Engine::Ease::OutBack);
    }
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->alpha = 0.0f;
    // Input stays off until the fade ends at 0.25 s, half of openDuration, while the panel goes on
    // growing until 0.5 s.
    group->interactable = group->blocksRaycasts = false;
    Engine::Ref<Engine::CanvasGroup> target = group;
    Engine::Ref<Engine::InputField> field = inputField;
    FadeGroup(*group, 1.0f, openDuration * 0.5f).OnComplete([target, field] {
        target->interactable = target->blocksRaycasts = true;
        // Ready to type as soon as it takes input.
        if (field) field->ActivateInputField();
    });
}

void NameChangeUI::UpdateCharacterLimitTexts() {
    const Engine::InputField* field = inputField.Get();
    Engine::Text* counter = characterLimitText.Get();
    if (!field || !counter) return;
    counter->text = std::to_string(Engine::Utf8::CodePointCount(field->text())) + "/" +
                    std::to_string(field->characterLimit);
}

void NameChangeUI::UpdateSendButton() {
    const Engine::InputField* field = inputField.Get();
    Engine::Button* button = sendButton.Get();
    if (!field || !button) return;
    // Code points are counted instead of bytes: a single "ö" takes two bytes in UTF-8 but counts
    // as one, so the button stays unusable.
    const bool usable = Engine::Utf8::CodePointCount(field->text()) > 1;
    button->interactable = usable;
    if (auto* image = button->GetComponent<Engine::Image>())
        image->color = usable ? activeSendButtonColor : inactiveSendButtonColor;
}

void NameChangeUI::SendButton() {
    const Engine::InputField* field = inputField.Get();
    // The length is tested here again, so a send that does not come through the button obeys the
    // same rule.
    if (!field || closing_ || Engine::Utf8::CodePointCount(field->text()) <= 1) return;
    const std::string name = field->text();
    // The name is stored before SetName runs, because SetName gets no name passed to it.
    if (Managers::DataManager* data = Managers::DataManager::Instance()) data->SetFirstName(name);
    if (Managers::GameManager* game = Managers::GameManager::Instance(); game && game->playerController)
        if (Models::Personality* runway = game->playerController->GetMyPersonality()) runway->SetName();
    Exit();
    if (Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
        canvases && canvases->shopUIController)
        if (Models::CustomizationDecor* decor = canvases->shopUIController->customizationDecor.Get())
            decor->ShowName(name, true);
}

void NameChangeUI::Exit() {
    closing_ = true;
    if (Engine::InputField* field = inputField.Get()) field->DeactivateInputField();
    if (Engine::Transform* panel = parent.Get()) Engine::Tweens::Scale(*panel, 0.0f, closeDuration);
    Engine::CanvasGroup* group = canvasGroup.Get();
    // Without a group there is no fade whose end could destroy the popup, so it goes at once.
    if (!group) {
        Engine::Destroy(&gameObject());
        return;
    }
    group->interactable = group->blocksRaycasts = false;
    Engine::Ref<Engine::CanvasGroup> target = group;
    Engine::Ref<Engine::GameObject> self = &gameObject();
    // FadeGroup first kills an opening fade that still runs, so the two do not pull at the same
    // alpha.
    FadeGroup(*group, 0.0f, closeDuration).OnComplete([target, self] {
        target->alpha = 0.0f;
        if (self) Engine::Destroy(self.Get());
    });
}

void NameChanger::OnMouseUpAsButton() {
    if (Managers::CanvasManager* canvases = Managers::CanvasManager::Instance();
        canvases && canvases->shopUIController)
        canvases->shopUIController->OpenNameChangeUI();
}

}  // namespace Core::Ui
