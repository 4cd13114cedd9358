#pragma once

#include "engine/coroutine/Routine.h"
#include "framework/net/socket/Client.h"
#include "framework/net/socket/MessageEntity.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace KorvFramework::Socket {

// One connection attempt to the game socket: text messages in, encrypted frames out, and
// the heartbeat that tells when the link is gone. Driven from the main thread; only
// SendHeartBeat may also be called from a background timer.
class TcpSocketClient {
public:
    // The transport key is the 8-character setting shared with the server.
    TcpSocketClient(int maxMessageSize, std::string transportKey);
    ~TcpSocketClient();
    TcpSocketClient(const TcpSocketClient&) = delete;
    TcpSocketClient& operator=(const TcpSocketClient&) = delete;

    std::function<void()> OnConnected;
    std::function<void(int lostCount)> OnHeartbeatLost;
    std::function<void(const MessageEntity&)> OnReceiveMessage;
    std::function<void()> OnDisconnected;

    int MaxLostCount = 3;

    void SetHearbeatContent(std::string content) { _heartbeatJson = std::move(content); }
    void Connect(const std::string& ip, int port);
    void Disconnect();
    void Send(std::string_view message);
    void Tick(int processLimit);

    // Runs on the main thread until its host stops it: a check and a heartbeat at once,
    // then again every timeSec seconds of game time. Never ends by an exception: one thrown
    // by a callback of a step is logged and the next period comes as usual.
    Engine::Routine Heartbeat(int timeSec);
    // Sends the heartbeat text and opens a period that an answer must close; without a text
    // nothing is sent, and the period stays unanswered, so the link times out.
    void SendHeartBeat();
    void CheckHeartbeatLost();
    void UpdateLastPong();
    void LostNetwork();

    // Whether the host of the last Connect can be reached over the device's network.
    bool isInternetAvailable() const;
    bool hasClient() const;

    // For the owner and tests.
    int LostCount() const { return _lostCount; }
    // A heartbeat was sent and its answer has not been handled yet.
    bool AwaitingPong() const { return _pong.load() == 0; }
    bool IsDisconnected() const { return _disconnected; }
    Client* GetClient() const { return _client.get(); }

private:
    void HookClient();
    void DeclareDown();

    std::unique_ptr<Client> _client;
    // A Client dropped while it delivers an event lives until its Tick has returned.
    std::unique_ptr<Client> _droppedClient;
    bool _ticking = false;
    std::string _transportKey;
    std::atomic<int> _pong{1};
    bool _disconnected = false;
    std::string _heartbeatJson;
    std::string _host;
    int _lostCount = 0;
};

} // namespace KorvFramework::Socket
