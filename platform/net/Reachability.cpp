#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>

namespace Engine::Net {
namespace {
std::atomic<bool> forcedOffline{false};
std::atomic<bool> loopbackCounts{false};
}  // namespace

bool Reachability::IsReachable() {
    if (forcedOffline) return false;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || !(entry->ifa_flags & IFF_RUNNING)) continue;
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

}  // namespace Engine::Net
