#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class RectTransform;

// Scale facts a graphic needs to build its mesh.
struct UiMeshContext {
    float canvasScale = 1.0f;  // screen pixels per canvas unit, without the elements' own scale
};

// Something drawn on a canvas and, with raycastTarget, hit by presses over its rect. A disabled graphic
// neither draws nor takes presses.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void Awake() override;
    RectTransform& rectTransform();

    // Fills mesh for the given local rect; colours are `color` (the draw adds tint and group alpha).
    virtual void PopulateMesh(UiMesh& mesh, const UiRect& rect, const UiMeshContext& context) = 0;
    // Natural size in canvas units for layout groups that control child sizes; 0 means none.
    virtual glm::vec2 PreferredSize() { return glm::vec2(0.0f); }

    // Colour multiplied on top of `color` by a selectable's state (pressed, disabled).
    Color stateTint() const { return stateTint_; }
    void SetStateTint(const Color& tint) { stateTint_ = tint; }

private:
    Color stateTint_ = Color::White();
};

}  // namespace Engine
