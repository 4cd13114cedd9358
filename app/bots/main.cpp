// kestrocat-bots: simulated players against a running server, for load and capacity figures.
// Each bot is one player on its own socket connection: the first message names it, then it
// plays the core loop (open a box, wear or sell what came out, buy box steps, claim tasks),
// either flat out (the next command leaves when the last one is answered) or at a human pace
// (one command every --pace seconds, sent on schedule whether or not answers came back). It
// talks only to the loopback address it is given, stops after --seconds or --commands per
// bot, and prints a summary: connections, commands per second, p50/p99/max per command,
// refusals, errors and reconnections.
#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/FrameDecoder.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "game/protocol/MessageType.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using KestroCat::Protocol::MessageType;
using KestroCat::Protocol::WireName;
using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::FrameDecoder;
using KorvFramework::Socket::PayloadCodec;

struct Options {
    std::string socket = "127.0.0.1:10810";
    std::string key;
    int bots = 100;
    double seconds = 10;
    int64_t commands = 0; // per bot; 0 = until --seconds
    double pace = 0;      // seconds between a bot's commands; 0 = flat out
    int threads = 2;
    int reconnects = 3; // per bot
    std::string prefix = "bot";
    bool progress = true;
};

// Latencies of one command type, in microseconds.
struct Samples {
    std::vector<int64_t> micros;
    int64_t refused = 0;
};

struct Totals {
    std::atomic<int64_t> answers{0};
    std::atomic<int64_t> refusals{0};
    std::atomic<int64_t> errors{0};
    std::atomic<int64_t> reconnections{0};
    std::atomic<int> connected{0};
    std::atomic<int> peakConnected{0};
    std::atomic<bool> stopping{false};
};

class Bot : public std::enable_shared_from_this<Bot> {
public:
    Bot(asio::io_context& io, const Options& options, asio::ip::tcp::endpoint endpoint, int index,
        Totals& totals)
        : _options(options), _endpoint(endpoint), _socket(io), _timer(io), _strand(asio::make_strand(io)),
          _player(options.prefix + "-" + std::to_string(index)), _totals(totals), _rng(index) {}

    void Start() {
        asio::post(_strand, [self = shared_from_this()] { self->Connect(); });
    }

    const std::map<std::string, Samples>& Stats() const { return _stats; }
    bool Finished() const { return _finished; }

private:
    void Connect() {
        _socket = asio::ip::tcp::socket(_socket.get_executor());
        _socket.async_connect(_endpoint,
                              asio::bind_executor(_strand, [self = shared_from_this()](auto error) {
                                  if (error) {
                                      self->Fail();
                                      return;
                                  }
                                  self->_socket.set_option(asio::ip::tcp::no_delay(true));
                                  self->Connected();
                              }));
    }

    void Connected() {
        _decoder = FrameDecoder();
        _inFlight.clear();
        _open = true;
        const int now = ++_totals.connected;
        int peak = _totals.peakConnected.load();
        while (now > peak && !_totals.peakConnected.compare_exchange_weak(peak, now)) {
        }
        Read();
        // The first message names the player; it is answered like any command.
        Send(std::string(WireName(MessageType::HandShake)), true);
        if (_options.pace > 0) {
            Tick();
        }
    }

    void Fail() {
        if (_open) {
            _open = false;
            --_totals.connected;
        }
        if (_finished || _totals.stopping) {
            _finished = true;
            return;
        }
        ++_totals.errors;
        if (_reconnects >= _options.reconnects) {
            _finished = true;
            return;
        }
        ++_reconnects;
        ++_totals.reconnections;
        asio::error_code ignored;
        _socket.close(ignored);
        Connect();
    }

    // The next command of the core loop for what the bot knows of its player.
    std::string NextCommand() {
        ++_sent;
        if (_sent % 25 == 0) {
            return std::string(WireName(MessageType::FinishTask));
        }
        if (_sent % 10 == 0) {
            return std::string(WireName(MessageType::BoxExp));
        }
        if (!_pending) {
            return std::string(WireName(MessageType::OpenBox));
        }
        return std::uniform_int_distribution<int>(0, 3)(_rng) == 0
                   ? std::string(WireName(MessageType::WearEquipment))
                   : std::string(WireName(MessageType::SaleEquipment));
    }

    bool Done() const { return _totals.stopping || (_options.commands > 0 && _sent >= _options.commands); }

    void Send(const std::string& type, bool withFrom) {
        nlohmann::json message{{"type", type}};
        if (withFrom) {
            message["from"] = _player;
        }
        auto frame = std::make_shared<std::string>();
        FrameCodec::AppendFrame(*frame, PayloadCodec::Encode(message.dump(), _options.key));
        _inFlight.push_back({type, Clock::now()});
        asio::async_write(
            _socket, asio::buffer(*frame),
            asio::bind_executor(_strand, [self = shared_from_this(), frame](auto error, size_t) {
                if (error) {
                    self->Fail();
                }
            }));
    }

