#include "app/bots/Bot.h"

#include "app/bots/Journal.h"
#include "app/bots/Options.h"
#include "app/bots/Purchase.h"
#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "game/protocol/MessageType.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace KestroCatBots {

namespace {

using Clock = std::chrono::steady_clock;
using KestroCat::Protocol::MessageType;
using KestroCat::Protocol::WireName;
using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::PayloadCodec;

std::string Wire(MessageType type) {
    return std::string(WireName(type));
}

bool HasPendingPiece(const nlohmann::json& body) {
    return body.contains("box") && body["box"].is_object() &&
           !body["box"].value("info", std::string()).empty();
}

} // namespace

Bot::Bot(asio::io_context& io, const Options& options, asio::ip::tcp::endpoint endpoint, int number,
         Totals& totals, Buyer* buyer)
    : _options(options), _endpoint(endpoint), _strand(asio::make_strand(io)), _socket(_strand),
      _timer(_strand), _heartbeat(_strand), _player(options.prefix + "-" + std::to_string(number)),
      _totals(totals), _buyer(options.buyEvery > 0 && !options.placements.empty() ? buyer : nullptr),
      _rng(static_cast<unsigned>(number)), _nextPlacement(static_cast<size_t>(number)) {}

void Bot::Start(std::string unionId, std::string casId) {
    asio::post(_strand,
               [self = shared_from_this(), unionId = std::move(unionId), casId = std::move(casId)]() mutable {
                   self->_player = std::move(unionId);
                   self->_casId = std::move(casId);
                   self->Connect();
               });
}

void Bot::Go() {
    asio::post(_strand, [self = shared_from_this()] {
        self->_go = true;
        if (self->_waiting) {
            self->_waiting = false;
            self->SendNext();
        }
    });
}

void Bot::Stop() {
    asio::post(_strand, [self = shared_from_this()] { self->Finish(); });
}

void Bot::Connect() {
    _socket = asio::ip::tcp::socket(_strand);
    const uint64_t connection = ++_connection;
    _socket.async_connect(_endpoint, [self = shared_from_this(), connection](auto error) {
        if (connection != self->_connection || self->_finished) {
            return;
        }
        if (error) {
            self->Fail();
            return;
        }
        asio::error_code ignored;
        self->_socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        self->Connected();
    });
}

void Bot::Connected() {
    if (_finished) {
        return;
    }
    _decoder = KorvFramework::Socket::FrameDecoder();
    _inFlight.clear();
    _open = true;
    _totals.Connected();
    Read();
    Send(Wire(MessageType::HandShake), Kind::Greeting);
    if (_options.pace > 0) {
        // Spread the fleet's commands over the period instead of sending them in step.
        Tick(Seconds(std::uniform_real_distribution<double>(0, _options.pace)(_rng)));
    }
    if (_options.heartbeat > 0) {
        Beat();
    }
}

void Bot::Fail() {
    if (_open) {
        Log("lost", "");
        _open = false;
        --_totals.connected;
    }
    asio::error_code ignored;
    _timer.cancel();
    _heartbeat.cancel();
    _socket.close(ignored);
    if (_finished || _totals.stopping) {
        _finished = true;
        return;
    }
    ++_totals.errors;
    if (_reconnects >= _options.reconnects) {
        _finished = true;
        if (!_greeted) {
            ++_totals.gaveUp;
        }
        return;
    }
    ++_reconnects;
    ++_totals.reconnections;
    const auto wait = ReconnectWait(_options, _failuresInARow);
    ++_failuresInARow;
    ++_connection; // what the closed socket still completes is of no concern now
    _timer.expires_after(wait);
    _timer.async_wait([self = shared_from_this()](auto error) {
        if (!error && !self->_finished && !self->_totals.stopping) {
            self->Connect();
        }
    });
}

