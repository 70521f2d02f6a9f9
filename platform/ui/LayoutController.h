#pragma once

namespace Engine {

// A component that positions or sizes rect transforms (layout groups, safe areas). Canvases run the
// enabled ones parent-first before raycasting and drawing, so children see their parent's final rect.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace Engine
