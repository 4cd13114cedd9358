#pragma once

#include "game/protocol/MessageType.h"
#include "game/protocol/SocketBodies.h"

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace KestroCat::Protocol {

// One message from the client, as the server reads it. The client writes these through its
// envelope builder (KestroCat::Socket::SocketParamSort); EncodeClientCommand writes the same
// text and is what the protocol's own checks compare with.
struct ClientCommand {
    MessageType type = MessageType::Unknown;
    std::string typeText;            // the "type" as sent, for logs of unknown commands
    std::optional<std::string> from; // the sending player; absent on the feature commands
    BoxLvAccCommand boxLvAcc;        // "times", read for every type, used by "boxLvAcc"

    // A command of a known type, as its sender builds it.
    static ClientCommand Of(MessageType type, std::optional<std::string> from = std::nullopt) {
        return {type, std::string(WireName(type)), std::move(from), {}};
    }

    bool operator==(const ClientCommand&) const = default;
};

// Why an envelope is not a usable command.
enum class CommandFault {
    None,
    NoType,  // "type" missing, not a text, or empty
    BadFrom, // "from" present but not a text, empty, or longer than MaxPlayerIdLength
};

inline constexpr size_t MaxPlayerIdLength = 128;

struct CommandRead {
    ClientCommand command;
    CommandFault fault = CommandFault::None;
};

// Reads a parsed envelope (an object). A null "from" counts as absent.
CommandRead ReadClientCommand(const nlohmann::json& envelope);

// "type", "from" when present, "times" for "boxLvAcc"; no "body".
std::string EncodeClientCommand(const ClientCommand& command);

} // namespace KestroCat::Protocol
