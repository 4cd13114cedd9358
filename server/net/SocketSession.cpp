/*
 * Turns received bytes into commands and their answers into frames, in the order of the messages.
 * Bytes pass through the frame decoder, the payload decoding and the envelope check; each accepted
 * command then reserves a slot in a queue and goes to the game asynchronously. Complete fills the
 * slot when the answer comes back through `post`, and Flush moves finished slots from the front
 * into the output. Pushes and plain handshake replies join the same queue, so they cannot overtake
 * an answer that is still due. The state has no lock and belongs to one thread.
 */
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

SocketSession::SocketSession(GameService& game, std::string transportKey)
    : _game(game), _transportKey(std::move(transportKey)) {}

SocketSession::~SocketSession() {
    // The id stays 0 until the first accepted message registers the session, so a connection that
    // never named a player has nothing to remove.
    if (_pushId != 0) {
        _game.Pushes().Remove(_pushId);
    }
}

void SocketSession::PushMessages(const std::vector<KestroCat::Protocol::ServerMessage>& messages) {
    std::string frames;
    for (const auto& message : messages) {
        Encode(KestroCat::Protocol::EncodeServerMessage(message), frames);
    }
    Emit(std::move(frames));
    if (onOutput) {
        onOutput();
    }
}

bool SocketSession::OnBytes(std::string_view bytes) {
    _decoder.Feed(bytes);
    try {
        std::string_view payload;
        while (_decoder.NextView(payload)) {
            // Handled as soon as it is cut out, so messages in front of a broken frame header
            // still take effect before false is returned.
            OnPayload(payload);
        }
    } catch (const KorvFramework::Socket::FrameHeaderError& e) {
        spdlog::warn("socket {}: {}", _player.empty() ? "-" : _player, e.what());
        return false;
    }
    return true;
}

void SocketSession::OnPayload(std::string_view payload) {
    std::string text;
    try {
        text = PayloadCodec::Decode(payload, _transportKey);
    } catch (const KorvFramework::Utility::DecodeError& e) {
        spdlog::warn("socket {}: undecodable payload dropped: {}", _player.empty() ? "-" : _player, e.what());
        // One bad payload costs only itself: the frame boundaries are still known, so the
        // connection goes on.
        return;
    }
    OnMessage(text);
}

void SocketSession::OnMessage(const std::string& text) {
    using KestroCat::Protocol::CommandFault;
    // With exceptions turned off, parse returns a discarded value for invalid JSON, which the
    // object check below also catches.
    const auto envelope = nlohmann::json::parse(text, nullptr, false);
    if (!envelope.is_object()) {
        spdlog::warn("socket {}: message is not a JSON object, dropped", _player.empty() ? "-" : _player);
        return;
    }
    auto read = KestroCat::Protocol::ReadClientCommand(envelope);
    if (read.fault == CommandFault::NoType) {
        spdlog::warn("socket {}: message without type dropped", _player.empty() ? "-" : _player);
        return;
    }
    if (read.fault == CommandFault::BadFrom) {
        spdlog::warn("socket {}: message with an unusable from dropped", _player.empty() ? "-" : _player);
        return;
    }
    const auto& from = read.command.from;
    // Remembered before _player is set, because the later steps still need to know that this
    // message introduced the player.
    const bool first = _player.empty();
    if (first) {
        if (!from) {
            spdlog::warn("socket: first message names no player, dropped");
            return;
        }
        _player = *from;
        spdlog::info("socket connection of player {}", _player);
        // The sender runs on other threads; it reaches the session only through `post`,
        // which drops the messages once the connection is gone.
        _pushId = _game.Pushes().Add(
            _player, [this, poster = post](const std::vector<KestroCat::Protocol::ServerMessage>& messages) {
                if (poster) {
                    poster([this, messages] { PushMessages(messages); });
                }
            });
    } else if (from && *from != _player) {
        spdlog::warn("socket {}: message from another player ({}) refused", _player, *from);
        return;
    }

    std::string handshake;
    if (read.command.type == KestroCat::Protocol::MessageType::HandShake) {
        Encode(KestroCat::Protocol::EncodeServerMessage(
                   KestroCat::Protocol::Message<KestroCat::Protocol::MessageType::HandShake>{}),
               handshake);
        // A later handshake is answered without the database. The first one carries its reply into
        // SubmitCommand, where it sits in the slot ahead of the command's answers.
        if (!first) {
            Emit(std::move(handshake));
            return;
        }
    }
    // The first message also brings the "playerInfo" push, read in the same work.
    SubmitCommand(std::move(read.command), first, std::move(handshake));
}

