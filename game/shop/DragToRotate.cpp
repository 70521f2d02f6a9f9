#include "game/shop/DragToRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace Core::Ui {

void DragToRotate::PointerDown(glm::vec2 position) {
    firstClick = glm::vec3(position, 0.0f);
    selected = true;
}

void DragToRotate::Drag(glm::vec2 position) {
    Engine::Transform* turned = rotateByDrag.Get();
    if (!turned || !selected) return;
    currentMousePos = glm::vec3(position, 0.0f);
    drag = currentMousePos - firstClick;
    firstClick = glm::mix(firstClick, currentMousePos, lerpSpeed);
    // About its own up axis; a drag to the right turns the front to the right.
    turned->localRotation =
        turned->localRotation * glm::angleAxis(glm::radians(-drag.x * speedMultiplier), glm::vec3(0, 1, 0));
}

void DragToRotate::EndDrag() {
    selected = false;
}

void DragToRotate::ResetRotation() {
    selected = false;
    if (Engine::Transform* turned = rotateByDrag.Get()) turned->localRotation = glm::quat(1, 0, 0, 0);
}

}  // namespace Core::Ui
