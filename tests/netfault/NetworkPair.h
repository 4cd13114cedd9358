#pragma once

#include <optional>
#include <string>
#include <vector>

namespace NetFaultTest {

// What the path between the two namespaces does to the packets, applied with nftables in the
// server's namespace.
enum class PathFault {
    // Every packet between the two is refused: TCP with a reset, anything else with an ICMP
    // error, as a router that lost the route answers.
    Refuse,
    // Every packet between the two is dropped, both ways, and nobody says so.
    DropBoth,
    // What the server sends is dropped; what the client sends still arrives.
    DropFromServer,
    // One packet in five is dropped, each way.
    LoseOneInFive,
};

const char* PathFaultName(PathFault fault);

// Two network namespaces of their own, one for the server and one for the client, joined by a
// veth pair; the test process itself stays where it is. Namespace and interface names carry the
// process id and `index`, so parallel runs on one machine never meet. The addresses come from
// 198.18.0.0/15, the block set aside for testing network devices, and exist only inside the two
// namespaces. Removing the namespaces (the destructor) takes the veth pair with them.
class NetworkPair {
public:
    static constexpr const char* ServerAddress = "198.18.0.1";
    static constexpr const char* ClientAddress = "198.18.0.2";

    // Why namespaces cannot be made here (not root, no `ip` or `nft`, no kernel support), or
    // nullopt when they can.
    static std::optional<std::string> Unavailable();
    // Removes the namespaces of earlier runs whose process is gone (a run that was killed);
    // those of runs still going are left alone.
    static void RemoveLeftovers();

    // Throws std::runtime_error with the failing command's output.
    explicit NetworkPair(int index);
    ~NetworkPair();
    NetworkPair(const NetworkPair&) = delete;
    NetworkPair& operator=(const NetworkPair&) = delete;

    const std::string& ServerNamespace() const { return _serverNs; }
    const std::string& ClientNamespace() const { return _clientNs; }

    // The command line that runs `argv` inside one of the namespaces.
    std::vector<std::string> InServer(const std::vector<std::string>& argv) const;
    std::vector<std::string> InClient(const std::vector<std::string>& argv) const;

    // Replaces any fault in force; Heal takes it away. Throw with nft's message on failure.
    void Apply(PathFault fault);
    void Heal();
    // Takes the client's end of the veth pair down or up, as a phone that loses its network:
    // the client then has no interface but loopback. Up waits for the carrier.
    void SetClientLink(bool up);

    // The nftables rule set of a fault for the server-side interface `device` (a table of its
    // own, so Heal removes exactly it).
    static std::string RuleSet(PathFault fault, const std::string& device);

private:
    void Run(const std::vector<std::string>& argv, const std::string& input = {});
    static void WaitForCarrier(const std::string& ns, const std::string& device);

    std::string _serverNs;
    std::string _clientNs;
    std::string _serverIf;
    std::string _clientIf;
    bool _faulted = false;
};

} // namespace NetFaultTest
