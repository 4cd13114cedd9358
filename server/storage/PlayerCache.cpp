#include "server/storage/PlayerCache.h"

#include <iterator>

namespace KestroCatServer {

PlayerCache::PlayerCache(size_t capacity) : _capacity(capacity) {}

const PlayerRecord* PlayerCache::Find(const std::string& unionId) {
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
    _pieceWrote.push_back(record.unionId);
    try {
        Keep(record);
    } catch (...) {
        // Not kept (out of memory): an older record of the player must not stay either.
        if (auto it = _index.find(record.unionId); it != _index.end()) {
            _order.erase(it->second);
            _index.erase(it);
        }
        throw;
    }
}

void PlayerCache::PieceEnded(bool kept) {
    if (kept) {
        _batchWrote.insert(_batchWrote.end(), std::make_move_iterator(_pieceWrote.begin()),
                           std::make_move_iterator(_pieceWrote.end()));
    } else {
        Forget(_pieceWrote);
    }
    _pieceWrote.clear();
}

void PlayerCache::BatchEnded(bool committed) {
    if (!committed) {
        // Also a piece still open: the batch gave up inside it.
        Forget(_pieceWrote);
        Forget(_batchWrote);
    }
    _pieceWrote.clear();
    _batchWrote.clear();
}

void PlayerCache::Forget(const std::vector<std::string>& unionIds) {
    for (const auto& unionId : unionIds) {
        if (auto it = _index.find(unionId); it != _index.end()) {
            _order.erase(it->second);
            _index.erase(it);
        }
    }
}

void PlayerCache::Keep(const PlayerRecord& record) {
    if (auto it = _index.find(record.unionId); it != _index.end()) {
        *it->second = record;
        _order.splice(_order.begin(), _order, it->second);
        return;
    }
    if (_capacity == 0) {
        return;
    }
    if (_index.size() >= _capacity) {
        // The least recently used entry takes the new record.
        const auto last = std::prev(_order.end());
        _index.erase(last->unionId);
        *last = record;
        _order.splice(_order.begin(), _order, last);
    } else {
        _order.push_front(record);
    }
    _index.emplace(_order.front().unionId, _order.begin());
}

} // namespace KestroCatServer
