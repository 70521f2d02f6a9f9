#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Engine {
namespace {

std::optional<bool>& Override() {
    static std::optional<bool> value;
    return value;
}

// Any interface that is up, running and not the loopback counts, the way a phone counts any connection.
bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace

bool Reachability::IsReachable() {
    if (Override()) return *Override();
    return AnyInterfaceUp();
}

void Reachability::SetOverride(std::optional<bool> reachable) {
    Override() = reachable;
}

}  // namespace Engine
