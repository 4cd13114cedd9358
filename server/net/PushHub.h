#pragma once

#include "game/protocol/ServerMessage.h"
#include "server/net/PushBus.h"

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
// With a bus, Push and Broadcast also reach the connections on the other instances.
class PushHub {
public:
    using Messages = std::vector<KestroCat::Protocol::ServerMessage>;
    using Sender = std::function<void(const Messages&)>;

    // Returns the id to remove the sender with.
    uint64_t Add(const std::string& unionId, Sender sender);
    void Remove(uint64_t id);

    // To every connection of the player, here and (through the bus) on the other instances;
    // returns how many there were here.
    size_t Push(const std::string& unionId, const Messages& messages);
    // To every connection, here and on the other instances; returns how many were here.
    size_t Broadcast(const Messages& messages);
    // To this instance's connections only (what the bus delivers, and pushes only this
    // instance's connections need).
    size_t PushHere(const std::string& unionId, const Messages& messages);
    size_t BroadcastHere(const Messages& messages);

    // The bus to the other instances, or null (one instance). Set before the listeners start
    // and cleared after they stopped; not owned.
    void SetBus(PushBus* bus) { _bus = bus; }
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
    PushBus* _bus = nullptr;
};

} // namespace KestroCatServer
