#pragma once

#include "framework/MulticastProxy.h"
#include "game/features/tasks/MainlineTaskProgress.h"

#include <functional>
#include <string_view>

namespace KestroCat::Socket {

// Decodes every message from the game server. Those that change the player's state go to the
// state store, which applies and announces them; the others go on the bus as they are.
// One message at a time, on the main thread.
class SocketMessageHandler {
public:
    static constexpr double StopServerToastSeconds = 600;

    // The peer answered a heartbeat; the socket manager points it at the link.
    std::function<void()> onHeartbeatAnswer;

    // A new link is being set up (a fresh socket, so a fresh session on the server): the first
    // "playerInfo" on it is the record the server sends every new session, and answers for
    // commands sent on the link before are gone with it. Any other "playerInfo" is a push.
    void BeginLink() { _linkRecordDue = true; }

    // Handles one message; any failure is logged as "socket消息异常: {0}" and the message dropped.
    void MessageHandler(std::string_view messageStr);
    // Throws for text that is not JSON and for bodies or pieces that do not decode.
    void MessageHandlerSort(std::string_view messageStr);

    template <class T>
    void DispatchListener(std::string_view type, const T& msg) {
        KorvFramework::MulticastProxy::Instance().Send(type, msg);
    }
    void SendMainLineTask(const Model::MainlineTaskProgress& task);

private:
    // The process's first record is a link's record too, whoever set the link up.
    bool _linkRecordDue = true;
};

} // namespace KestroCat::Socket
