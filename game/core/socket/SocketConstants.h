/*
 * Gives the socket code compile-time names for the envelope keys and the message types.
 * SocketMessageHandler looks up the type and body keys of incoming messages, SocketMessageSender
 * passes the command names on, and SocketParamSort writes the keys into outgoing envelopes. It
 * holds no state, and all the text belongs to the protocol header.
 */
#pragma once

#include "game/protocol/MessageType.h"

#include <string_view>

namespace KestroCat::Socket {

// Wire words of the game socket, under the names the game uses; the words themselves come
// from the protocol's one table.
struct SocketConstants {
    // Everything here is static, so an instance would have no use.
    SocketConstants() = delete;

    static constexpr std::string_view KeyType = Protocol::KeyType;
    static constexpr std::string_view KeyFrom = Protocol::KeyFrom;
    static constexpr std::string_view KeyBody = Protocol::KeyBody;
    static constexpr int SocketPort = 10810;
    // Local development server; the game takes its host from the main page data.
    static constexpr std::string_view SocketHost = "127.0.0.1";

    // The names come from the enumerators, so a word changed in the protocol table arrives here
    // without an edit. The views own nothing; SocketParamSort copies them into std::string before
    // storing them.
    static constexpr std::string_view HandShake = Protocol::WireName(Protocol::MessageType::HandShake);
    static constexpr std::string_view OpenBox = Protocol::WireName(Protocol::MessageType::OpenBox);
    static constexpr std::string_view SaleEquipment =
        Protocol::WireName(Protocol::MessageType::SaleEquipment);
    static constexpr std::string_view WearEquipment =
        Protocol::WireName(Protocol::MessageType::WearEquipment);
    static constexpr std::string_view LevelUp = Protocol::WireName(Protocol::MessageType::LevelUp);
    static constexpr std::string_view CurTask = Protocol::WireName(Protocol::MessageType::CurTask);
    static constexpr std::string_view PlayerInfo = Protocol::WireName(Protocol::MessageType::PlayerInfo);
    static constexpr std::string_view BoxLvUp = Protocol::WireName(Protocol::MessageType::BoxLvUp);
    static constexpr std::string_view BoxExp = Protocol::WireName(Protocol::MessageType::BoxExp);
    static constexpr std::string_view Error = Protocol::WireName(Protocol::MessageType::Error);
    static constexpr std::string_view BoxLvAcc = Protocol::WireName(Protocol::MessageType::BoxLvAcc);
    static constexpr std::string_view ServerUpdate = Protocol::WireName(Protocol::MessageType::ServerUpdate);
    static constexpr std::string_view FinishTask = Protocol::WireName(Protocol::MessageType::FinishTask);
};

} // namespace KestroCat::Socket
