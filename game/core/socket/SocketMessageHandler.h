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

    // Handles one message; any failure is logged as "socket消息异常: {0}" and the message dropped.
    void MessageHandler(std::string_view messageStr);
    // Throws for text that is not JSON and for bodies or pieces that do not decode.
    void MessageHandlerSort(std::string_view messageStr);

    template <class T>
    void DispatchListener(std::string_view type, const T& msg) {
        KorvFramework::MulticastProxy::Instance().Send(type, msg);
    }
    void SendMainLineTask(const Model::MainlineTaskProgress& task);
};

} // namespace KestroCat::Socket
