#include "game/protocol/ServerMessage.h"

#include "game/model/JsonFields.h"

#include <nlohmann/json.hpp>
#include <type_traits>

namespace KestroCat::Protocol {

namespace {

template <MessageType T>
ServerMessage Decoded(const nlohmann::json& root) {
    Message<T> message;
    if constexpr (!std::is_same_v<BodyType<T>, NoBody>) {
        const auto body = root.find(KeyBody);
        if (body == root.end() || body->is_null()) {
            throw Model::ModelDecodeError(std::string(KeyBody), "missing");
        }
        try {
            message.body = ReadBody<T>(*body);
        } catch (const Model::ModelDecodeError& error) {
            throw error.Within(std::string(KeyBody));
        }
    }
    return message;
}

} // namespace

MessageType TypeOf(const ServerMessage& message) {
    return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::Type; }, message);
}

std::string EncodeServerMessage(const ServerMessage& message) {
    return std::visit(
        [](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            nlohmann::ordered_json envelope;
            envelope[std::string(KeyType)] = std::string(WireName(M::Type));
            if constexpr (!std::is_same_v<BodyType<M::Type>, NoBody>) {
                envelope[std::string(KeyBody)] = m.body.ToJson();
            }
            return envelope.dump();
        },
        message);
}

ServerMessage DecodeServerMessage(std::string_view text) {
    const nlohmann::json root = Model::JsonFields::Parse(text);
    Model::JsonFields::RequireObject(root, "message");
    std::string type;
    Model::JsonFields::ReadString(root, KeyType.data(), type);
    switch (MessageTypeOf(type)) {
    case MessageType::HandShake:
        return Decoded<MessageType::HandShake>(root);
    case MessageType::OpenBox:
        return Decoded<MessageType::OpenBox>(root);
    case MessageType::WearEquipment:
        return Decoded<MessageType::WearEquipment>(root);
    case MessageType::SaleEquipment:
        return Decoded<MessageType::SaleEquipment>(root);
    case MessageType::LevelUp:
        return Decoded<MessageType::LevelUp>(root);
    case MessageType::PlayerInfo:
        return Decoded<MessageType::PlayerInfo>(root);
    case MessageType::CurTask:
        return Decoded<MessageType::CurTask>(root);
    case MessageType::FinishTask:
        return Decoded<MessageType::FinishTask>(root);
    case MessageType::BoxExp:
        return Decoded<MessageType::BoxExp>(root);
    case MessageType::BoxLvUp:
        return Decoded<MessageType::BoxLvUp>(root);
    case MessageType::BoxLvAcc:
        return Decoded<MessageType::BoxLvAcc>(root);
    case MessageType::Error:
        return Decoded<MessageType::Error>(root);
    case MessageType::ServerUpdate:
        return Decoded<MessageType::ServerUpdate>(root);
    case MessageType::Unknown:
        break;
    }
    throw Model::ModelDecodeError(std::string(KeyType), "unknown message type \"" + type + "\"");
}

} // namespace KestroCat::Protocol
