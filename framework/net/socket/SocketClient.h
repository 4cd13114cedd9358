#pragma once

#include "engine/core/CallbackList.h"
#include "engine/coroutine/CoroutineHandle.h"
#include "engine/coroutine/Routine.h"
#include "engine/platform/TimerService.h"
#include "engine/scene/Component.h"
#include "framework/net/socket/MessageEntity.h"
#include "framework/net/socket/TCPState.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace KorvFramework::Socket {

class TcpSocketClient;

// The game's one socket link: a component on a scene object that survives scene changes.
// Creates a TcpSocketClient per attempt, ticks it once per frame, keeps the heartbeat going
// while connected and reconnects after every loss until the app quits.
class SocketClient : public Engine::Component {
public:
    SocketClient();
    ~SocketClient() override;

    static SocketClient& Instance();

    bool EnableLog = true;
    std::string Host;
    int Port = 0;
    // 8 ASCII characters shared with the server; a deployment setting.
    std::string TransportKey;
    std::string HeartbeatContent;
    int HeartbeatInverval = 5;
    int ReconnectInterval = 5;
    int MaxLostCount = 3;
    // Seconds an attempt may wait for the peer to answer its connect before it counts as
    // failed and the reconnection goes on; 0 = the system's limit.
    int ConnectTimeout = 0;
    bool NeedBackgroundConnect = false;

    std::function<void()> OnConnecting;
    std::function<void()> OnConnected;
    std::function<void()> OnDisconnected;
    std::function<void(const MessageEntity&)> OnReceiveMessage;
    std::function<void(int)> OnLost;

    TCPState NetworkState() const { return _networkState; }
    bool IsInternetAvailable() const;

    void Connect();
    // Closes the link without OnDisconnected and without reconnecting; the state reads
    // Disconnected until the next Connect.
    void Disconnect();
    void Send(std::string_view message);
    void UpdateLastPong();

    // For the owner's diagnostics and tests.
    TcpSocketClient* CurrentClient() const { return _client.get(); }
    bool IsHeartbeatRunning() const { return IsRunning(_heartbeat); }
    bool IsReconnecting() const { return IsRunning(_reconnect); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct BackgroundTarget {
        std::mutex mutex;
        TcpSocketClient* client = nullptr;
    };

    void HandleConnected();
    void HandleDisconnected();
    void HandleMessage(const MessageEntity& entity);
    void HandleLost(int count);

    void BeginHeartbeat();
    void StopHeartbeat();
    void BeginReconnect();
    void StopReconnect();
    Engine::Routine ReconnectRoutine();
    void StartBackgroundHeartbeat();
    void StopBackgroundHeartbeat();
    void OnApplicationPause(bool paused);

    // A routine whose step threw (the reconnection's) has ended although its handle is still
    // set: only the scheduler knows whether it runs.
    static bool IsRunning(Engine::CoroutineHandle handle);

    void LogInfo(std::string_view text) const;
    void LogError(std::string_view text) const;

    std::unique_ptr<TcpSocketClient> _client;
    // Replaced clients wait here until no call of theirs is on the stack.
    std::vector<std::unique_ptr<TcpSocketClient>> _retired;
    Engine::CoroutineHandle _heartbeat;
    Engine::CoroutineHandle _reconnect;
    std::shared_ptr<BackgroundTarget> _background = std::make_shared<BackgroundTarget>();
    Engine::TimerId _heartBeatTimer = 0;
    Engine::TimerId _heartBeatTimerFirst = 0;
    TCPState _networkState = TCPState::Disconnected;
    bool _isInstance = false;
    Engine::Subscription _pauseSubscription;
    Engine::Subscription _quitSubscription;

    static SocketClient* _instance;
};

} // namespace KorvFramework::Socket
