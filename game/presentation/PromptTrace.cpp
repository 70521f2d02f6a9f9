/*
 * Forwards prompt steps reported by the SDK to the game trace while tracing is enabled; a step's
 * own fields replace the default tag on a clash.
 */
#include "game/presentation/PromptTrace.h"

#include "game/presentation/GameTrace.h"
#include "sdk/prompts/PromptEvents.h"

namespace Core::Utility {

void InstallPromptTrace() {
    TavikSdk::Api::PromptEvents::SetListener([](const nlohmann::json& step) {
        if (!GameTrace::Enabled()) return;
        nlohmann::json event = {{"event", "prompt"}};
        event.update(step);
        GameTrace::Write(event);
    });
}

void RemovePromptTrace() {
    TavikSdk::Api::PromptEvents::SetListener({});
}

}  // namespace Core::Utility
