#pragma once

#include "framework/net/socket/codec/FrameDecoder.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace NetFaultTest {

// A plain blocking client of the game socket with the real frame and payload codec, for setting
// a player up before the game client plays. Not thread-safe; one per thread.
class GamePeer {
public:
    // Throws std::runtime_error when the connect fails.
    GamePeer(const std::string& address, int port, std::string key);
    ~GamePeer();
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    void Send(const nlohmann::json& message);
    // The next message of `type` (others are skipped), or nullopt on timeout or close.
    std::optional<nlohmann::json> ReceiveType(const std::string& type,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    int _fd = -1;
    std::string _key;
    KorvFramework::Socket::FrameDecoder _decoder;
};

// Plays `unionId` until a piece is worn in every slot: opens boxes, wears what fits an empty
// slot and sells the rest. Afterwards every box opened can be sold from the compare screen.
// Throws when the server stops answering or the boxes run out first.
void FillEverySlot(GamePeer& peer, const std::string& unionId);

} // namespace NetFaultTest