    void SendNext() {
        if (!_open) {
            return;
        }
        if (Done()) {
            Finish();
            return;
        }
        Send(NextCommand(), false);
    }

    void Tick() {
        _timer.expires_after(
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_options.pace)));
        _timer.async_wait(asio::bind_executor(_strand, [self = shared_from_this()](auto error) {
            if (error || !self->_open) {
                return;
            }
            self->SendNext();
            if (!self->_finished) {
                self->Tick();
            }
        }));
    }

    void Finish() {
        if (_finished) {
            return;
        }
        _finished = true;
        asio::error_code ignored;
        _timer.cancel();
        _socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        _socket.close(ignored);
        if (_open) {
            _open = false;
            --_totals.connected;
        }
    }

    void Read() {
        _socket.async_read_some(
            asio::buffer(_buffer),
            asio::bind_executor(_strand, [self = shared_from_this()](auto error, size_t n) {
                if (error) {
                    if (!self->_finished) {
                        self->Fail();
                    }
                    return;
                }
                self->Received(n);
            }));
    }

    void Received(size_t n) {
        try {
            _decoder.Feed(_buffer.data(), n);
            while (auto payload = _decoder.Next()) {
                Handle(nlohmann::json::parse(PayloadCodec::Decode(*payload, _options.key)));
            }
        } catch (const std::exception&) {
            Fail();
            return;
        }
        if (_open) {
            Read();
        }
    }

    void Handle(const nlohmann::json& message) {
        const std::string type = message.value("type", "");
        const auto& body = message.contains("body") ? message["body"] : nlohmann::json();
        if (type == WireName(MessageType::PlayerInfo) && body.contains("box")) {
            _pending = !body["box"].value("info", std::string()).empty();
        }
        if (_inFlight.empty()) {
            return; // a push
        }
        const bool refusal = type == WireName(MessageType::Error) &&
                             body.value("requestType", std::string()) == _inFlight.front().type;
        // The handshake is answered by the record.
        const bool answer =
            type == _inFlight.front().type || (_inFlight.front().type == WireName(MessageType::HandShake) &&
                                               type == WireName(MessageType::PlayerInfo));
        if (!refusal && !answer) {
            return; // a push ("task", "levelUp", ...)
        }
        const auto sent = _inFlight.front();
        _inFlight.pop_front();
        auto& samples = _stats[sent.type];
        samples.micros.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent.at).count());
        ++_totals.answers;
        if (refusal) {
            ++samples.refused;
            ++_totals.refusals;
        }
        if (type == WireName(MessageType::OpenBox) && !refusal) {
            _pending = true;
        } else if (type == WireName(MessageType::SaleEquipment) && !refusal) {
            _pending = false;
        } else if (sent.type == WireName(MessageType::WearEquipment) ||
                   sent.type == WireName(MessageType::SaleEquipment)) {
            // A wear into an occupied slot leaves the old piece pending: the next opening's
            // refusal says so, with the box.
            _pending = false;
        } else if (refusal && sent.type == WireName(MessageType::OpenBox)) {
            _pending = body.contains("box") && !body["box"].value("info", std::string()).empty();
        }
        if (_options.pace <= 0) {
            SendNext();
        } else if (Done() && _inFlight.empty()) {
            Finish();
        }
    }

    struct InFlight {
        std::string type;
        Clock::time_point at;
    };

    const Options& _options;
    asio::ip::tcp::endpoint _endpoint;
    asio::ip::tcp::socket _socket;
    asio::steady_timer _timer;
    asio::strand<asio::io_context::executor_type> _strand;
    std::string _player;
    Totals& _totals;
    std::mt19937 _rng;
    std::array<char, 16384> _buffer{};
    FrameDecoder _decoder;
    std::deque<InFlight> _inFlight;
    std::map<std::string, Samples> _stats;
    bool _open = false;
    bool _finished = false;
    bool _pending = false;
    int64_t _sent = 0;
    int _reconnects = 0;
};

