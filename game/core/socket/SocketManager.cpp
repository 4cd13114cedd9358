#include "game/core/socket/SocketManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/config/GameServiceSettings.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/state/UserInfoManager.h"
#include "game/protocol/ClientCommand.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include <fmt/format.h>

namespace KestroCat::Socket {

namespace {

using KorvFramework::Socket::SocketClient;
using KorvFramework::Socket::TCPState;

// "HH:mm:ss.fff" in local time.
std::string ClockText(int64_t unixMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:02}:{:02}:{:02}.{:03}", local.tm_hour, local.tm_min, local.tm_sec,
                       static_cast<int>(unixMilliseconds % 1000));
}

} // namespace

SocketManager::SocketManager()
    : _messageSender(std::make_unique<SocketMessageSender>()),
      _messageHandler(std::make_unique<SocketMessageHandler>()) {
    _messageSender->transport = [this](std::string_view text) {
        if (SocketClient* client = Client()) {
            client->Send(text);
        }
    };
    _messageHandler->onHeartbeatAnswer = [this] {
        if (SocketClient* client = Client()) {
            client->UpdateLastPong();
        }
    };
}

SocketClient* SocketManager::Client() const {
    return _client.Get();
}

SocketClient& SocketManager::EnsureClient() {
    if (SocketClient* client = _client.Get()) {
        return *client;
    }
    SocketClient* client = nullptr;
    try {
        client = &SocketClient::Instance();
    } catch (const std::runtime_error&) {
        // No link yet: this manager owns the game's one.
        auto* object = Engine::SceneObject::Create("SocketClient");
        client = object->AddComponent<SocketClient>();
    }
    client->TransportKey = Config::GameServiceSettings::Current().transportKey;
    _client = client;
    return *client;
}

void SocketManager::SetSocketHostInfo(const std::string& ip) {
    SocketClient& client = EnsureClient();
    client.Host = ip;
    client.Port = Config::GameServiceSettings::Current().socketPort;
    Engine::Log::Info("Socket地址: {}:{}", client.Host, client.Port);
}

void SocketManager::InitSocket() {
    SocketClient& client = EnsureClient();
    client.HeartbeatContent = Protocol::EncodeClientCommand(Protocol::ClientCommand::Of(
        Protocol::MessageType::HandShake, Manager::UserInfoManager::Instance().UnionId()));
    const auto& settings = Config::GameServiceSettings::Current();
    client.MaxLostCount = settings.maxLostHeartbeats;
    client.HeartbeatInverval = settings.heartbeatSeconds;
    client.ReconnectInterval = settings.reconnectSeconds;
    client.ConnectTimeout = settings.connectTimeoutSeconds;

    client.OnConnecting = [this] { OnConnecting(); };
    client.OnConnected = [this] { OnConnected(); };
    client.OnDisconnected = [this] { OnDisconnected(); };
    client.OnLost = [](int count) { Engine::Log::Warning("Socket心跳丢失: {}", count); };
    client.OnReceiveMessage = [this](const KorvFramework::Socket::MessageEntity& entity) {
        Engine::Log::Debug("Socket收到消息 {} {}", ClockText(entity.Time), entity.Message);
        if (_awaitingAnswer) {
            _awaitingAnswer = false;
            HideOverlay();
        }
        _messageHandler->MessageHandler(entity.Message);
    };
    client.Connect();
}

void SocketManager::OnConnecting() {
    // Every attempt opens a fresh socket: whatever the old one still owed is lost.
    _messageHandler->BeginLink();
    if (!_clientState) {
        ShowOverlay();
    }
    _clientState = TCPState::Connecting;
}

void SocketManager::OnConnected() {
    // The overlay goes with the server's first message on the link, not with the connect: a
    // server that accepts connections but does not answer (stopped, overloaded) would otherwise
    // uncover a game whose every tap goes nowhere, until the heartbeat gives up on it. Whatever
    // connected counts, not only an attempt this manager saw start: the transport also reports
    // a link up after a loss it declared without closing the socket (no network during the
    // attempt, a heartbeat answer after the timeout).
    _awaitingAnswer = _overlayHeld;
    Engine::Log::Info("Socket已连接");
    _clientState = TCPState::Connected;
}

void SocketManager::OnDisconnected() {
    if (_clientState == TCPState::Connected) {
        // The player was playing: the overlay says why it covers the game.
        ShowOverlay("Loading/Reconnecting");
    }
    Engine::Log::Info("Socket已断开");
    _clientState = TCPState::Disconnected;
}

void SocketManager::ShowOverlay(std::string_view term) {
    if (_overlayHeld) {
        return;
    }
    _overlayHeld = true;
    if (_loadingOverlay) {
        _loadingOverlay->ShowLoading(KorvFramework::Extensions::LocalizationExtension::Localization(term));
    }
}

void SocketManager::HideOverlay() {
    if (!_overlayHeld) {
        return;
    }
    _overlayHeld = false;
    if (_loadingOverlay) {
        _loadingOverlay->HideLoading();
    }
}

} // namespace KestroCat::Socket
