// Round trip over loopback: from TcpSocketClient::Send (encode, queue, send thread, write) to
// the echoed frame waiting in the receive pipe. Reports p50 and p99 in microseconds.
#include "app/echo/EchoServer.h"
#include "engine/core/Log.h"
#include "engine/platform/NetworkReachability.h"
#include "framework/net/socket/Client.h"
#include "framework/net/socket/TcpSocketClient.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

using KorvFramework::Socket::TcpSocketClient;

namespace {

// Echoes every byte of one connection back as it comes: frames come back whole.
class ByteEchoServer {
public:
    // The port stays zero in addr, so the kernel picks a free one and getsockname reads it back.
    // The socket is already listening when the constructor returns, so a client may connect before
    // the thread reaches accept4.
    ByteEchoServer() {
        _listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(_listen, 1);
        socklen_t length = sizeof(addr);
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &length);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] {
            _peer = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
            const int one = 1;
            ::setsockopt(_peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
            char buffer[65536];
            while (true) {
                const ssize_t n = ::recv(_peer, buffer, sizeof(buffer), 0);
                // Ends on a closed connection, an error or a short send. MSG_NOSIGNAL makes
                // writing to a closed peer return an error instead of raising SIGPIPE.
                if (n <= 0 || ::send(_peer, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n) {
                    break;
                }
            }
        });
    }
    ~ByteEchoServer() {
        ::shutdown(_listen, SHUT_RDWR);
        // The shutdown above wakes a thread still waiting in accept4. One already echoing leaves
        // its loop when the client closes, so the client must be gone by now. The descriptors are
        // closed only after the join, when the thread no longer uses them.
        _thread.join();
        ::close(_peer);
        ::close(_listen);
    }
    int Port() const { return _port; }

private:
    int _listen = -1;
    int _peer = -1;
    int _port = 0;
    std::thread _thread;
};

// Sends one message and waits for its answer, `state.range(0)` bytes long, against a peer on `port`.
void RoundTrips(benchmark::State& state, int port) {
    TcpSocketClient client(16384, "b3nchKey");
    bool connected = false;
    client.OnConnected = [&] { connected = true; };
    client.Connect("127.0.0.1", port);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Ticks the client until OnConnected has set the flag, for at most five seconds.
    while (!connected && std::chrono::steady_clock::now() < deadline) {
        client.Tick(1);
    }
    if (!connected) {
        state.SkipWithError("no connection");
        return;
    }
    const std::string message(static_cast<size_t>(state.range(0)), 'm');
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        client.Send(message);
        // Spins instead of sleeping, so the time to wake a sleeping thread does not enter the
        // sample.
        while (client.GetClient()->ReceivePipeCount() == 0) {
        }
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        // The benchmarks are registered with UseManualTime, so this span alone is the reported
        // time and the Tick below stays outside it.
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        // Handles the echo before the next send; a message left in the pipe would end the next
        // wait at once.
        client.Tick(1);
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        // With the 5000 iterations registered below, these are the sorted samples at index 2500
        // and 4950.
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    client.Disconnect();
}

// The transport alone: the peer sends back the bytes it got.
void BM_LoopbackRoundTrip(benchmark::State& state) {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    // Fixes the network answer, so the run does not depend on the machine's interfaces.
    Engine::NetworkReachability::SetOverrideForTesting(Engine::Reachability::ReachableViaLocalAreaNetwork);
    ByteEchoServer server;
    // The client lives inside RoundTrips and is gone when it returns, which lets the echo thread
    // finish before the server's destructor joins it.
    RoundTrips(state, server.Port());
    Engine::Log::ResetSink();
    Engine::NetworkReachability::SetOverrideForTesting(std::nullopt);
}

// Against kestrocat-echo's server: the peer also decodes each message and encodes its answer.
void BM_EchoServerRoundTrip(benchmark::State& state) {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    Engine::NetworkReachability::SetOverrideForTesting(Engine::Reachability::ReachableViaLocalAreaNetwork);
    // Must be the key RoundTrips gives its client, because this peer decodes the messages.
    KestroCatEcho::EchoServer server("b3nchKey");
    RoundTrips(state, server.Start("127.0.0.1", 0));
    // Read before Stop, while the server is still running.
    state.counters["peer_messages"] = static_cast<double>(server.Counters().messages);
    server.Stop();
    Engine::Log::ResetSink();
    Engine::NetworkReachability::SetOverrideForTesting(std::nullopt);
}

} // namespace

BENCHMARK(BM_LoopbackRoundTrip)->Arg(60)->Arg(6143)->UseManualTime()->Iterations(5000);
BENCHMARK(BM_EchoServerRoundTrip)->Arg(60)->Arg(6143)->UseManualTime()->Iterations(5000);
