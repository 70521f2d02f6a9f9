#pragma once

#include "platform/core/Component.h"
#include "platform/ui/LayoutController.h"

namespace Engine {

// Fits its rect transform to the screen's safe area (notches, rounded corners, home indicator), whatever
// the parent's rect, by setting anchors each canvas update.
class SafeArea : public Component, public ILayoutController {
public:
    bool conformX = true;
    bool conformY = true;

    void Awake() override;
    void ApplyLayout() override;
};

}  // namespace Engine
