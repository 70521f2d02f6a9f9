/*
 * Decides reachability from the local interface list alone, without contacting any host, so true
 * does not promise that a server will answer. The settings are atomics read afresh on each call.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace Engine::Net {
namespace {
std::atomic<bool> forcedOffline{false};
std::atomic<bool> loopbackCounts{false};
// -1 asks the interfaces, 0 and 1 are a fixed answer.
std::atomic<int> overrideAnswer{-1};
}  // namespace

bool Reachability::IsReachable() {
    // Checked first, so forced offline wins even over an override of true.
    if (forcedOffline) return false;
    if (overrideAnswer >= 0) return overrideAnswer == 1;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        // An entry may carry no address, so the null test must come before the family is read.
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || !(entry->ifa_flags & IFF_RUNNING)) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if ((entry->ifa_flags & IFF_LOOPBACK) && !loopbackCounts) continue;
        reachable = true;
    }
    freeifaddrs(list);
    return reachable;
}

void Reachability::SetForcedOffline(bool offline) {
    forcedOffline = offline;
}

bool Reachability::IsForcedOffline() {
    return forcedOffline;
}

void Reachability::SetLoopbackCounts(bool counts) {
    loopbackCounts = counts;
}

void Reachability::SetOverride(std::optional<bool> reachable) {
    // Packs the three cases of the optional into one atomic int.
    overrideAnswer = reachable ? (*reachable ? 1 : 0) : -1;
}

}  // namespace Engine::Net
