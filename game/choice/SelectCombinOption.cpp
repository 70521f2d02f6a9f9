/*
 * Forwards a press on a card, from its button or from the panel's number keys, to the panel that
 * last filled the card, and then gives a light haptic tap.
 */
#include "game/choice/SelectCombinOption.h"

#include "game/choice/SelectCombinUI.h"
#include "game/presentation/HapticManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Core::Ui {

void SelectCombinOption::Awake() {
    if (!button) return;
    // The listener holds a Ref rather than a bare this, so a press after the component is gone
    // does nothing.
    Engine::Ref<SelectCombinOption> self = this;
    button->onClick.AddListener([self] {
        if (self) self->ButtonClicked();
    });
}

void SelectCombinOption::SetBgSprite(const Engine::SpritePtr& background) {
    if (bgImage) bgImage->sprite = background;
}

void SelectCombinOption::SetPartCombination(const Engine::SpritePtr& sprite, SelectCombinUI* panel) {
    if (image) {
        image->sprite = sprite;
        // A variation without a picture shows an empty card rather than a white block.
        image->SetEnabled(sprite != nullptr);
    }
    selectCombinUI = panel;
}

void SelectCombinOption::ButtonClicked() {
    if (selectCombinUI) selectCombinUI->CombinSelected(*this);
    if (auto* haptics = Managers::HapticManager::Instance()) haptics->LightImpact();
}

}  // namespace Core::Ui
