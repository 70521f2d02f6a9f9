#pragma once

#include <optional>

namespace Engine::Net {

// Whether the device has a network connection, as a phone's reachability check answers it: some network
// interface other than loopback is up and has an address. `--offline` forces it off for a run; a test may
// set the answer outright.
class Reachability {
public:
    static bool IsReachable();
    static void SetForcedOffline(bool offline);
    static bool IsForcedOffline();
    // The local service stand-in lives on loopback: when the services point there, loopback counts.
    static void SetLoopbackCounts(bool counts);
    // A fixed answer instead of asking the interfaces; nullopt goes back to asking them.
    static void SetOverride(std::optional<bool> reachable);
};

}  // namespace Engine::Net

namespace Engine {
using Reachability = Net::Reachability;
}  // namespace Engine
