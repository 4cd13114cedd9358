/*
 * Runs a manual test panel for a socket link: it connects with configured settings, sends a fixed
 * text on request and shows the state, the round-trip time and a rolling log. Configure fills a
 * function-static settings object that Start copies into the link, so it has to run before Start.
 * The buttons drive the link through Connect, Send and Disconnect, and the link answers through
 * callbacks that end in OnMessage and AddLog. The connection state is polled on each Update
 * instead. Send queues its times in _sentAt, and OnMessage takes them from the front.
 */
#include "app/samples/SocketBench.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/socket/MessageEntity.h"
#include "framework/net/socket/SocketClient.h"
#include "game/screens/ScreenUtil.h"

#include <fmt/format.h>

namespace KestroCat::Samples {

namespace {

using KorvFramework::Extensions::LocalizationExtension;
using KorvFramework::Socket::TCPState;
using Panel::ScreenUtil;

// Built on first use and shared by the whole process. Send and OnMessage read it afresh on each
// call, while host, port, key and heartbeat reach the link only in Start.
SocketBenchSettings& Current() {
    static SocketBenchSettings settings;
    return settings;
}

} // namespace

void SocketBench::Configure(SocketBenchSettings settings) {
    Current() = std::move(settings);
}

void SocketBench::Start() {
    const auto& settings = Current();
    ScreenUtil::SetText(_addressText, fmt::format("{}:{}", settings.host, settings.port));
    // The link lives on its own root, as the game's does.
    _linkObject = Engine::SceneObject::Create("SocketBenchLink");
    _link = _linkObject->AddComponent<KorvFramework::Socket::SocketClient>();
    _link->Host = settings.host;
    _link->Port = settings.port;
    _link->TransportKey = settings.key;
    _link->HeartbeatContent = settings.heartbeat;
    _link->HeartbeatInverval = settings.heartbeatSeconds;
    _link->OnConnected = [this] { AddLog(LocalizationExtension::Localization("SocketBench/LogConnected")); };
    _link->OnDisconnected = [this] {
        // Texts sent before the drop get no reply on a later connection, so their times must not
        // be paired with its messages.
        _sentAt.clear();
        AddLog(LocalizationExtension::Localization("SocketBench/LogDisconnected"));
    };
    _link->OnLost = [this](int count) {
        _lost = count;
        AddLog(LocalizationExtension::LocalizationFormat("SocketBench/LogLost", count));
    };
    _link->OnReceiveMessage = [this](const KorvFramework::Socket::MessageEntity& m) { OnMessage(m); };
    ScreenUtil::Attach(
        _connectBtn, [this] { Connect(); }, 0);
    ScreenUtil::Attach(
        _sendBtn, [this] { Send(); }, 0);
    ScreenUtil::Attach(
        _disconnectBtn, [this] { Disconnect(); }, 0);
    ScreenUtil::SetText(_heartbeatText,
                        LocalizationExtension::LocalizationFormat("SocketBench/Heartbeat", 0, 0));
    ScreenUtil::SetText(_rttText, LocalizationExtension::Localization("SocketBench/NoRoundTrip"));
    ScreenUtil::SetText(_lastText, "");
    ShowState();
}

void SocketBench::OnDestroy() {
    // The callbacks capture this, and the link sits on a separate object that may outlive the
    // component, so a later event would otherwise call into a destroyed bench.
    if (_link != nullptr) {
        _link->OnConnected = nullptr;
        _link->OnDisconnected = nullptr;
        _link->OnLost = nullptr;
        _link->OnReceiveMessage = nullptr;
    }
}

void SocketBench::Update() {
    ShowState();
}

void SocketBench::ShowState() {
    const TCPState state = _link ? _link->NetworkState() : TCPState::Disconnected;
    // Update calls this every frame; comparing with the last shown state keeps the texts from
    // being looked up and set again until it changes.
    if (static_cast<int>(state) == _shownState) {
        return;
    }
    _shownState = static_cast<int>(state);
    const char* term = state == TCPState::Connected    ? "SocketBench/Connected"
                       : state == TCPState::Connecting ? "SocketBench/Connecting"
                                                       : "SocketBench/Disconnected";
    ScreenUtil::SetText(_stateText, LocalizationExtension::Localization(term));
    ScreenUtil::SetActive(_connectedMark, state == TCPState::Connected);
}

void SocketBench::Connect() {
    if (_link == nullptr) {
        return;
    }
    _sentAt.clear();
    // Logged before the call, so this line precedes whatever the callbacks add.
    AddLog(LocalizationExtension::LocalizationFormat("SocketBench/LogConnecting", _link->Host, _link->Port));
    _link->Connect();
}

void SocketBench::Disconnect() {
    if (_link == nullptr || _link->NetworkState() == TCPState::Disconnected) {
        return;
    }
    _link->Disconnect();
    _sentAt.clear();
    AddLog(LocalizationExtension::Localization("SocketBench/LogDisconnected"));
}

void SocketBench::Send() {
    if (_link == nullptr || _link->NetworkState() != TCPState::Connected) {
        AddLog(LocalizationExtension::Localization("SocketBench/LogNotConnected"));
        return;
    }
    const std::string& text = Current().text;
    // Taken before the link is called, so the measured time includes the send itself and the entry
    // is already queued when a reply arrives.
    _sentAt.push_back(std::chrono::steady_clock::now());
    _link->Send(text);
    AddLog("> " + text);
}

void SocketBench::OnMessage(const KorvFramework::Socket::MessageEntity& message) {
    // The empty check keeps an empty message from counting as a heartbeat when none is configured.
    // A heartbeat returns early and so uses up no send time.
    if (!Current().heartbeat.empty() && message.Message == Current().heartbeat) {
        _link->UpdateLastPong();
        ++_heartbeats;
        _lost = 0;
        ScreenUtil::SetText(_heartbeatText, LocalizationExtension::LocalizationFormat("SocketBench/Heartbeat",
                                                                                      _heartbeats, _lost));
        return;
    }
    // Replies are paired by order, not content: texts sent at 0 and 100 ms and answered at 40 and
    // 150 ms show 40.0 and then 50.0. With nothing queued, the message is still shown and logged,
    // and the old time stays.
    if (!_sentAt.empty()) {
        const auto rtt =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _sentAt.front());
        _sentAt.pop_front();
        ScreenUtil::SetText(_rttText, LocalizationExtension::LocalizationFormat(
                                          "SocketBench/RoundTrip", fmt::format("{:.1f}", rtt.count())));
    }
    ScreenUtil::SetText(_lastText, message.Message);
    AddLog("< " + message.Message);
}

void SocketBench::AddLog(std::string line) {
    _log.push_back(std::move(line));
    // With 14 lines held, a new one makes 15 and the oldest is dropped.
    while (_log.size() > LogLines) {
        _log.pop_front();
    }
    std::string all;
    for (const auto& l : _log) {
        if (!all.empty()) {
            all += '\n';
        }
        all += l;
    }
    ScreenUtil::SetText(_logText, all);
}

KC_COMPONENT_FIELDS(SocketBench) {
    type.Field("addressText", &SocketBench::_addressText);
    type.Field("stateText", &SocketBench::_stateText);
    type.Field("heartbeatText", &SocketBench::_heartbeatText);
    type.Field("rttText", &SocketBench::_rttText);
    type.Field("lastText", &SocketBench::_lastText);
    type.Field("logText", &SocketBench::_logText);
    type.Field("connectedMark", &SocketBench::_connectedMark);
    type.Field("connectBtn", &SocketBench::_connectBtn);
    type.Field("sendBtn", &SocketBench::_sendBtn);
    type.Field("disconnectBtn", &SocketBench::_disconnectBtn);
}
KC_REGISTER_ROOT_COMPONENT(SocketBench);

} // namespace KestroCat::Samples
