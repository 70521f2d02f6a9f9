/*
 * Passes a pointer click on to onClick while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine
