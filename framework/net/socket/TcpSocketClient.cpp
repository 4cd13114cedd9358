#include "framework/net/socket/TcpSocketClient.h"

#include "engine/core/Log.h"
#include "engine/platform/NetworkReachability.h"
#include "framework/net/socket/codec/PayloadCodec.h"

#include <exception>

namespace KorvFramework::Socket {

namespace {

template <class F, class... A>
void Raise(const F& callback, A&&... args) {
    // A copy, so that a listener that clears or replaces the callback does not destroy the
    // function object that is running.
    if (F copy = callback) {
        copy(std::forward<A>(args)...);
    }
}

} // namespace

TcpSocketClient::TcpSocketClient(int maxMessageSize, std::string transportKey)
    : _client(std::make_unique<Client>(maxMessageSize)), _transportKey(std::move(transportKey)) {
    HookClient();
}

TcpSocketClient::~TcpSocketClient() = default;

void TcpSocketClient::HookClient() {
    _client->OnConnected = [this] { Raise(OnConnected); };
    _client->OnData = [this](std::string_view bytes, int64_t time) {
        try {
            MessageEntity entity{PayloadCodec::Decode(bytes, _transportKey), time};
            Raise(OnReceiveMessage, entity);
        } catch (const std::exception& e) {
            Engine::Log::Error("OnData error: {}", e.what());
        }
    };
    _client->OnDisconnected = [this] {
        _disconnected = true;
        Raise(OnDisconnected);
    };
}

bool TcpSocketClient::hasClient() const {
    if (!_client) {
        Engine::Log::Error("Client is null");
        return false;
    }
    return true;
}

bool TcpSocketClient::isInternetAvailable() const {
    return Engine::NetworkReachability::Get(_host) != Engine::Reachability::NotReachable;
}

void TcpSocketClient::Connect(const std::string& ip, int port) {
    if (!hasClient()) {
        return;
    }
    if (ip.empty() || port < 1) {
        Engine::Log::Error("ip or port is invalid");
        return;
    }
    _host = ip;
    _client->Connect(ip, port);
}

void TcpSocketClient::Disconnect() {
    if (!hasClient()) {
        return;
    }
    _client->Disconnect();
    if (_ticking) {
        _droppedClient = std::move(_client);
    } else {
        _client.reset();
    }
}

void TcpSocketClient::Send(std::string_view message) {
    if (!hasClient()) {
        return;
    }
    Engine::Log::Info("Send: {}", message);
    // One buffer per thread: the encoded text is copied into the send pipe right away.
    thread_local std::string payload;
    payload.clear();
    try {
        PayloadCodec::EncodeTo(message, _transportKey, payload);
    } catch (const std::exception& e) {
        Engine::Log::Error("Send: cannot encode the message: {}", e.what());
        return;
    }
    _client->Send(payload);
}

void TcpSocketClient::Tick(int processLimit) {
    if (!hasClient()) {
        return;
    }
    if (!isInternetAvailable() && !_disconnected) {
        Engine::Log::Warning("LostNetwork");
        DeclareDown();
        return;
    }
    _ticking = true;
    try {
        _client->Tick(processLimit);
    } catch (...) {
        _ticking = false;
        _droppedClient.reset();
        throw;
    }
    _ticking = false;
    _droppedClient.reset();
}

Engine::Routine TcpSocketClient::Heartbeat(int timeSec) {
    // An owner callback that throws is logged and the beat goes on: a routine that ended
    // here would leave a silent server unnoticed for as long as the link looks up.
    const auto guarded = [](const char* step, auto&& run) {
        try {
            run();
        } catch (const std::exception& e) {
            Engine::Log::Error("Heartbeat {} failed: {}", step, e.what());
        } catch (...) {
            Engine::Log::Error("Heartbeat {} failed: unknown exception", step);
        }
    };
    while (true) {
        guarded("check", [this] { CheckHeartbeatLost(); });
        if (_client) {
            guarded("send", [this] { SendHeartBeat(); });
        }
        co_await Engine::WaitForSeconds{static_cast<double>(timeSec)};
    }
}

void TcpSocketClient::SendHeartBeat() {
    if (_heartbeatJson.empty()) {
        Engine::Log::Error("Heartbeat content is null");
        // No heartbeat can be answered: the period counts as lost, as an unanswered one would.
        _pong.store(0);
        return;
    }
    Send(_heartbeatJson);
    _pong.store(0);
}

void TcpSocketClient::CheckHeartbeatLost() {
    if (_pong.load() == 0) {
        ++_lostCount;
    }
    if (_lostCount > MaxLostCount && MaxLostCount >= 1) {
        Engine::Log::Error("Heartbeat timeout");
        DeclareDown();
    } else if (_lostCount >= 1) {
        Raise(OnHeartbeatLost, _lostCount);
        Engine::Log::Warning("Lost Heartbeat: {}", _lostCount);
    }
}

void TcpSocketClient::UpdateLastPong() {
    if (_disconnected && isInternetAvailable()) {
        _disconnected = false;
        Raise(OnConnected);
    }
    _lostCount = 0;
    _pong.store(1);
}

void TcpSocketClient::LostNetwork() {
    DeclareDown();
}

void TcpSocketClient::DeclareDown() {
    _disconnected = true;
    // Reset before the listener runs: it may replace this connection, and the count of the
    // next period starts from zero either way.
    _lostCount = 0;
    Raise(OnDisconnected);
}

} // namespace KorvFramework::Socket
