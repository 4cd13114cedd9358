#include "server/net/SocketSession.h"

#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/net/socket/codec/FrameHeaderError.h"
#include "framework/net/socket/codec/PayloadCodec.h"
#include "framework/util/DecodeError.h"
#include "server/GameService.h"

#include <nlohmann/json.hpp>

#include <spdlog/spdlog.h>

namespace KestroCatServer {

using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::PayloadCodec;

namespace {

constexpr size_t MaxPlayerIdLength = 128;

} // namespace

SocketSession::SocketSession(GameService& game, std::string transportKey)
    : _game(game), _transportKey(std::move(transportKey)) {}

bool SocketSession::OnBytes(std::string_view bytes, std::string& out) {
    _decoder.Feed(bytes);
    try {
        std::string_view payload;
        while (_decoder.NextView(payload)) {
            OnPayload(payload, out);
        }
    } catch (const KorvFramework::Socket::FrameHeaderError& e) {
        spdlog::warn("socket {}: {}", _player.empty() ? "-" : _player, e.what());
        return false;
    }
    return true;
}

void SocketSession::OnPayload(std::string_view payload, std::string& out) {
    std::string text;
    try {
        text = PayloadCodec::Decode(payload, _transportKey);
    } catch (const KorvFramework::Utility::DecodeError& e) {
        spdlog::warn("socket {}: undecodable payload dropped: {}", _player.empty() ? "-" : _player, e.what());
        return;
    }
    OnMessage(text, out);
}

void SocketSession::OnMessage(const std::string& text, std::string& out) {
    const auto envelope = nlohmann::json::parse(text, nullptr, false);
    if (!envelope.is_object()) {
        spdlog::warn("socket {}: message is not a JSON object, dropped", _player.empty() ? "-" : _player);
        return;
    }
    const auto type = envelope.find("type");
    if (type == envelope.end() || !type->is_string() || type->get<std::string>().empty()) {
        spdlog::warn("socket {}: message without type dropped", _player.empty() ? "-" : _player);
        return;
    }
    const auto from = envelope.find("from");
    const bool hasFrom = from != envelope.end() && !from->is_null();
    if (hasFrom && (!from->is_string() || from->get<std::string>().empty() ||
                    from->get<std::string>().size() > MaxPlayerIdLength)) {
        spdlog::warn("socket {}: message with an unusable from dropped", _player.empty() ? "-" : _player);
        return;
    }
    const bool first = _player.empty();
    if (first) {
        if (!hasFrom) {
            spdlog::warn("socket: first message names no player, dropped");
            return;
        }
        _player = from->get<std::string>();
        spdlog::info("socket connection of player {}", _player);
    } else if (hasFrom && from->get<std::string>() != _player) {
        spdlog::warn("socket {}: message from another player ({}) refused", _player,
                     from->get<std::string>());
        return;
    }

    const std::string& kind = type->get_ref<const std::string&>();
    try {
        if (kind == "handshake") {
            Send(R"({"type":"handshake"})", out);
        } else {
            for (const auto& answer : _game.HandleCommand(_player, kind, envelope)) {
                Send(answer, out);
            }
        }
        if (first) {
            Send(_game.PlayerInfo(_player), out);
        }
    } catch (const std::exception& e) {
        // Nothing was committed for this command (its transaction rolled back).
        spdlog::error("socket {}: {} failed: {}", _player, kind, e.what());
    }
}

void SocketSession::Send(const std::string& text, std::string& out) {
    _scratch.clear();
    PayloadCodec::EncodeTo(text, _transportKey, _scratch);
    if (_scratch.size() > FrameCodec::MaxPayload) {
        spdlog::error("socket {}: message too big to send ({} bytes)", _player, _scratch.size());
        return;
    }
    FrameCodec::AppendFrame(out, _scratch);
}

} // namespace KestroCatServer
