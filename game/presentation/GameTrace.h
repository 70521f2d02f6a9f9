#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Result.h"

namespace Core::Utility {

// A JSON-lines record of what happened in play, for bots and end-to-end checks (--trace FILE): one object
// per line with an "event" field. Writing does nothing unless a file is open or a capture runs.
class GameTrace {
public:
    static Engine::Status Open(const std::filesystem::path& file);
    static void Close();
    static bool Enabled();

    // Written and flushed at once, so a killed run keeps every event before the kill.
    static void Write(const nlohmann::json& event);

    // For tests: keep the events in memory as well.
    static void StartCapture();
    static void StopCapture();
    static const std::vector<nlohmann::json>& Captured();
};

}  // namespace Core::Utility
