/*
 * Keeps one sender per registered connection in a map under a mutex and fans messages out to them.
 * Push and Broadcast first publish to the bus, if one is set, and then deliver to the local
 * connections. Delivery copies the matching senders under the lock and calls them after releasing
 * it.
 */
#include "server/net/PushHub.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace KestroCatServer {

uint64_t PushHub::Add(const std::string& unionId, Sender sender) {
    std::lock_guard lock(_mutex);
    // Ids start at 1 and are not reused, which leaves 0 free to mean "not registered" in
    // SocketSession.
    const uint64_t id = _nextId++;
    _entries.emplace(id, Entry{unionId, std::move(sender)});
    return id;
}

void PushHub::Remove(uint64_t id) {
    std::lock_guard lock(_mutex);
    _entries.erase(id);
}

std::vector<PushHub::Sender> PushHub::Senders(const std::string* unionId) {
    std::lock_guard lock(_mutex);
    std::vector<Sender> senders;
    for (const auto& [id, entry] : _entries) {
        // A null unionId selects every entry, which is how BroadcastHere asks for all senders.
        if (!unionId || entry.unionId == *unionId) {
            senders.push_back(entry.sender);
        }
    }
    return senders;
}

size_t PushHub::Push(const std::string& unionId, const Messages& messages) {
    if (_bus != nullptr) {
        _bus->Publish(unionId, messages);
    }
    // The bus does not hand an instance its own pushes back, so the local delivery is a separate
    // step; the returned count is the local one.
    return PushHere(unionId, messages);
}

size_t PushHub::Broadcast(const Messages& messages) {
    if (_bus != nullptr) {
        _bus->Publish("", messages);
    }
    return BroadcastHere(messages);
}

size_t PushHub::PushHere(const std::string& unionId, const Messages& messages) {
    // Called outside the lock: a sender may post to a connection that is closing and
    // removing itself right now.
    const auto senders = Senders(&unionId);
    for (const auto& send : senders) {
        send(messages);
    }
    return senders.size();
}

std::vector<std::string> PushHub::Players() {
    std::lock_guard lock(_mutex);
    std::vector<std::string> players;
    // A player with several connections is listed once; a set, since thousands are connected.
    std::unordered_set<std::string_view> seen;
    for (const auto& [id, entry] : _entries) {
        // The views point into the map's own strings, which stay put while the lock is held.
        if (seen.insert(entry.unionId).second) {
            players.push_back(entry.unionId);
        }
    }
    return players;
}

size_t PushHub::BroadcastHere(const Messages& messages) {
    const auto senders = Senders(nullptr);
    for (const auto& send : senders) {
        send(messages);
    }
    return senders.size();
}

} // namespace KestroCatServer
