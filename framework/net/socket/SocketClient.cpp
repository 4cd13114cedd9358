/*
 * Runs one connection at a time and starts another when it is lost. Connect builds a fresh
 * TcpSocketClient and hooks its callbacks; Update ticks it, and those callbacks set the state,
 * start or stop the heartbeat and reconnect coroutines and pass the event on. Disconnect undoes
 * all of this and is also the first step of Connect. While the app is paused, a timer thread can
 * also send heartbeats, reaching the client through a target guarded by a mutex.
 */
#include "framework/net/socket/SocketClient.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/scene/SceneObject.h"
#include "framework/net/socket/TcpSocketClient.h"

#include <chrono>
#include <stdexcept>

namespace KorvFramework::Socket {

namespace {

constexpr int MaxMessageSize = 16384;
constexpr std::string_view Prefix = "[SocketClient] ";

template <class F, class... A>
void Raise(const F& callback, A&&... args) {
    // A copy, so that a callback that reassigns itself does not destroy the running one.
    if (F copy = callback) {
        copy(std::forward<A>(args)...);
    }
}

} // namespace

SocketClient* SocketClient::_instance = nullptr;

SocketClient::SocketClient() = default;

// Does the teardown for an instance whose OnDestroy has not run; OnDestroy clears _isInstance, so
// it is not done twice. A duplicate component never sets that flag and so leaves _instance alone.
SocketClient::~SocketClient() {
    if (_isInstance) {
        Disconnect();
        _retired.clear();
        _instance = nullptr;
    }
}

SocketClient& SocketClient::Instance() {
    if (_instance == nullptr) {
        throw std::runtime_error("无法获取SocketClient实例");
    }
    return *_instance;
}

void SocketClient::Awake() {
    if (_instance != nullptr) {
        Engine::SceneObject::Destroy(GetSceneObject());
        return;
    }
    _instance = this;
    _isInstance = true;
    Engine::SceneObject* root = GetSceneObject();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    Engine::SceneObject::DontDestroyOnLoad(root);
    auto& app = Engine::Application::Instance();
    _pauseSubscription = app.OnPause.Listen([this](bool paused) { OnApplicationPause(paused); });
    _quitSubscription = app.OnQuit.Listen([this] { Disconnect(); });
}

void SocketClient::OnDestroy() {
    if (!_isInstance) {
        return;
    }
    _pauseSubscription.Reset();
    _quitSubscription.Reset();
    Disconnect();
    _retired.clear();
    _instance = nullptr;
    _isInstance = false;
}

bool SocketClient::IsInternetAvailable() const {
    return Engine::NetworkReachability::Get(Host) != Engine::Reachability::NotReachable;
}

void SocketClient::Connect() {
    Disconnect();
    LogInfo("Socket连接中...");
    _networkState = TCPState::Connecting;
    _client = std::make_unique<TcpSocketClient>(MaxMessageSize, TransportKey);
    // With 3 lost beats allowed and a 5-second interval, a server silent from the start raises
    // OnLost with 1, 2 and 3 at seconds 5, 10 and 15, and the link is declared down at second 20.
    _client->MaxLostCount = MaxLostCount;
    _client->SetHearbeatContent(HeartbeatContent);
    _client->GetClient()->ConnectTimeout = ConnectTimeout > 0 ? ConnectTimeout * 1000 : 0;
    _client->Connect(Host, Port);
    _client->OnConnected = [this] { HandleConnected(); };
    _client->OnDisconnected = [this] { HandleDisconnected(); };
    _client->OnReceiveMessage = [this](const MessageEntity& entity) { HandleMessage(entity); };
    _client->OnHeartbeatLost = [this](int count) { HandleLost(count); };
    Raise(OnConnecting);
}

void SocketClient::Disconnect() {
    // The heartbeat coroutine is a member of the client object, so it has to stop before that
    // object is retired and freed.
    StopHeartbeat();
    StopReconnect();
    StopBackgroundHeartbeat();
    if (_client) {
        // Cleared before the close, so that no event of the old client reaches HandleDisconnected
        // and starts a reconnection.
        _client->OnConnected = nullptr;
        _client->OnDisconnected = nullptr;
        _client->OnReceiveMessage = nullptr;
        _client->OnHeartbeatLost = nullptr;
        _client->Disconnect();
        // Disconnect may come from inside one of this client's own calls (an event it is
        // delivering, its heartbeat routine), so the object is freed at the next frame.
        _retired.push_back(std::move(_client));
    }
    _networkState = TCPState::Disconnected;
}

void SocketClient::Send(std::string_view message) {
    if (_client) {
        _client->Send(message);
    }
}

// Whoever handles OnReceiveMessage has to call this when a heartbeat is answered: HandleMessage
// forwards the text without recognising an answer, and unanswered beats add up until the link is
// declared down.
void SocketClient::UpdateLastPong() {
    if (_client) {
        _client->UpdateLastPong();
    }
}

void SocketClient::Update() {
    _retired.clear();
    if (_client) {
        _client->Tick(1);
    }
}

bool SocketClient::IsRunning(Engine::CoroutineHandle handle) {
    return handle.IsValid() && Engine::CoroutineScheduler::Instance().IsRunning(handle);
}

void SocketClient::HandleConnected() {
    LogInfo("Socket连接成功!!!");
    StopReconnect();
    BeginHeartbeat();
    _networkState = TCPState::Connected;
    Raise(OnConnected);
}

void SocketClient::HandleDisconnected() {
    LogError("Socket断开连接!!!");
    // Set before BeginReconnect, whose first step runs at once and would skip its attempt if the
    // state still read Connecting. A listener that calls Connect below causes that skip on
    // purpose, and its own attempt is left alone.
    _networkState = TCPState::Disconnected;
    Raise(OnDisconnected);
    StopHeartbeat();
    BeginReconnect();
}

void SocketClient::HandleMessage(const MessageEntity& entity) {
    Raise(OnReceiveMessage, entity);
}

void SocketClient::HandleLost(int count) {
    Raise(OnLost, count);
}

void SocketClient::BeginHeartbeat() {
    if (IsRunning(_heartbeat) || !_client) {
        return;
    }
    LogInfo("开始心跳发送...");
    _heartbeat = StartCoroutine(_client->Heartbeat(HeartbeatInverval));
}

void SocketClient::StopHeartbeat() {
    if (!IsRunning(_heartbeat)) {
        _heartbeat = {};
        return;
    }
    StopCoroutine(_heartbeat);
    _heartbeat = {};
    LogError("停止心跳发送...");
}

void SocketClient::BeginReconnect() {
    if (IsRunning(_reconnect)) {
        return;
    }
    _reconnect = {};
    LogInfo("开始重连...");
    // The handle is stored only after the first step has returned: a Connect made by that
    // step does not stop this routine, a Connect made by a later step does.
    _reconnect = StartCoroutine(ReconnectRoutine());
}

void SocketClient::StopReconnect() {
    if (!IsRunning(_reconnect)) {
        _reconnect = {};
        return;
    }
    StopCoroutine(_reconnect);
    _reconnect = {};
    LogInfo("停止重连...");
}

// Example with an interval of 5 and the network up: the first step connects at once. If that
// attempt fails at second 2, this routine is still waiting and connects again at second 5; that
// Connect stops it. When the second attempt fails, HandleDisconnected starts a new routine, which
// again connects at once.
Engine::Routine SocketClient::ReconnectRoutine() {
    while (true) {
        if (IsInternetAvailable() && _networkState != TCPState::Connecting) {
            LogInfo("重连中...");
            _networkState = TCPState::Connecting;
            Connect();
        }
        co_await Engine::WaitForSeconds{static_cast<double>(ReconnectInterval)};
    }
}

void SocketClient::OnApplicationPause(bool paused) {
    if (!NeedBackgroundConnect) {
        return;
    }
    if (paused) {
        StartBackgroundHeartbeat();
    } else {
        StopBackgroundHeartbeat();
    }
}

// The timer only sends; it never checks for lost beats, so it cannot declare the link down. Since
// the client keeps a flag and not a tally, several unanswered beats in a row add just one loss at
// the next check.
void SocketClient::StartBackgroundHeartbeat() {
    StopBackgroundHeartbeat();
    if (!_client || _networkState != TCPState::Connected) {
        return;
    }
    {
        std::lock_guard lock(_background->mutex);
        _background->client = _client.get();
    }
    // The timer thread reaches the client only through this shared target, which the main
    // thread clears (waiting for a firing under way) before the client can go away.
    auto fire = [target = _background] {
        std::lock_guard lock(target->mutex);
        if (target->client != nullptr) {
            target->client->SendHeartBeat();
        }
    };
    auto& timers = Engine::TimerService::Shared();
    _heartBeatTimerFirst = timers.Schedule(std::chrono::milliseconds(0), fire);
    _heartBeatTimer = timers.SchedulePeriodic(std::chrono::milliseconds(ReconnectInterval * 1000), fire);
}

void SocketClient::StopBackgroundHeartbeat() {
    if (_heartBeatTimer == 0 && _heartBeatTimerFirst == 0) {
        return;
    }
    auto& timers = Engine::TimerService::Shared();
    // Cancelling comes first, then the target is cleared under its lock: a firing that gets the
    // lock afterwards finds null and sends nothing.
    timers.Cancel(_heartBeatTimerFirst);
    timers.Cancel(_heartBeatTimer);
    _heartBeatTimer = 0;
    _heartBeatTimerFirst = 0;
    std::lock_guard lock(_background->mutex);
    _background->client = nullptr;
}

void SocketClient::LogInfo(std::string_view text) const {
    if (EnableLog) {
        Engine::Log::Info("{}{}", Prefix, text);
    }
}

void SocketClient::LogError(std::string_view text) const {
    if (EnableLog) {
        Engine::Log::Error("{}{}", Prefix, text);
    }
}

} // namespace KorvFramework::Socket
