#pragma once

#include "game/protocol/ServerMessage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace KestroCatServer {

// Where the server's own pushes go: the open socket connections by player. A connection
// registers a sender once its player is known and removes it when it closes. Senders only
// hand the messages over to their connection's thread, so pushing never blocks on a socket.
class PushHub {
public:
    using Messages = std::vector<KestroCat::Protocol::ServerMessage>;
    using Sender = std::function<void(const Messages&)>;

    // Returns the id to remove the sender with.
    uint64_t Add(const std::string& unionId, Sender sender);
    void Remove(uint64_t id);

    // To every connection of the player; returns how many there were.
    size_t Push(const std::string& unionId, const Messages& messages);
    // To every connection.
    size_t Broadcast(const Messages& messages);
    // The players with at least one open connection, each once.
    std::vector<std::string> Players();

private:
    struct Entry {
        std::string unionId;
        Sender sender;
    };
    std::vector<Sender> Senders(const std::string* unionId);

    std::mutex _mutex;
    std::map<uint64_t, Entry> _entries;
    uint64_t _nextId = 1;
};

} // namespace KestroCatServer
