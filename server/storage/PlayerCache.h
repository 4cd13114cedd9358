#pragma once

#include "server/storage/PlayerRecord.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace KestroCatServer {

// The players' records as committed, kept by the SQLite writer so that a command finds its
// player without reading the row back. It belongs to the writer thread (no locks) and holds
// only what went through it: every write of a players row must be reported with Written.
//
// What a piece of work writes is held apart: it joins its batch once the piece is kept (its
// savepoint released), and the committed records once the batch commits; a piece undone or a
// batch rolled back drops what it wrote. So a record written by a batch is seen only by the
// later pieces of that batch (as its rows are) until the commit, and never once the batch
// is undone. At most `capacity` committed records are kept (0: none), the least recently
// used dropped first.
class PlayerCache {
public:
    explicit PlayerCache(size_t capacity);

    // The record as the current piece sees it (its own writes, then its batch's, then the
    // committed ones); nullptr when it is not kept here and the row must be read. Valid
    // until the next call.
    const PlayerRecord* Find(const std::string& unionId);
    // A record read from its row while neither the piece nor the batch had written it, so
    // the committed one.
    void Loaded(const PlayerRecord& record);
    // A record the current piece wrote to its row.
    void Written(const PlayerRecord& record);

    // The current piece ended: kept (its changes stay in the batch) or undone.
    void PieceEnded(bool kept);
    // The current batch ended: committed, or rolled back (nothing of it stays).
    void BatchEnded(bool committed);

    size_t Size() const { return _index.size(); }

private:
    void Keep(PlayerRecord record);

    const size_t _capacity;
    std::vector<PlayerRecord> _piece;
    std::unordered_map<std::string, PlayerRecord> _batch;
    // Committed records, the most recently used first.
    std::list<PlayerRecord> _order;
    std::unordered_map<std::string, std::list<PlayerRecord>::iterator> _index;
};

} // namespace KestroCatServer
