/*
 * Turns a host and port into socket addresses through getaddrinfo, and keeps a process-wide
 * replacement for that lookup behind a mutex.
 */
#include "framework/net/socket/Resolver.h"

#include <mutex>

#include <netdb.h>
#include <sys/socket.h>

namespace KorvFramework::Socket {

namespace {

std::mutex g_mutex;
Resolver g_resolver;

} // namespace

Resolution SystemResolve(const std::string& host, int port) {
    addrinfo hints{};
    // Admits IPv4 and IPv6 results alike; the loop below keeps them in the order the system
    // returned.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int resolved = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    Resolution resolution;
    if (resolved != 0) {
        resolution.error = ::gai_strerror(resolved);
        return resolution;
    }
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        // The bytes are copied because freeaddrinfo releases the whole list, socket addresses
        // included.
        const auto* bytes = reinterpret_cast<const unsigned char*>(a->ai_addr);
        resolution.addresses.push_back(
            {a->ai_family, std::vector<unsigned char>(bytes, bytes + a->ai_addrlen)});
    }
    ::freeaddrinfo(found);
    if (resolution.addresses.empty()) {
        resolution.error = "no address";
    }
    return resolution;
}

void SetResolverForTesting(Resolver resolver) {
    std::lock_guard lock(g_mutex);
    g_resolver = std::move(resolver);
}

Resolver CurrentResolver() {
    std::lock_guard lock(g_mutex);
    // Returns a copy made under the lock, so the lookup itself runs unlocked and a later
    // replacement does not touch it.
    return g_resolver ? g_resolver : Resolver(&SystemResolve);
}

} // namespace KorvFramework::Socket
