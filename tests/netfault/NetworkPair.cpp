#include "tests/netfault/NetworkPair.h"

#include "tests/netfault/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <unistd.h>

namespace NetFaultTest {

namespace {

constexpr const char* FaultTable = "kestrocat_fault";

bool Runs(const std::vector<std::string>& argv, std::string* output = nullptr) {
    return RunCommand(argv, output) == 0;
}

} // namespace

const char* PathFaultName(PathFault fault) {
    switch (fault) {
    case PathFault::Refuse:
        return "refuse";
    case PathFault::DropBoth:
        return "drop both ways";
    case PathFault::DropFromServer:
        return "drop the server's packets";
    case PathFault::LoseOneInFive:
        return "lose 20%";
    }
    return "?";
}

std::optional<std::string> NetworkPair::Unavailable() {
    if (::geteuid() != 0) {
        return "not root, so no network namespace can be made";
    }
    std::string output;
    if (!Runs({"ip", "-V"}, &output)) {
        return "the ip command (iproute2) is missing";
    }
    if (!Runs({"nft", "--version"}, &output)) {
        return "the nft command (nftables) is missing";
    }
    // The kernel may still refuse (a container without the capability): try one.
    const std::string probe = fmt::format("kcnf-{}-probe", ::getpid());
    if (!Runs({"ip", "netns", "add", probe}, &output)) {
        return "network namespaces cannot be made here: " + output;
    }
    const bool nftWorks = Runs({"ip", "netns", "exec", probe, "nft", "list", "ruleset"}, &output);
    Runs({"ip", "netns", "delete", probe});
    if (!nftWorks) {
        return "nftables does not work in a new namespace: " + output;
    }
    return std::nullopt;
}

void NetworkPair::RemoveLeftovers() {
    std::string list;
    if (RunCommand({"ip", "netns", "list"}, &list) != 0) {
        return;
    }
    const std::regex ours("^(kcnf-([0-9]+)-[0-9a-z-]+)");
    std::istringstream lines(list);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, ours) && ::kill(std::stoi(m[2]), 0) != 0 && errno == ESRCH) {
            Runs({"ip", "netns", "delete", m[1]});
        }
    }
}

NetworkPair::NetworkPair(int index)
    : _serverNs(fmt::format("kcnf-{}-{}-s", ::getpid(), index)),
      _clientNs(fmt::format("kcnf-{}-{}-c", ::getpid(), index)),
      _serverIf(fmt::format("kc{}s{}", ::getpid(), index)),
      _clientIf(fmt::format("kc{}c{}", ::getpid(), index)) {
    try {
        Run({"ip", "netns", "add", _serverNs});
        Run({"ip", "netns", "add", _clientNs});
        // Both ends are made inside their namespaces, so the names never appear in the
        // namespace the test runs in.
        Run({"ip", "-n", _serverNs, "link", "add", _serverIf, "type", "veth", "peer", "name", _clientIf,
             "netns", _clientNs});
        Run({"ip", "-n", _serverNs, "addr", "add", std::string(ServerAddress) + "/30", "dev", _serverIf});
        Run({"ip", "-n", _clientNs, "addr", "add", std::string(ClientAddress) + "/30", "dev", _clientIf});
        for (const auto& [ns, device] : {std::pair{_serverNs, _serverIf}, std::pair{_clientNs, _clientIf}}) {
            Run({"ip", "-n", ns, "link", "set", "lo", "up"});
            Run({"ip", "-n", ns, "link", "set", device, "up"});
        }
        // The carrier comes a moment after both ends are up; a client started before it would
        // find no network at all.
        WaitForCarrier(_serverNs, _serverIf);
        WaitForCarrier(_clientNs, _clientIf);
    } catch (...) {
        Runs({"ip", "netns", "delete", _serverNs});
        Runs({"ip", "netns", "delete", _clientNs});
        throw;
    }
}

void NetworkPair::WaitForCarrier(const std::string& ns, const std::string& device) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string state;
    while (RunCommand({"ip", "-n", ns, "link", "show", "dev", device}, &state) == 0 &&
           state.find("LOWER_UP") == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the veth pair has no carrier: " + state);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void NetworkPair::SetClientLink(bool up) {
    Run({"ip", "-n", _clientNs, "link", "set", _clientIf, up ? "up" : "down"});
    if (up) {
        WaitForCarrier(_clientNs, _clientIf);
    }
}

NetworkPair::~NetworkPair() {
    Runs({"ip", "netns", "delete", _serverNs});
    Runs({"ip", "netns", "delete", _clientNs});
}

std::vector<std::string> NetworkPair::InServer(const std::vector<std::string>& argv) const {
    std::vector<std::string> out{"ip", "netns", "exec", _serverNs};
    out.insert(out.end(), argv.begin(), argv.end());
    return out;
}

std::vector<std::string> NetworkPair::InClient(const std::vector<std::string>& argv) const {
    std::vector<std::string> out{"ip", "netns", "exec", _clientNs};
    out.insert(out.end(), argv.begin(), argv.end());
    return out;
}

std::string NetworkPair::RuleSet(PathFault fault, const std::string& device) {
    std::string inbound;
    std::string outbound;
    switch (fault) {
    case PathFault::Refuse:
        inbound = fmt::format("iifname \"{0}\" meta l4proto tcp reject with tcp reset\n"
                              "iifname \"{0}\" drop",
                              device);
        // The resets the inbound rule makes leave through the outbound chain too.
        outbound = fmt::format("oifname \"{0}\" tcp flags rst accept\n"
                               "oifname \"{0}\" meta l4proto tcp reject with tcp reset\n"
                               "oifname \"{0}\" drop",
                               device);
        break;
    case PathFault::DropBoth:
        inbound = fmt::format("iifname \"{}\" drop", device);
        outbound = fmt::format("oifname \"{}\" drop", device);
        break;
    case PathFault::DropFromServer:
        outbound = fmt::format("oifname \"{}\" drop", device);
        break;
    case PathFault::LoseOneInFive:
        inbound = fmt::format("iifname \"{}\" numgen random mod 100 < 20 drop", device);
        outbound = fmt::format("oifname \"{}\" numgen random mod 100 < 20 drop", device);
        break;
    }
    return fmt::format(
        "table inet {0} {{\n"
        "  chain inbound {{\n    type filter hook input priority filter; policy accept;\n    {1}\n  }}\n"
        "  chain outbound {{\n    type filter hook output priority filter; policy accept;\n    {2}\n  }}\n"
        "}}\n",
        FaultTable, inbound, outbound);
}

void NetworkPair::Apply(PathFault fault) {
    Heal();
    Run(InServer({"nft", "-f", "-"}), RuleSet(fault, _serverIf));
    _faulted = true;
}

void NetworkPair::Heal() {
    if (_faulted) {
        Run(InServer({"nft", "delete", "table", "inet", FaultTable}));
        _faulted = false;
    }
}

void NetworkPair::Run(const std::vector<std::string>& argv, const std::string& input) {
    std::string output;
    if (RunCommand(argv, &output, input) != 0) {
        std::string command;
        for (const auto& a : argv) {
            command += (command.empty() ? "" : " ") + a;
        }
        throw std::runtime_error(fmt::format("`{}` failed: {}", command, output));
    }
}

} // namespace NetFaultTest
