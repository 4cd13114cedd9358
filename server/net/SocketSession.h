#pragma once

#include "framework/net/socket/codec/FrameDecoder.h"
#include "game/protocol/ClientCommand.h"
#include "game/protocol/ServerMessage.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace KestroCatServer {

class GameService;

// The protocol state of one socket connection, without the I/O: framing, payload
// decryption, the envelope, the owning player and the dispatch of commands. Received bytes
// go in, frames to send come out in Output(), always in the order of the messages they
// answer. Commands go to the database asynchronously; their answers arrive through `post`
// (back on the session's own thread) once committed, and `onOutput` then says that more
// frames are waiting. The session must outlive its commands in flight (InFlight()).
class SocketSession {
public:
    SocketSession(GameService& game, std::string transportKey);
    ~SocketSession();
    SocketSession(const SocketSession&) = delete;
    SocketSession& operator=(const SocketSession&) = delete;

    // Runs a function on the thread that owns the session, or drops it when the session is
    // gone by then. Called from the database's thread. Set before the first bytes.
    std::function<void(std::function<void()>)> post;
    // A command in flight finished; its frames, if any, are now in Output().
    std::function<void()> onOutput;

    // Returns false when the connection must be closed (its framing is lost); what is in
    // Output() and the answers still in flight should still be sent.
    bool OnBytes(std::string_view bytes);
    std::string& Output() { return _out; }
    size_t InFlight() const { return _inFlight; }

    const std::string& Player() const { return _player; }

    // Queues the server's own messages behind the answers already due; on the session's thread.
    void PushMessages(const std::vector<KestroCat::Protocol::ServerMessage>& messages);

private:
    // One answered message's frames, waiting until the answers before it are out.
    struct Slot {
        bool ready = false;
        std::string frames;
    };

    void OnPayload(std::string_view payload);
    void OnMessage(const std::string& text);
    void SubmitCommand(KestroCat::Protocol::ClientCommand message, bool first, std::string before);
    void Complete(uint64_t sequence, std::string frames);
    void Flush();
    void Emit(std::string frames);
    void Encode(const std::string& text, std::string& out);

    GameService& _game;
    std::string _transportKey;
    KorvFramework::Socket::FrameDecoder _decoder;
    std::string _player; // the "from" of the first message; empty until then
    std::string _scratch;
    std::string _out;
    std::deque<Slot> _slots;
    uint64_t _firstSlot = 0; // sequence number of _slots.front()
    size_t _inFlight = 0;
    uint64_t _pushId = 0; // registration with the game's PushHub, 0 = none
};

} // namespace KestroCatServer
