#pragma once

#include "framework/net/socket/codec/FrameDecoder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace KestroCatServer {

class GameService;

// The protocol state of one socket connection, without the I/O: framing, payload
// decryption, the envelope, the owning player and the dispatch of commands. Received bytes
// go in, frames to send come out.
class SocketSession {
public:
    SocketSession(GameService& game, std::string transportKey);

    // Appends the frames to send to `out`. Returns false when the connection must be
    // closed (its framing is lost); everything already appended should still be sent.
    bool OnBytes(std::string_view bytes, std::string& out);

    const std::string& Player() const { return _player; }

private:
    void OnPayload(std::string_view payload, std::string& out);
    void OnMessage(const std::string& text, std::string& out);
    void Send(const std::string& text, std::string& out);

    GameService& _game;
    std::string _transportKey;
    KorvFramework::Socket::FrameDecoder _decoder;
    std::string _player; // the "from" of the first message; empty until then
    std::string _scratch;
};

} // namespace KestroCatServer
