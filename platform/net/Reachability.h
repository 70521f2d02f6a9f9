#pragma once

#include <optional>

namespace Engine {

// Whether the device can reach the internet, as a phone's reachability reports it. The desktop asks its
// network interfaces; a run started with --offline, or a test, sets the answer instead.
class Reachability {
public:
    static bool IsReachable();
    // nullopt goes back to asking the interfaces.
    static void SetOverride(std::optional<bool> reachable);
};

}  // namespace Engine
