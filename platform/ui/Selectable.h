#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
};

enum class SelectableTransition { None, ColorTint };

// Base of the controls: interactable state, press tint on the target graphic and selection.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isSelected() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // Called by the event system when the selection moves to or away from this control.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    void ApplyTransition();

private:
    bool pressed_ = false;
    mutable CanvasGroup::Answer groups_;  // asked every frame by the tint
};

}  // namespace Engine
