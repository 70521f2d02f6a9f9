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

// Stretches its rect transform over the whole screen, whatever the parent's rect: a backdrop or a dimmer
// that must reach under a notch and the banner while the content of its screen keeps out of them.
class ScreenFill : public Component, public ILayoutController {
public:
    void Awake() override;
    void ApplyLayout() override;
};

}  // namespace Engine
