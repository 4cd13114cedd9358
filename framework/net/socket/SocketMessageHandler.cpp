/*
 * Checks that a message is a JSON object with a usable type and extracts its type and body as
 * text. HandleMessage is the entry point that turns exceptions into log lines; it calls the
 * virtual HandleMessageUnchecked, which a subclass overrides to act on what ReadEnvelope returns.
 */
#include "framework/net/socket/SocketMessageHandler.h"

#include "engine/core/Log.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace KorvFramework {

namespace {

// The number 7 becomes the text 7. Null becomes an empty string, which ReadEnvelope rejects as a
// type but keeps as a body, so a null body differs from an absent one, which stays nullopt.
std::string AsText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return {};
    }
    return value.dump();
}

} // namespace

void SocketMessageHandler::HandleMessage(const Socket::MessageEntity& entity) {
    try {
        HandleMessageUnchecked(entity);
    } catch (const std::exception& e) {
        Engine::Log::Error("socket消息异常: {0}", e.what());
    }
}

void SocketMessageHandler::HandleMessageUnchecked(const Socket::MessageEntity& entity) {
    // The framework reader only validates; the game's handler dispatches by type.
    [[maybe_unused]] const Envelope envelope = ReadEnvelope(entity.Message);
}

SocketMessageHandler::Envelope SocketMessageHandler::ReadEnvelope(std::string_view message) {
    // Invalid JSON throws here as well, with an exception derived from std::exception that
    // HandleMessage catches.
    const nlohmann::json root = nlohmann::json::parse(message);
    if (!root.is_object()) {
        throw std::runtime_error("无法解析的消息: " + std::string(message) + " 不是JSON对象");
    }
    const auto type = root.find(TYPE_KEY);
    if (type == root.end()) {
        throw std::runtime_error("无法解析的消息: " + std::string(message) + " 中 缺少type key");
    }
    Envelope envelope;
    envelope.type = AsText(*type);
    if (envelope.type.empty()) {
        throw std::runtime_error("无法解析的消息: " + std::string(message) + " 中 缺少type value");
    }
    const auto body = root.find(BODY_KEY);
    if (body != root.end()) {
        envelope.body = AsText(*body);
    }
    return envelope;
}

} // namespace KorvFramework
