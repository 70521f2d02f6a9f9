/*
 * Keeps a control's tint in step with its state. Pointer events change the pressed flag and tint
 * at once, while LateUpdate tints again to pick up changes that come with no event, such as a
 * canvas group being switched off.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace Engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Otherwise a control disabled while held would still count as pressed when enabled again.
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == SelectableTransition::ColorTint)
        g->SetStateTint(Color::White());
}

void Selectable::LateUpdate() {
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable && groups_.For(gameObject()).interactable;
}

bool Selectable::isSelected() const {
    EventSystem* es = EventSystem::current();
    return es && es->currentSelectedGameObject() == &gameObject();
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    pressed_ = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic.Get();
    if (!g) {  // the graphic may be added after us
        targetGraphic = GetComponent<Graphic>();
        g = targetGraphic.Get();
    }
    if (!g || transition != SelectableTransition::ColorTint) return;
    // Disabled wins over pressed. The multiplier below scales alpha too: 0.5 with a multiplier of
    // 2 becomes 1.
    Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    const float m = colors.colorMultiplier;
    g->SetStateTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

}  // namespace Engine
