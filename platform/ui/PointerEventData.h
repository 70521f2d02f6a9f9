#pragma once

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Engine {

class Graphic;

// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;      // of its canvas
    int depth = 0;             // position in its canvas's draw order; higher draws later (on top)
    bool interactable = true;  // the canvas groups above it allow interaction
    glm::vec2 screenPosition{0.0f};
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// The pointer as handlers see it. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // since the previous pointer event
    glm::vec2 pressPosition{0.0f};
    int button = 0;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerPress;  // the object handling the press
    Ref<GameObject> pointerDrag;   // the object receiving drag events
    bool dragging = false;
    bool eligibleForClick = false;
};

// Handlers are found on the graphic that was hit or, failing that, on its nearest parent that has one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Fires on release over the same handler that took the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Drags begin once the pointer has moved EventSystem::pixelDragThreshold pixels from the press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& /*eventData*/) {}
    virtual void OnDrag(PointerEventData& eventData) = 0;
    virtual void OnEndDrag(PointerEventData& /*eventData*/) {}
};

}  // namespace Engine
