/*
 * Merges each prompt step into one JSON object and passes it to the listener first and the trace
 * second, doing nothing when neither is there to take it.
 */
#include "sdk/prompts/PromptEvents.h"

#include <utility>

#include "platform/core/Trace.h"

namespace TavikSdk::Api {
namespace {

PromptEvents::Listener& CurrentListener() {
    static PromptEvents::Listener listener;
    return listener;
}

}  // namespace

void PromptEvents::SetListener(Listener listener) {
    CurrentListener() = std::move(listener);
}

void PromptEvents::Emit(std::string_view kind, std::string_view step, nlohmann::json fields) {
    const Listener& listener = CurrentListener();
    if (!listener && !Engine::Trace::Enabled()) return;
    if (!fields.is_object()) fields = nlohmann::json::object();
    fields["kind"] = kind;
    fields["step"] = step;
    if (listener) listener(fields);
    if (Engine::Trace::Enabled()) {
        nlohmann::json event = {{"event", "prompt"}};
        // The caller's fields are merged last, so a field named "event" would replace "prompt"
        // here.
        event.update(fields);
        Engine::Trace::Write(event);
    }
}

}  // namespace TavikSdk::Api
