#pragma once

#include "app/bots/Stats.h"
#include "framework/net/socket/codec/FrameDecoder.h"

#include <array>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <random>
#include <string>

namespace KestroCatBots {

struct Options;
class Buyer;

// One simulated player on its own socket connection. Its first message names the player
// (and is answered with its record); then it plays the core loop: open a box, wear or sell
// what came out, buy box steps, level the box up and claim tasks, with a heartbeat every
// --heartbeat seconds; with --buy-every N, a purchase (Purchase.h) after every N commands. Flat out, the next
// command leaves when the last one is answered; at a pace, one command leaves every --pace seconds whether or
// not answers came back (from the moment the bot is greeted); a purchase takes a command's turn, and flat out
// the next command waits for it. At most one purchase of a bot is under way. Everything runs on the bot's
// strand; Stats() may be read once the io threads have stopped.
class Bot : public std::enable_shared_from_this<Bot> {
public:
    // `buyer` makes the bot's purchases; null when it makes none (it must then have no
    // --buy-every). It outlives the bot's io.
    Bot(asio::io_context& io, const Options& options, asio::ip::tcp::endpoint endpoint, int number,
        Totals& totals, Buyer* buyer = nullptr);

    // Connects as `unionId`; `casId` is the account the bot's purchases are made for. Any thread.
    void Start(std::string unionId, std::string casId = {});
    // Flat out, a greeted bot waits for this before its first command, so that the whole
    // fleet starts the closed loop together. Any thread.
    void Go();
    // Closes the connection. Any thread.
    void Stop();

    // Latencies while the fleet was coming up, and while every bot was up.
    SampleMap& RampStats() { return _ramp; }
    SampleMap& SteadyStats() { return _steady; }
    bool Finished() const { return _finished.load(); }

private:
    enum class Kind { Greeting, Heartbeat, Command };
    struct InFlight {
        std::string type;
        Kind kind;
        std::chrono::steady_clock::time_point at;
    };

    void Connect();
    void Connected();
    void Fail();
    void Finish();
    std::string NextCommand();
    bool Done() const;
    // True when the bot sends nothing more: closed, finished, or done (it finishes once nothing
    // is in flight).
    bool EndIfDone();
    void Send(const std::string& type, Kind kind);
    void SendNext();
    void StartPurchase();
    void PurchaseDone();
    void Tick(std::chrono::steady_clock::duration after);
    void Beat();
    void Read();
    void Received(size_t n);
    void Handle(const nlohmann::json& message);
    void Log(std::string_view event, std::string_view command, const nlohmann::json* body = nullptr);

    const Options& _options;
    asio::ip::tcp::endpoint _endpoint;
    asio::strand<asio::io_context::executor_type> _strand;
    asio::ip::tcp::socket _socket;
    asio::steady_timer _timer;
    asio::steady_timer _heartbeat;
    std::string _player;
    std::string _casId;
    Totals& _totals;
    Buyer* _buyer;
    std::mt19937 _rng;
    std::array<char, 16384> _buffer{};
    KorvFramework::Socket::FrameDecoder _decoder;
    std::deque<InFlight> _inFlight;
    SampleMap _ramp;
    SampleMap _steady;
    bool _open = false;
    std::atomic<bool> _finished{false}; // read by the main thread's progress loop
    bool _greeted = false;
    bool _waiting = false; // greeted, flat out, and Go() not called yet
    bool _go = false;
    bool _pending = false;  // a piece from the last opening waits to be worn or sold
    bool _taskDone = false; // the last "task" push said the current task is complete
    int64_t _sent = 0;
    bool _buying = false;      // a purchase is under way
    int64_t _sinceBuy = 0;     // commands sent since the last purchase began
    size_t _nextPlacement = 0; // of --placement, bought in turn
    int _reconnects = 0;
    int _failuresInARow = 0; // since the last greeting: how long the next reconnection waits
    // Numbers the connections, so that completions of a closed one change nothing on the next.
    uint64_t _connection = 0;
};

} // namespace KestroCatBots
