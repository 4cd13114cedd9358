#pragma once

#include <functional>
#include <string>
#include <vector>

namespace KorvFramework::Socket {

// One address a host name resolved to: the raw socket address bytes and their family.
struct ResolvedAddress {
    int family = 0;
    std::vector<unsigned char> address;
};

// The outcome of a name lookup: the addresses in the order to try, or the reason it failed.
struct Resolution {
    std::vector<ResolvedAddress> addresses;
    std::string error;
};

// Looks `host` up for TCP on `port`. May block for as long as the system's lookup does; it
// runs on a thread of its own that nobody waits for (see ConnectionState::Open).
using Resolver = std::function<Resolution(const std::string& host, int port)>;

// The system's lookup (getaddrinfo).
Resolution SystemResolve(const std::string& host, int port);

// Replaces the lookup of every later connection attempt, from any thread; null restores the
// system's. A replacement must stay callable until every lookup it started has returned.
void SetResolverForTesting(Resolver resolver);
Resolver CurrentResolver();

} // namespace KorvFramework::Socket
