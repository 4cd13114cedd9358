/*
 * Judges whether a host can be reached without sending anything to it. Get asks in turn for the
 * test override, a loopback host, and whether a network interface other than loopback is up. That
 * last answer is cached, and one mutex guards the cache, the override and the probe.
 */
#include "engine/platform/NetworkReachability.h"

#include "engine/core/WallClock.h"

#include <cstdint>
#include <mutex>
#include <string>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace Engine {
namespace {

// With a probe at 5000 ms the answer is reused up to 5999 ms and asked for again at 6000 ms.
constexpr std::int64_t ProbeIntervalMs = 1000;

std::mutex g_reachabilityMutex;
std::optional<Reachability> g_reachabilityOverride;
// Runs with g_reachabilityMutex held, so a probe must not call Get or the setters. An empty
// function means the real interface check.
std::function<bool()> g_probe;
std::optional<bool> g_lastAnswer;
std::int64_t g_lastProbeAt = 0;

bool HasNonLoopbackInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool found = false;
    for (ifaddrs* it = interfaces; it != nullptr && !found; it = it->ifa_next) {
        // An interface may be listed without an address, so this check has to come before
        // sa_family is read.
        if (it->ifa_addr == nullptr) {
            continue;
        }
        const int family = it->ifa_addr->sa_family;
        const bool up = (it->ifa_flags & IFF_UP) != 0 && (it->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        // The loop ends at the first match, so a later interface cannot reset found.
        found = up && !loopback && (family == AF_INET || family == AF_INET6);
    }
    ::freeifaddrs(interfaces);
    return found;
}

// Called with g_reachabilityMutex held.
bool NonLoopbackUpCached() {
    const std::int64_t now = WallClock::NowMilliseconds();
    // A clock that went back also asks again.
    if (!g_lastAnswer || now - g_lastProbeAt >= ProbeIntervalMs || now < g_lastProbeAt) {
        g_lastAnswer = g_probe ? g_probe() : HasNonLoopbackInterfaceUp();
        g_lastProbeAt = now;
    }
    return *g_lastAnswer;
}

} // namespace

// Works on the text alone, with no name lookup. An empty host counts as loopback.
bool NetworkReachability::IsLoopbackHost(std::string_view host) {
    if (host.empty() || host == "localhost" || host == "localhost.") {
        return true;
    }
    std::string text(host);
    // IPv6 hosts may come in brackets as in a URL, which inet_pton does not accept.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
        text = text.substr(1, text.size() - 2);
    }
    in_addr v4{};
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        // After ntohl the first octet is the top byte, so the whole 127 block counts as loopback.
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (::inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) {
            return true;
        }
        // An IPv4 address mapped into IPv6 has its four octets in bytes 12 to 15, so byte 12 is
        // the first octet.
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

Reachability NetworkReachability::Get(std::string_view host) {
    std::lock_guard lock(g_reachabilityMutex);
    if (g_reachabilityOverride) {
        return *g_reachabilityOverride;
    }
    // A loopback host is settled first and needs no interface probe.
    if (IsLoopbackHost(host) || NonLoopbackUpCached()) {
        return Reachability::ReachableViaLocalAreaNetwork;
    }
    return Reachability::NotReachable;
}

void NetworkReachability::SetOverrideForTesting(std::optional<Reachability> reachability) {
    std::lock_guard lock(g_reachabilityMutex);
    g_reachabilityOverride = reachability;
}

void NetworkReachability::SetInterfaceProbeForTesting(std::function<bool()> probe) {
    std::lock_guard lock(g_reachabilityMutex);
    g_probe = std::move(probe);
    // Drops the cached answer, so the next check asks the new probe at once.
    g_lastAnswer.reset();
}

} // namespace Engine
