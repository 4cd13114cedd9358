#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace KestroCat::Protocol {

// Every message type of the game socket, in both directions.
enum class MessageType : uint8_t {
    Unknown, // any text that is not a wire name below
    HandShake,
    OpenBox,
    SaleEquipment,
    WearEquipment,
    LevelUp,
    CurTask,
    PlayerInfo,
    BoxLvUp,
    BoxExp,
    Error,
    BoxLvAcc,
    ServerUpdate,
    FinishTask,
};

struct MessageTypeName {
    MessageType type;
    std::string_view wire;
};

// The one table of wire names. Matching is exact and case-sensitive.
inline constexpr std::array<MessageTypeName, 13> MessageTypeNames{{
    {MessageType::HandShake, "handshake"},
    {MessageType::OpenBox, "openBox"},
    {MessageType::SaleEquipment, "sale"},
    {MessageType::WearEquipment, "wear"},
    {MessageType::LevelUp, "levelUp"},
    {MessageType::CurTask, "task"},
    {MessageType::PlayerInfo, "playerInfo"},
    {MessageType::BoxLvUp, "boxLvUp"},
    {MessageType::BoxExp, "boxExp"},
    {MessageType::Error, "error"},
    {MessageType::BoxLvAcc, "boxLvAcc"},
    {MessageType::ServerUpdate, "serverUpdate"},
    {MessageType::FinishTask, "finishTask"},
}};

// The wire name of a type; empty for Unknown.
constexpr std::string_view WireName(MessageType type) {
    for (const auto& entry : MessageTypeNames) {
        if (entry.type == type) {
            return entry.wire;
        }
    }
    return {};
}

// The type a wire name stands for; Unknown for any other text.
constexpr MessageType MessageTypeOf(std::string_view wire) {
    for (const auto& entry : MessageTypeNames) {
        if (entry.wire == wire) {
            return entry.type;
        }
    }
    return MessageType::Unknown;
}

// Keys of the envelope every socket message travels in.
inline constexpr std::string_view KeyType = "type";
inline constexpr std::string_view KeyFrom = "from";
inline constexpr std::string_view KeyBody = "body";

} // namespace KestroCat::Protocol
