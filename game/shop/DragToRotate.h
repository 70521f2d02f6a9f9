#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Core::Ui {

// The drag area over the shop's display character: the character turns by the horizontal distance between
// the finger and an anchor that lags behind it.
class DragToRotate : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IDragHandler {
public:
    glm::vec3 firstClick{0.0f};
    glm::vec3 currentMousePos{0.0f};
    glm::vec3 drag{0.0f};
    bool selected = false;
    Engine::Ref<Engine::Transform> rotateByDrag;
    float speedMultiplier = 0.4f;
    float lerpSpeed = 0.25f;

    void PointerDown(glm::vec2 position);
    void Drag(glm::vec2 position);
    void EndDrag();
    void ResetRotation();

    void OnPointerDown(Engine::PointerEventData& eventData) override { PointerDown(eventData.position); }
    void OnPointerUp(Engine::PointerEventData&) override { EndDrag(); }
    void OnDrag(Engine::PointerEventData& eventData) override { Drag(eventData.position); }
    void OnEndDrag(Engine::PointerEventData&) override { EndDrag(); }
};

}  // namespace Core::Ui
