// Socket command throughput of the reference server on loopback: one connection in
// lock-step, and 1000 connections each with one command in flight. Reports commands per
// second and the p99 latency of "openBox".
#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/FrameDecoder.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "framework/util/Settings.h"
#include "server/Server.h"

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

namespace {

using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::FrameDecoder;
using KorvFramework::Socket::PayloadCodec;
using Clock = std::chrono::steady_clock;

// Goes into the server's [transport] settings and is also used by Frame and Peer; both sides need
// the same key to read each other's payloads.
constexpr const char* Key = "b3nchK3y";

struct BenchServer {
    std::filesystem::path dir;
    std::unique_ptr<KestroCatServer::Server> server;
    KestroCatServer::ServerPorts ports;

    // Starts a server of its own for one benchmark run, with its database in a randomly named
    // temporary directory.
    BenchServer() {
        dir = std::filesystem::temp_directory_path() /
              ("kc-server-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        // The repository's config is the base, and the text merged below replaces the values the
        // benchmark needs. Port 0 lets the system pick free ports, so parallel runs do not
        // collide.
        auto table = KestroCatServer::ServerSettings::LoadLayers(
            std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config", std::nullopt, false);
        // Plenty of boxes so every openBox succeeds.
        table.MergeToml(
            std::string("[server]\nhttp_listen = \"127.0.0.1:0\"\nsocket_listen = \"127.0.0.1:0\"\n"
                        "admin_listen = \"\"\nlog_level = \"off\"\nsocket_threads = 4\ndatabase = \"") +
                (dir / "bench.db").string() + "\"\n[transport]\nkey = \"" + Key +
                "\"\n[rules.player]\nstart_box_count = 100000\n",
            "bench");
        spdlog::set_level(spdlog::level::off);
        server = std::make_unique<KestroCatServer::Server>(
            KestroCatServer::ServerSettings::FromSettings(table, dir));
        // With port 0 in the settings, the returned ports are the way for clients to learn where
        // to connect.
        ports = server->Start();
    }
    // Stops the server before deleting the directory, because its database file lives there.
    ~BenchServer() {
        server->Stop();
        std::filesystem::remove_all(dir);
    }
};

// Encodes the JSON with the key, then wraps the result as one frame, ready to be written to a
// socket.
std::string Frame(const std::string& json) {
    std::string frame;
    FrameCodec::AppendFrame(frame, PayloadCodec::Encode(json, Key));
    return frame;
}

// Blocking client used in lock-step.
struct Peer {
    asio::ip::tcp::socket socket;
    FrameDecoder decoder;
    explicit Peer(asio::io_context& io, int port) : socket(io) {
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        // Turns off Nagle's algorithm, so a small command leaves at once instead of waiting for
        // earlier data to be acknowledged.
        socket.set_option(asio::ip::tcp::no_delay(true));
    }
    // Asks the decoder first, because one read may bring several frames; the socket is read only
    // when no whole frame is left. Part of a frame stays in the decoder until later reads complete
    // it. read_some throws when the connection closes or fails.
    std::string Next() {
        char buffer[4096];
        while (true) {
            if (auto payload = decoder.Next()) {
                return PayloadCodec::Decode(*payload, Key);
            }
            decoder.Feed(buffer, socket.read_some(asio::buffer(buffer)));
        }
    }
    // Drops messages of other types until the wanted one arrives. The match is on the exact text,
    // such as "type":"openBox", so it needs JSON written without spaces around the colon.
    std::string NextOfType(const std::string& type) {
        const std::string tag = "\"type\":\"" + type + "\"";
        while (true) {
            std::string message = Next();
            if (message.find(tag) != std::string::npos) {
                return message;
            }
        }
    }
};

// Sorts the caller's samples in place and picks by integer index: 200 samples give 200 * 99 / 100
// = 198, the second largest. An empty list gives 0.
double P99(std::vector<double>& micros) {
    if (micros.empty()) {
        return 0;
    }
    std::sort(micros.begin(), micros.end());
    return micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// openBox then sale, one connection, one command in flight.
void BM_OneConnection(benchmark::State& state) {
    // Declared first and so destroyed last: the peer's socket closes before the server is stopped.
    BenchServer bench;
    asio::io_context io;
    Peer peer(io, bench.ports.socket);
    const std::string player = "bench-one";
    asio::write(peer.socket, asio::buffer(Frame(R"({"type":"handshake","from":")" + player + "\"}")));
    // Waiting for the login answer keeps the player's creation out of the timed loop.
    peer.NextOfType("playerInfo");
    const std::string open = Frame(R"({"type":"openBox","from":")" + player + "\"}");
    const std::string sale = Frame(R"({"type":"sale","from":")" + player + "\"}");
    std::vector<double> openMicros;
    for (auto _ : state) {
        const auto start = Clock::now();
        asio::write(peer.socket, asio::buffer(open));
        peer.NextOfType("openBox");
        // The sample covers the write, the server's work and decoding the answer. The sale below
        // counts towards commands_per_s but not towards this latency.
        openMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        asio::write(peer.socket, asio::buffer(sale));
        peer.NextOfType("sale");
    }
    // Two commands per iteration; kIsRate divides by the elapsed time, so 500 iterations in 2
    // seconds show as 500 per second.
    state.counters["commands_per_s"] =
        benchmark::Counter(2.0 * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["openBox_p99_us"] = P99(openMicros);
}
// Real time is needed because this thread mostly blocks on the socket, and its own CPU time would
// make the rate far too high.
BENCHMARK(BM_OneConnection)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

// 1000 connections (distinct players); each iteration sends openBox+sale on all of them
// and waits for every answer.
void BM_ThousandConnections(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    BenchServer bench;
    // Has to outlive the peers, whose sockets belong to it; the declaration order ensures that.
    asio::io_context io;
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::string> opens;
    std::vector<std::string> sales;
    for (int i = 0; i < connections; ++i) {
        peers.push_back(std::make_unique<Peer>(io, bench.ports.socket));
        const std::string player = "bench-" + std::to_string(i);
        asio::write(peers.back()->socket,
                    asio::buffer(Frame(R"({"type":"handshake","from":")" + player + "\"}")));
        opens.push_back(Frame(R"({"type":"openBox","from":")" + player + "\"}"));
        sales.push_back(Frame(R"({"type":"sale","from":")" + player + "\"}"));
    }
    // The handshakes were all sent before the first answer is read, so the server can work on the
    // logins side by side.
    for (auto& peer : peers) {
        peer->NextOfType("playerInfo");
    }
    std::vector<double> openMicros;
    std::vector<Clock::time_point> sent(peers.size());
    for (auto _ : state) {
        for (size_t i = 0; i < peers.size(); ++i) {
            sent[i] = Clock::now();
            asio::write(peers[i]->socket, asio::buffer(opens[i]));
        }
        // Answers are read in connection order, not in order of arrival. One that arrives early
        // waits in its socket until its turn, and that wait is part of its sample.
        for (size_t i = 0; i < peers.size(); ++i) {
            peers[i]->NextOfType("openBox");
            openMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent[i]).count());
        }
        // Sales start only after all openBox answers are in, which keeps one command in flight per
        // connection.
        for (size_t i = 0; i < peers.size(); ++i) {
            asio::write(peers[i]->socket, asio::buffer(sales[i]));
        }
        for (auto& peer : peers) {
            peer->NextOfType("sale");
        }
    }
    state.counters["commands_per_s"] =
        benchmark::Counter(2.0 * connections * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["openBox_p99_us"] = P99(openMicros);
}
BENCHMARK(BM_ThousandConnections)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
