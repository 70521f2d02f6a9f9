#pragma once

#include <string>

#include "platform/app/GameDriver.h"

namespace Engine {

// Connects GameDriver::Tap and GameDriver::Drag to the event system: presses are injected at the element's
// screen centre and travel through the input step like a real finger. Drag offsets are canvas units from
// that centre (y up). The driver's world needs InstallUi.
void InstallUiDriverHooks();

}  // namespace Engine