void Bot::Finish() {
    if (_finished) {
        return;
    }
    _finished = true;
    asio::error_code ignored;
    _timer.cancel();
    _heartbeat.cancel();
    _socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    _socket.close(ignored);
    if (_open) {
        _open = false;
        --_totals.connected;
    }
}

// The next command of the core loop for what the bot knows of its player.
std::string Bot::NextCommand() {
    ++_sent;
    if (_taskDone) {
        _taskDone = false;
        return Wire(MessageType::FinishTask);
    }
    if (_sent % 40 == 0) {
        return Wire(MessageType::BoxLvUp);
    }
    if (_sent % 10 == 0) {
        return Wire(MessageType::BoxExp);
    }
    if (!_pending) {
        return Wire(MessageType::OpenBox);
    }
    return std::uniform_int_distribution<int>(0, 3)(_rng) == 0 ? Wire(MessageType::WearEquipment)
                                                               : Wire(MessageType::SaleEquipment);
}

bool Bot::Done() const {
    return _totals.stopping || (_options.commands > 0 && _sent >= _options.commands);
}

void Bot::Send(const std::string& type, Kind kind) {
    nlohmann::json message{{KestroCat::Protocol::KeyType, type}};
    if (kind != Kind::Command) {
        message[KestroCat::Protocol::KeyFrom] = _player;
    }
    auto frame = std::make_shared<std::string>();
    FrameCodec::AppendFrame(*frame, PayloadCodec::Encode(message.dump(), _options.key));
    _inFlight.push_back({type, kind, Clock::now()});
    if (kind == Kind::Command) {
        Log("sent", type);
    }
    asio::async_write(_socket, asio::buffer(*frame),
                      [self = shared_from_this(), frame, connection = _connection](auto error, size_t) {
                          if (error && self->_open && connection == self->_connection) {
                              self->Fail();
                          }
                      });
}

bool Bot::EndIfDone() {
    if (!_open || _finished) {
        return true;
    }
    if (Done()) {
        if (_inFlight.empty()) {
            Finish();
        }
        return true;
    }
    return false;
}

void Bot::SendNext() {
    if (EndIfDone()) {
        return;
    }
    if (_buyer != nullptr && !_buying && _sinceBuy >= _options.buyEvery) {
        StartPurchase();
        return;
    }
    ++_sinceBuy;
    Send(NextCommand(), Kind::Command);
}

void Bot::StartPurchase() {
    _buying = true;
    _sinceBuy = 0;
    const std::string& placement = _options.placements[_nextPlacement++ % _options.placements.size()];
    _buyer->Buy({_player, _casId, placement},
                [self = shared_from_this()] { asio::post(self->_strand, [self] { self->PurchaseDone(); }); });
}

void Bot::PurchaseDone() {
    _buying = false;
    if (EndIfDone()) {
        return;
    }
    // Flat out the purchase held the loop; it goes on unless a command or a greeting left
    // meanwhile (on a new connection), whose answer goes on with it.
    const bool loopInFlight = std::any_of(_inFlight.begin(), _inFlight.end(),
                                          [](const InFlight& sent) { return sent.kind != Kind::Heartbeat; });
    if (_options.pace <= 0 && !_waiting && _go && !loopInFlight) {
        SendNext();
    }
}

void Bot::Tick(Clock::duration after) {
    _timer.expires_after(after);
    _timer.async_wait([self = shared_from_this()](auto error) {
        if (error || !self->_open || self->_finished) {
            return;
        }
        // Open loop: the command leaves on schedule, answered or not.
        self->SendNext();
        if (!self->_finished) {
            self->Tick(Seconds(self->_options.pace));
        }
    });
}

void Bot::Beat() {
    _heartbeat.expires_after(Seconds(_options.heartbeat));
    _heartbeat.async_wait([self = shared_from_this()](auto error) {
        if (error || !self->_open || self->_finished) {
            return;
        }
        self->Send(Wire(MessageType::HandShake), Kind::Heartbeat);
        self->Beat();
    });
}

