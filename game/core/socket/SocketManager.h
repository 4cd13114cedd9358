#pragma once

#include "engine/core/WeakPtr.h"
#include "framework/Singleton.h"
#include "framework/net/socket/SocketClient.h"
#include "framework/net/socket/TCPState.h"
#include "game/core/socket/ILoadingOverlay.h"
#include "game/core/socket/SocketMessageHandler.h"
#include "game/core/socket/SocketMessageSender.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace KestroCat::Socket {

// Wires the framework's socket link to the game: host, heartbeat content, the handler of every
// message, and the loading overlay while the link is down: shown at the first attempt and when
// a link that was up is lost, hidden by the server's first message on the next link. Main
// thread only.
class SocketManager : public KorvFramework::Singleton<SocketManager> {
public:
    SocketManager();

    static SocketMessageSender& Sender() { return *Instance()._messageSender; }
    SocketMessageHandler& Handler() { return *_messageHandler; }

    void SetLoadingOverlay(std::shared_ptr<ILoadingOverlay> overlay) { _loadingOverlay = std::move(overlay); }
    // The main page data's host, on the game's socket port.
    void SetSocketHostInfo(const std::string& ip);
    // Once per process, after SetSocketHostInfo: configures the link and starts connecting.
    void InitSocket();

    // The link, or null while none exists.
    KorvFramework::Socket::SocketClient* Client() const;
    std::optional<KorvFramework::Socket::TCPState> ClientState() const { return _clientState; }

private:
    KorvFramework::Socket::SocketClient& EnsureClient();
    void OnConnecting();
    void OnConnected();
    void OnDisconnected();
    // This manager's one hold on the loading overlay, with the text of `term`; a second show
    // while it is held, or a hide while it is not, does nothing.
    void ShowOverlay(std::string_view term = "WaitAMoment");
    void HideOverlay();

    std::unique_ptr<SocketMessageSender> _messageSender;
    std::unique_ptr<SocketMessageHandler> _messageHandler;
    std::optional<KorvFramework::Socket::TCPState> _clientState;
    std::shared_ptr<ILoadingOverlay> _loadingOverlay;
    bool _overlayHeld = false;
    // Connected while holding the overlay: the next message from the server releases it.
    bool _awaitingAnswer = false;
    Engine::WeakPtr<KorvFramework::Socket::SocketClient> _client;
};

} // namespace KestroCat::Socket
