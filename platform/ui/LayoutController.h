#pragma once

#include <vector>

namespace Engine {

class Component;

// A component that positions or sizes rect transforms (layout groups, safe areas). Canvases run the
// enabled ones parent-first before raycasting and drawing, so children see their parent's final rect.
class ILayoutController {
public:
    ILayoutController();
    virtual ~ILayoutController();
    ILayoutController(const ILayoutController&) = delete;
    ILayoutController& operator=(const ILayoutController&) = delete;
    virtual void ApplyLayout() = 0;

    // Every layout controller alive, in creation order: the canvases look here instead of casting every
    // component of every interface object each frame.
    static const std::vector<ILayoutController*>& All();
    // The component this controller is (null if it is none).
    Component* AsComponent() const;

private:
    mutable Component* component_ = nullptr;
    mutable bool resolved_ = false;
};

}  // namespace Engine
