#pragma once

namespace Engine::Net {

// Whether the device has a network connection, as a phone's reachability check answers it: some network
// interface other than loopback is up and has an address. `--offline` forces it off for a run.
class Reachability {
public:
    static bool IsReachable();
    static void SetForcedOffline(bool offline);
    static bool IsForcedOffline();
    // The local service stand-in lives on loopback: when the services point there, loopback counts.
    static void SetLoopbackCounts(bool counts);
};

}  // namespace Engine::Net
