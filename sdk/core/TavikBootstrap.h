#pragma once

#include "sdk/core/Tavik.h"

namespace TavikSdk::Api {

inline constexpr const char* TavikObjectName = "Tavik";

// Creates the SDK object (the facade and its event publisher) at the root of the active scene, marked
// to survive every scene load, and returns the live facade: the new one, or the existing one when the
// SDK object already exists (the new copy then destroys itself at the end of the frame). Call it before
// the first game scene is built, outside a scene builder: the facade's creation then runs at once, and
// a configuration error throws TavikConfigurationError with nothing left behind.
Tavik* CreateTavikObject();

}  // namespace TavikSdk::Api