void Bot::Read() {
    _socket.async_read_some(asio::buffer(_buffer),
                            [self = shared_from_this(), connection = _connection](auto error, size_t n) {
                                if (connection != self->_connection) {
                                    return;
                                }
                                if (error) {
                                    if (!self->_finished) {
                                        self->Fail();
                                    }
                                    return;
                                }
                                self->Received(n);
                            });
}

void Bot::Received(size_t n) {
    try {
        _decoder.Feed(_buffer.data(), n);
        while (auto payload = _decoder.Next()) {
            Handle(nlohmann::json::parse(PayloadCodec::Decode(*payload, _options.key)));
            if (_finished) {
                return;
            }
        }
    } catch (const std::exception&) {
        Fail();
        return;
    }
    if (_open) {
        Read();
    }
}

void Bot::Handle(const nlohmann::json& message) {
    const std::string type = message.value(KestroCat::Protocol::KeyType, "");
    // A reference, not a copy of every message's body.
    static const nlohmann::json None;
    const nlohmann::json& body =
        message.contains(KestroCat::Protocol::KeyBody) ? message[KestroCat::Protocol::KeyBody] : None;
    if (type == WireName(MessageType::PlayerInfo)) {
        _pending = HasPendingPiece(body);
        Log("playerInfo", "", &body);
    } else if (type == WireName(MessageType::CurTask) && body.is_object()) {
        _taskDone = body.value("req", 0) > 0 && body.value("finish", 0) >= body.value("req", 0);
    }
    if (_inFlight.empty()) {
        return; // a push
    }
    const auto& front = _inFlight.front();
    const bool refusal = type == WireName(MessageType::Error) && body.is_object() &&
                         body.value("requestType", std::string()) == front.type;
    if (!refusal && type != front.type) {
        return; // a push ("task", "levelUp", "playerInfo", ...)
    }
    const InFlight sent = front;
    _inFlight.pop_front();
    const auto phase = _totals.phase.load(std::memory_order_relaxed);
    if (phase != Totals::Phase::Drain) {
        const bool steady = phase == Totals::Phase::Steady;
        auto& samples = (steady ? _steady : _ramp)[sent.kind == Kind::Heartbeat ? "heartbeat" : sent.type];
        samples.micros.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent.at).count());
        ++_totals.answers;
        if (steady) {
            ++_totals.measuredAnswers;
        }
        if (refusal) {
            ++samples.refused;
            ++_totals.refusals;
        }
    }
    if (sent.kind == Kind::Greeting) {
        _failuresInARow = 0;
        Log("greeted", "");
        if (!_greeted) {
            _greeted = true;
            ++_totals.greeted;
        }
    } else if (sent.kind == Kind::Command) {
        Log(refusal ? "refused" : "answered", sent.type, &body);
    }
    if (type == WireName(MessageType::OpenBox)) {
        _pending = true;
    } else if (refusal && sent.type == WireName(MessageType::OpenBox)) {
        _pending = HasPendingPiece(body);
    } else if (sent.type == WireName(MessageType::WearEquipment) ||
               sent.type == WireName(MessageType::SaleEquipment)) {
        // A wear into an occupied slot leaves the old piece pending: the next opening's
        // refusal says so, with the box.
        _pending = false;
    }
    if (Done()) {
        if (_inFlight.empty()) {
            Finish();
        }
        return;
    }
    // Flat out, the loop goes on from the answers of commands (a heartbeat's is not one).
    if (_options.pace <= 0 && sent.kind != Kind::Heartbeat) {
        if (sent.kind == Kind::Greeting && !_go) {
            _waiting = true;
        } else {
            SendNext();
        }
    }
}

void Bot::Log(std::string_view event, std::string_view command, const nlohmann::json* body) {
    if (_totals.journal != nullptr) {
        _totals.journal->Write(_player, event, command, body != nullptr ? body->dump() : "null");
    }
}

} // namespace KestroCatBots
