/*
 * Keeps an on/off flag and the enabled state of an optional graphic in step, reapplying it on
 * every change and late update.
 */
#include "platform/ui/Toggle.h"

namespace Engine {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();  // `graphic` may have been assigned after Awake
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    // Stored and shown before the listeners run, so a listener reading isOn() gets the new value.
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace Engine
