#pragma once

#include "game/model/CurMainlineTaskMsg.h"
#include "game/model/UserInfo.h"
#include "game/protocol/BoxLvAcc.h"
#include "game/protocol/ErrorMsg.h"
#include "game/protocol/FinishTask.h"
#include "game/protocol/MessageType.h"
#include "game/protocol/SocketBodies.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace KestroCat::Protocol {

// The body of a message without one.
struct NoBody {
    static NoBody FromJson(const nlohmann::json&) { return {}; }
    bool operator==(const NoBody&) const = default;
};

// The record that carries the body of each message the server sends.
template <MessageType Type>
struct BodyOf {
    using type = NoBody;
};
template <>
struct BodyOf<MessageType::OpenBox> {
    using type = EquipmentBody;
};
template <>
struct BodyOf<MessageType::WearEquipment> {
    using type = EquipmentBody;
};
template <>
struct BodyOf<MessageType::SaleEquipment> {
    using type = SaleBody;
};
template <>
struct BodyOf<MessageType::LevelUp> {
    using type = LevelUpBody;
};
template <>
struct BodyOf<MessageType::PlayerInfo> {
    using type = Model::UserInfo;
};
template <>
struct BodyOf<MessageType::CurTask> {
    using type = Model::CurMainlineTaskMsg;
};
template <>
struct BodyOf<MessageType::FinishTask> {
    using type = Model::FinishTask;
};
template <>
struct BodyOf<MessageType::BoxExp> {
    using type = BoxExpBody;
};
template <>
struct BodyOf<MessageType::BoxLvUp> {
    using type = BoxLvUpBody;
};
template <>
struct BodyOf<MessageType::BoxLvAcc> {
    using type = Model::BoxLvAcc;
};
template <>
struct BodyOf<MessageType::Error> {
    using type = Model::ErrorMsg;
};

template <MessageType Type>
using BodyType = typename BodyOf<Type>::type;

// One message from the server: its type and its body record.
template <MessageType T>
struct Message {
    static constexpr MessageType Type = T;
    BodyType<T> body{};

    bool operator==(const Message&) const = default;
};

using ServerMessage =
    std::variant<Message<MessageType::HandShake>, Message<MessageType::OpenBox>,
                 Message<MessageType::WearEquipment>, Message<MessageType::SaleEquipment>,
                 Message<MessageType::LevelUp>, Message<MessageType::PlayerInfo>,
                 Message<MessageType::CurTask>, Message<MessageType::FinishTask>,
                 Message<MessageType::BoxExp>, Message<MessageType::BoxLvUp>, Message<MessageType::BoxLvAcc>,
                 Message<MessageType::Error>, Message<MessageType::ServerUpdate>>;

MessageType TypeOf(const ServerMessage& message);

// The message's wire text: "type", then "body" when the type has one.
std::string EncodeServerMessage(const ServerMessage& message);

// Decodes the body of a message of `Type` from its JSON value. Throws Model::ModelDecodeError
// for a body that does not decode.
template <MessageType Type>
BodyType<Type> ReadBody(const nlohmann::json& body) {
    return BodyType<Type>::FromJson(body);
}

// Decodes a whole message text as the server writes it. Throws Model::ModelDecodeError for
// text that is not such a message, with an unknown type included.
ServerMessage DecodeServerMessage(std::string_view text);

} // namespace KestroCat::Protocol
