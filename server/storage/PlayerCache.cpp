#include "server/storage/PlayerCache.h"

#include <iterator>

namespace KestroCatServer {

PlayerCache::PlayerCache(size_t capacity) : _capacity(capacity) {}

const PlayerRecord* PlayerCache::Find(const std::string& unionId) {
    // The piece's own writes, latest first: a piece may save its player more than once.
    for (auto it = _piece.rbegin(); it != _piece.rend(); ++it) {
        if (it->unionId == unionId) {
            return &*it;
        }
    }
    if (auto it = _batch.find(unionId); it != _batch.end()) {
        return &it->second;
    }
    auto it = _index.find(unionId);
    if (it == _index.end()) {
        return nullptr;
    }
    _order.splice(_order.begin(), _order, it->second);
    return &*it->second;
}

void PlayerCache::Loaded(const PlayerRecord& record) {
    Keep(record);
}

void PlayerCache::Written(const PlayerRecord& record) {
    _piece.push_back(record);
}

void PlayerCache::PieceEnded(bool kept) {
    if (kept) {
        for (auto& record : _piece) {
            std::string key = record.unionId;
            _batch.insert_or_assign(std::move(key), std::move(record));
        }
    }
    _piece.clear();
}

void PlayerCache::BatchEnded(bool committed) {
    // A piece still open here belongs to the batch that ended (the batch gave up inside it).
    _piece.clear();
    if (committed) {
        try {
            for (auto& [unionId, record] : _batch) {
                Keep(std::move(record));
            }
        } catch (...) {
            // Out of memory halfway: some committed records would be older than their rows.
            _index.clear();
            _order.clear();
        }
    }
    _batch.clear();
}

void PlayerCache::Keep(PlayerRecord record) {
    if (_capacity == 0) {
        return;
    }
    if (auto it = _index.find(record.unionId); it != _index.end()) {
        *it->second = std::move(record);
        _order.splice(_order.begin(), _order, it->second);
        return;
    }
    if (_index.size() >= _capacity) {
        // The least recently used entry takes the new record.
        const auto last = std::prev(_order.end());
        _index.erase(last->unionId);
        *last = std::move(record);
        _order.splice(_order.begin(), _order, last);
    } else {
        _order.push_front(std::move(record));
    }
    _index.emplace(_order.front().unionId, _order.begin());
}

} // namespace KestroCatServer
