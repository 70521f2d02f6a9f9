#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/app/GameDriver.h"
#include "platform/core/Object.h"

namespace Engine {

// Where a finger would press an interface element: the element's screen centre (pixels, origin
// bottom-left), or in `problem` why no finger can press it ("not found", "inactive", "off screen at …").
struct UiPressPoint {
    Ref<GameObject> object;
    glm::vec2 centre{0.0f};
    float canvasScale = 1.0f;
    std::string problem;
};
UiPressPoint LocatePress(World& world, const std::string& path);
// LocatePress, plus what a press at the centre would meet right now: `problem` stays "" only when the press
// would reach the element and be taken — the verdict a tap gives afterwards. Bots look before they tap.
UiPressPoint ProbePress(World& world, const std::string& path);

// Connects GameDriver::Tap and GameDriver::Drag to the event system: presses are injected at the element's
// screen centre and travel through the input step like a real finger. Drag offsets are canvas units from
// that centre (y up). The driver's world needs InstallUi.
void InstallUiDriverHooks();

}  // namespace Engine