int64_t Percentile(std::vector<int64_t>& sorted, double p) {
    if (sorted.empty()) {
        return 0;
    }
    const size_t index =
        std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[index];
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"kestrocat-bots: simulated players against a server on this machine"};
    app.add_option("--socket", options.socket, "loopback address:port of the game socket");
    app.add_option("--key", options.key, "the 8-character socket key ([transport] key)")->required();
    app.add_option("--bots", options.bots, "players, one connection each")->check(CLI::Range(1, 100000));
    app.add_option("--seconds", options.seconds, "how long to run at most")->check(CLI::Range(0.1, 3600.0));
    app.add_option("--commands", options.commands, "commands per bot, then it stops (0 = until --seconds)")
        ->check(CLI::Range(int64_t{0}, int64_t{10'000'000}));
    app.add_option("--pace", options.pace, "seconds between a bot's commands (0 = flat out)")
        ->check(CLI::Range(0.0, 60.0));
    app.add_option("--threads", options.threads, "io threads")->check(CLI::Range(1, 64));
    app.add_option("--reconnects", options.reconnects, "reconnections per bot at most")
        ->check(CLI::Range(0, 100));
    app.add_option("--prefix", options.prefix, "player names are <prefix>-<n>");
    app.add_flag("!--no-progress", options.progress, "no progress bar");
    CLI11_PARSE(app, argc, argv);

    if (options.key.size() != PayloadCodec::KeySize) {
        std::fprintf(stderr, "--key must be %zu characters\n", PayloadCodec::KeySize);
        return 2;
    }
    const auto colon = options.socket.rfind(':');
    asio::error_code error;
    const auto address =
        asio::ip::make_address(colon == std::string::npos ? "" : options.socket.substr(0, colon), error);
    if (error || !address.is_loopback()) {
        // Load is only ever aimed at this machine.
        std::fprintf(stderr, "--socket must be a loopback address:port\n");
        return 2;
    }
    const asio::ip::tcp::endpoint endpoint(
        address, static_cast<unsigned short>(std::stoi(options.socket.substr(colon + 1))));

    asio::io_context io;
    auto guard = asio::make_work_guard(io);
    Totals totals;
    std::vector<std::shared_ptr<Bot>> bots;
    for (int i = 0; i < options.bots; ++i) {
        bots.push_back(std::make_shared<Bot>(io, options, endpoint, i, totals));
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < options.threads; ++i) {
        threads.emplace_back([&io] { io.run(); });
    }
    const auto start = Clock::now();
    for (auto& bot : bots) {
        bot->Start();
    }
    const auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    int64_t lastAnswers = 0;
    auto lastAt = start;
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const bool allDone =
            std::all_of(bots.begin(), bots.end(), [](const auto& bot) { return bot->Finished(); });
        if (options.progress) {
            const auto now = Clock::now();
            const double done =
                std::min(1.0, std::chrono::duration<double>(now - start).count() / options.seconds);
            const int64_t answers = totals.answers.load();
            const double rate = static_cast<double>(answers - lastAnswers) /
                                std::max(1e-3, std::chrono::duration<double>(now - lastAt).count());
            lastAnswers = answers;
            lastAt = now;
            const int filled = static_cast<int>(done * 30);
            std::fprintf(stderr, "\r[%-30s] %3d%%  %d connected  %lld answers  %.0f/s   ",
                         std::string(static_cast<size_t>(filled), '#').c_str(), static_cast<int>(done * 100),
                         totals.connected.load(), static_cast<long long>(answers), rate);
        }
        if (allDone) {
            break;
        }
    }
    totals.stopping = true;
    // Let answers in flight arrive, then close everything.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    guard.reset();
    io.stop();
    for (auto& thread : threads) {
        thread.join();
    }
    if (options.progress) {
        std::fprintf(stderr, "\n");
    }

    std::map<std::string, Samples> merged;
    for (const auto& bot : bots) {
        for (const auto& [type, samples] : bot->Stats()) {
            auto& into = merged[type];
            into.micros.insert(into.micros.end(), samples.micros.begin(), samples.micros.end());
            into.refused += samples.refused;
        }
    }
    const int64_t answers = totals.answers.load();
    std::printf("bots %d, connections held %d, %.1f s, %lld answers, %.0f commands/s\n", options.bots,
                totals.peakConnected.load(), elapsed, static_cast<long long>(answers),
                static_cast<double>(answers) / elapsed);
    std::printf("%-12s %10s %10s %10s %10s %8s\n", "command", "count", "p50 ms", "p99 ms", "max ms",
                "refused");
    for (auto& [type, samples] : merged) {
        std::sort(samples.micros.begin(), samples.micros.end());
        std::printf("%-12s %10zu %10.2f %10.2f %10.2f %8lld\n", type.c_str(), samples.micros.size(),
                    static_cast<double>(Percentile(samples.micros, 0.50)) / 1000.0,
                    static_cast<double>(Percentile(samples.micros, 0.99)) / 1000.0,
                    samples.micros.empty() ? 0.0 : static_cast<double>(samples.micros.back()) / 1000.0,
                    static_cast<long long>(samples.refused));
    }
    std::printf("refusals %lld, errors %lld, reconnections %lld\n",
                static_cast<long long>(totals.refusals.load()), static_cast<long long>(totals.errors.load()),
                static_cast<long long>(totals.reconnections.load()));
    return totals.errors.load() > 0 && answers == 0 ? 1 : 0;
}
