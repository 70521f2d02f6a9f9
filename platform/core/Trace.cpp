/*
 * Keeps one process-wide sink and passes events to it while one is installed.
 */
#include "platform/core/Trace.h"

#include <cmath>

#include "platform/core/World.h"

namespace Engine {
namespace {

Trace::Sink& CurrentSink() {
    static Trace::Sink sink;
    return sink;
}

}  // namespace

void Trace::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

bool Trace::Enabled() {
    return static_cast<bool>(CurrentSink());
}

void Trace::Write(const nlohmann::json& event) {
    if (CurrentSink()) CurrentSink()(event);
}

int64_t Trace::NowMs() {
    if (!World::HasCurrent()) return 0;
    // Rounds to the nearest millisecond, so 0.0167 s gives 17 where truncation would give 16.
    return static_cast<int64_t>(std::llround(World::Current().time().realtime * 1000.0));
}

}  // namespace Engine
