#pragma once

#include "platform/ui/UiEvent.h"

// A parameterless event that can be wired in scene builders; nothing raises one yet.
class SimpleEvent : public Engine::UiEvent<> {};
