#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

// An on/off switch: a click flips it; `graphic` (the check mark) is shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    void Awake() override;
    void LateUpdate() override;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);  // notifies when the value changes
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace Engine
