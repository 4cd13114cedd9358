#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace Engine {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether a host can be reached over the device's network, from any thread. A loopback host
// ("localhost", 127.0.0.0/8, ::1) is always reachable, so local play works offline; any other
// host needs a network interface other than loopback that is up. The interfaces are looked at
// at most once a second (of the wall clock), so asking every frame costs no system call.
class NetworkReachability {
public:
    NetworkReachability() = delete;

    // An empty host asks about the loopback host.
    static Reachability Get(std::string_view host = {});
    static bool IsLoopbackHost(std::string_view host);

    static void SetOverrideForTesting(std::optional<Reachability> reachability);
    // Replaces the interface scan (true: an interface other than loopback is up) and forgets
    // the last answer; null restores the system's scan.
    static void SetInterfaceProbeForTesting(std::function<bool()> probe);
};

} // namespace Engine
