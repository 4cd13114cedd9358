#pragma once

#include <optional>

namespace Engine {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// A cheap probe: any non-loopback interface up counts as the local network; a loopback-only host
// counts as reachable while SetAssumeReachable(true) (the default), so local play works offline.
class NetworkReachability {
public:
    NetworkReachability() = delete;

    static Reachability Get();
    static void SetAssumeReachable(bool assume);
    static void SetOverrideForTesting(std::optional<Reachability> reachability);
};

} // namespace Engine
