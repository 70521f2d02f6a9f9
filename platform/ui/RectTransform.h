#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class Canvas;
class Transform;

// Where a rect transform sits in canvas space: canvas point = origin + scale * local point, where local
// points are relative to the element's pivot (the space rect() is given in). Canvas units have y up and
// their origin at the lower-left of the canvas.
struct RectGeometry {
    UiRect rect;
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};

    glm::vec2 ToCanvas(glm::vec2 local) const { return origin + scale * local; }
    glm::vec2 ToLocal(glm::vec2 canvasPoint) const;  // the pivot when the scale is zero
    UiRect CanvasRect() const;
};

// The layout box of an interface element, placed against its parent's rect the usual way: the anchors pick
// a reference area in the parent, sizeDelta grows it, anchoredPosition moves the pivot from the anchor
// reference point. The Transform's localScale scales around the pivot and localPosition x/y add to
// anchoredPosition (so transform tweens move UI); z and rotation are ignored.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // The object's rect transform, added when missing.
    static RectTransform& Require(GameObject& object);
    // A new interface object under parent (may be null) with a rect transform.
    static RectTransform& Create(std::string name, Transform* parent);

    UiRect rect() const;  // local units, relative to the pivot
    RectGeometry geometry() const;
    // This element placed in a parent whose geometry is known; used to walk a canvas top-down.
    RectGeometry ChildGeometry(const RectGeometry& parent) const;

    // Corners lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> GetWorldCorners() const;   // canvas units
    std::array<glm::vec2, 4> GetScreenCorners() const;  // pixels, origin bottom-left like Input
    UiRect canvasRect() const;
    UiRect screenRect() const;
    glm::vec2 ScreenCenter() const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors at the parent's corners, no offsets.
    void Stretch();
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min, anchorMax = max; }

    // The root canvas this element draws on; null outside any canvas.
    Canvas* canvas() const;
    float canvasScaleFactor() const;  // screen pixels per canvas unit (1 outside a canvas)
    // The nearest rect transform above this one; null at the top.
    const RectTransform* parentRectTransform() const;
};

}  // namespace Engine
