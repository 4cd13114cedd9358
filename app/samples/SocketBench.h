#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <chrono>
#include <deque>
#include <string>

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine

namespace KorvFramework::Socket {
class SocketClient;
struct MessageEntity;
} // namespace KorvFramework::Socket

namespace KestroCat::Samples {

// Where the socket test bench connects and what it sends; from the [samples] settings.
struct SocketBenchSettings {
    std::string host;
    int port = 0;
    std::string key; // the transport key, 8 characters
    std::string text;
    std::string heartbeat;
    int heartbeatSeconds = 5;
};

// The socket test bench: the game's own socket link (SocketClient, with its heartbeat and
// reconnection) pointed at any host, port and key, a text to send, and what comes back. A
// received text equal to the heartbeat text answers the heartbeat; any other is matched with
// the oldest text sent for its round-trip time. The newest lines of the log stay in view.
class SocketBench : public Engine::Component {
    KC_COMPONENT(SocketBench)

public:
    static constexpr size_t LogLines = 14;

    // Set before the scene is entered; main thread.
    static void Configure(SocketBenchSettings settings);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Connect();
    void Send();
    void Disconnect();
    void OnMessage(const KorvFramework::Socket::MessageEntity& message);
    void AddLog(std::string line);
    void ShowState();

    // Bound by the template.
    Engine::Text* _addressText = nullptr;
    Engine::Text* _stateText = nullptr;
    Engine::Text* _heartbeatText = nullptr;
    Engine::Text* _rttText = nullptr;
    Engine::Text* _lastText = nullptr;
    Engine::Text* _logText = nullptr;
    Engine::SceneObject* _connectedMark = nullptr;
    Engine::Button* _connectBtn = nullptr;
    Engine::Button* _sendBtn = nullptr;
    Engine::Button* _disconnectBtn = nullptr;

    Engine::SceneObject* _linkObject = nullptr;
    KorvFramework::Socket::SocketClient* _link = nullptr;
    std::deque<std::chrono::steady_clock::time_point> _sentAt;
    std::deque<std::string> _log;
    int _heartbeats = 0;
    int _lost = 0;
    int _shownState = -1;
};

} // namespace KestroCat::Samples
