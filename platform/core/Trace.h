#pragma once

#include <functional>
#include <nlohmann/json.hpp>

namespace Engine {

// Where the engine and the SDK hand their play events (one JSON object each) when a run records a trace.
// The game's trace installs itself as the sink; without one, writing does nothing.
class Trace {
public:
    using Sink = std::function<void(const nlohmann::json&)>;
    static void SetSink(Sink sink);
    static bool Enabled();
    static void Write(const nlohmann::json& event);
    // The game's clock for a "t" field: milliseconds of real time since the start, as the SDK's clock runs.
    static int64_t NowMs();
};

}  // namespace Engine
