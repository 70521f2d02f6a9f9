/*
 * Turns an area given in canvas units into anchors on the element's parent, so the element covers
 * that area wherever the parent sits. Both components look up their canvas on each layout pass and
 * share the same fitting step. They leave the element alone when it has no canvas or is itself the
 * canvas's object.
 */
#include "platform/ui/SafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

// Anchors the rect so that it covers `area` (canvas units) whatever its parent's rect; per axis only where
// asked, else it fills the parent on that axis.
void FitTo(RectTransform& rt, const UiRect& area, bool conformX, bool conformY) {
    const RectTransform* parent = rt.parentRectTransform();
    RectGeometry parentGeometry = parent ? parent->geometry() : RectGeometry{};
    if (parent)
        if (const Canvas* root = parent->GetComponent<Canvas>(); root && root->isRootCanvas())
            parentGeometry = root->ContentGeometry();
    const UiRect& parentRect = parentGeometry.rect;
    // An empty parent would mean dividing by zero below, so the element keeps the anchors it has.
    if (parentRect.width <= 0 || parentRect.height <= 0) return;
    const glm::vec2 localMin = parentGeometry.ToLocal(area.min());
    const glm::vec2 localMax = parentGeometry.ToLocal(area.max());
    // Anchors are fractions of the parent's rect: with a local left edge of -100 and a width of
    // 200, a local x of -50 gives (-50 + 100) / 200 = 0.25. An area reaching past the parent gives
    // values outside 0..1.
    glm::vec2 anchorMin = (localMin - parentRect.min()) / parentRect.size();
    glm::vec2 anchorMax = (localMax - parentRect.min()) / parentRect.size();
    if (!conformX) anchorMin.x = 0, anchorMax.x = 1;
    if (!conformY) anchorMin.y = 0, anchorMax.y = 1;
    rt.SetAnchors(anchorMin, anchorMax);
    // With no size delta and no offset, the anchors alone decide the box.
    rt.sizeDelta = glm::vec2(0.0f);
    rt.anchoredPosition = glm::vec2(0.0f);
}

}  // namespace

void SafeArea::Awake() {
    RectTransform::Require(gameObject());
}

void SafeArea::ApplyLayout() {
    RectTransform& rt = RectTransform::Require(gameObject());
    const Canvas* canvas = rt.canvas();
    if (!canvas || GetComponent<Canvas>() == canvas) return;
    FitTo(rt, canvas->SafeAreaRect(), conformX, conformY);
}

void ScreenFill::Awake() {
    RectTransform::Require(gameObject());
}

void ScreenFill::ApplyLayout() {
    RectTransform& rt = RectTransform::Require(gameObject());
    const Canvas* canvas = rt.canvas();
    if (!canvas || GetComponent<Canvas>() == canvas) return;
    const glm::vec2 size = canvas->size();
    FitTo(rt, UiRect{0.0f, 0.0f, size.x, size.y}, true, true);
}

}  // namespace Engine
