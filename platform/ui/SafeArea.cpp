#include "platform/ui/SafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void SafeArea::Awake() {
    RectTransform::Require(gameObject());
}

void SafeArea::ApplyLayout() {
    RectTransform& rt = RectTransform::Require(gameObject());
    const Canvas* canvas = rt.canvas();
    if (!canvas || GetComponent<Canvas>() == canvas) return;
    const RectTransform* parent = rt.parentRectTransform();
    const RectGeometry parentGeometry = parent ? parent->geometry() : RectGeometry{};
    const UiRect& parentRect = parentGeometry.rect;
    if (parentRect.width <= 0 || parentRect.height <= 0) return;
    const UiRect safe = canvas->SafeAreaRect();
    const glm::vec2 localMin = parentGeometry.ToLocal(safe.min());
    const glm::vec2 localMax = parentGeometry.ToLocal(safe.max());
    glm::vec2 anchorMin = (localMin - parentRect.min()) / parentRect.size();
    glm::vec2 anchorMax = (localMax - parentRect.min()) / parentRect.size();
    if (!conformX) anchorMin.x = 0, anchorMax.x = 1;
    if (!conformY) anchorMin.y = 0, anchorMax.y = 1;
    rt.SetAnchors(anchorMin, anchorMax);
    rt.sizeDelta = glm::vec2(0.0f);
    rt.anchoredPosition = glm::vec2(0.0f);
}

}  // namespace Engine
