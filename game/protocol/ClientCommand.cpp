/*
 * Reads a parsed client envelope into a command and writes a command as envelope text. The reader
 * checks "type", then "from", then reads "times", and returns at the first fault with what it has
 * filled so far. A type it does not recognise raises no fault.
 */
#include "game/protocol/ClientCommand.h"

#include <nlohmann/json.hpp>

namespace KestroCat::Protocol {

CommandRead ReadClientCommand(const nlohmann::json& envelope) {
    CommandRead read;
    const auto type = envelope.find(KeyType);
    if (type == envelope.end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
        read.fault = CommandFault::NoType;
        return read;
    }
    // Stored before the "from" check, so a BadFrom result still tells which command it was.
    read.command.typeText = type->get<std::string>();
    read.command.type = MessageTypeOf(read.command.typeText);
    const auto from = envelope.find(KeyFrom);
    if (from != envelope.end() && !from->is_null()) {
        // size() counts bytes, not characters: an id of 128 bytes passes, one of 129 gives
        // BadFrom.
        if (!from->is_string() || from->get_ref<const std::string&>().empty() ||
            from->get_ref<const std::string&>().size() > MaxPlayerIdLength) {
            read.fault = CommandFault::BadFrom;
            return read;
        }
        read.command.from = from->get<std::string>();
    }
    read.command.boxLvAcc = BoxLvAccCommand::FromEnvelope(envelope);
    return read;
}

std::string EncodeClientCommand(const ClientCommand& command) {
    nlohmann::ordered_json envelope;
    // ordered_json keeps insertion order, so "type" is written first. typeText matters only for
    // Unknown; a known type goes out under its wire name.
    envelope[std::string(KeyType)] =
        command.type == MessageType::Unknown ? command.typeText : std::string(WireName(command.type));
    if (command.from) {
        envelope[std::string(KeyFrom)] = *command.from;
    }
    if (command.type == MessageType::BoxLvAcc) {
        envelope[BoxLvAccCommand::TimesKey] = command.boxLvAcc.times;
    }
    return envelope.dump();
}

} // namespace KestroCat::Protocol
