#include "engine/platform/NetworkReachability.h"

#include <atomic>
#include <mutex>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Engine {
namespace {

std::atomic<bool> g_assumeReachable = true;
std::mutex g_mutex;
std::optional<Reachability> g_override;

bool HasNonLoopbackInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool found = false;
    for (ifaddrs* it = interfaces; it != nullptr && !found; it = it->ifa_next) {
        if (it->ifa_addr == nullptr) {
            continue;
        }
        const int family = it->ifa_addr->sa_family;
        const bool up = (it->ifa_flags & IFF_UP) != 0 && (it->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        found = up && !loopback && (family == AF_INET || family == AF_INET6);
    }
    ::freeifaddrs(interfaces);
    return found;
}

} // namespace

Reachability NetworkReachability::Get() {
    {
        std::lock_guard lock(g_mutex);
        if (g_override) {
            return *g_override;
        }
    }
    if (HasNonLoopbackInterfaceUp() || g_assumeReachable.load()) {
        return Reachability::ReachableViaLocalAreaNetwork;
    }
    return Reachability::NotReachable;
}

void NetworkReachability::SetAssumeReachable(bool assume) {
    g_assumeReachable.store(assume);
}

void NetworkReachability::SetOverrideForTesting(std::optional<Reachability> reachability) {
    std::lock_guard lock(g_mutex);
    g_override = reachability;
}

} // namespace Engine
