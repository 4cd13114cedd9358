#pragma once

#include "framework/net/socket/MessageEntity.h"

#include <optional>
#include <string>
#include <string_view>

namespace KorvFramework {

// Reader of the socket envelope {"type": ..., "from": ..., "body": ...}. Malformed messages
// are reported and dropped; they never reach the link or later messages.
class SocketMessageHandler {
public:
    static constexpr std::string_view TYPE_KEY = "type";
    static constexpr std::string_view BODY_KEY = "body";
    static constexpr std::string_view HANDSHAKE_TYPE = "handshake";

    struct Envelope {
        std::string type;
        // The body as text: a JSON string as its content, any other value as its JSON text.
        std::optional<std::string> body;

        bool IsHandshake() const { return type == HANDSHAKE_TYPE; }
    };

    virtual ~SocketMessageHandler() = default;

    // Logs any error of HandleMessageUnchecked as "socket消息异常: {0}".
    void HandleMessage(const Socket::MessageEntity& entity);
    // Throws for a text that is not a JSON object or lacks a usable type.
    virtual void HandleMessageUnchecked(const Socket::MessageEntity& entity);

    static Envelope ReadEnvelope(std::string_view message);
};

} // namespace KorvFramework