void SocketSession::SubmitCommand(KestroCat::Protocol::ClientCommand message, bool first,
                                  std::string before) {
    // Sequence numbers run on over the whole session: with _firstSlot 5 and three slots waiting
    // (5, 6, 7), the new one is 8.
    const uint64_t sequence = _firstSlot + _slots.size();
    // The slot is reserved before Submit, so that messages arriving later line up behind it.
    _slots.push_back(Slot{false, std::move(before)});
    ++_inFlight;
    std::string kind = message.typeText;
    GameService::Command command{_player, std::move(message), first};
    try {
        // The completion runs on the database's thread, maybe after the session is gone:
        // it touches nothing of the session, it only hands over through its own copy of
        // `post`, which drops the answer when the connection no longer exists.
        _game.Submit(std::move(command), [this, poster = post, sequence, kind](GameService::Answers answers,
                                                                               std::exception_ptr error) {
            poster([this, sequence, kind, answers = std::move(answers), error]() mutable {
                std::string frames;
                if (error) {
                    try {
                        std::rethrow_exception(error);
                    } catch (const std::exception& e) {
                        // Nothing was committed for this command.
                        spdlog::error("socket {}: {} failed: {}", _player, kind, e.what());
                    }
                } else {
                    for (const auto& answer : answers) {
                        Encode(KestroCat::Protocol::EncodeServerMessage(answer), frames);
                    }
                }
                // Reached after a failure too, with no frames; otherwise the slot would never be
                // ready and would hold back everything behind it.
                Complete(sequence, std::move(frames));
            });
        });
    } catch (const std::exception& e) {
        spdlog::error("socket {}: {} failed: {}", _player, kind, e.what());
        // Submit itself threw, so the slot is finished here. A handshake reply already stored in
        // it is still sent.
        Complete(sequence, {});
    }
}

void SocketSession::Complete(uint64_t sequence, std::string frames) {
    // Slots leave only from the front, so the distance to _firstSlot is the index: sequence 6 with
    // _firstSlot 5 is _slots[1].
    Slot& slot = _slots[static_cast<size_t>(sequence - _firstSlot)];
    // Appended, not assigned, to keep the handshake reply the slot may have started with.
    slot.frames += frames;
    slot.ready = true;
    --_inFlight;
    Flush();
    if (onOutput) {
        onOutput();
    }
}

void SocketSession::Flush() {
    // Stops at the first unfinished slot. If 6 finishes before 5, nothing moves; when 5 finishes,
    // both go out, 5 first.
    while (!_slots.empty() && _slots.front().ready) {
        _out += _slots.front().frames;
        _slots.pop_front();
        ++_firstSlot;
    }
}

void SocketSession::Emit(std::string frames) {
    if (_slots.empty()) {
        _out += frames;
    } else {
        // Already complete, but it waits as a ready slot behind the pending answers; the Complete
        // that clears those flushes it too. It does not count as in flight.
        _slots.push_back(Slot{true, std::move(frames)});
    }
}

void SocketSession::Encode(const std::string& text, std::string& out) {
    _scratch.clear();
    PayloadCodec::EncodeTo(text, _transportKey, _scratch);
    // The limit applies to the encoded size. An oversized message is left out, while the others
    // being collected in `out` are kept.
    if (_scratch.size() > FrameCodec::MaxPayload) {
        spdlog::error("socket {}: message too big to send ({} bytes)", _player, _scratch.size());
        return;
    }
    FrameCodec::AppendFrame(out, _scratch);
}

} // namespace KestroCatServer
