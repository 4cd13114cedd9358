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
// A write replaces the kept record at once, so the later pieces of the same batch see it (as
// they see the row); a piece undone or a batch rolled back forgets the records it wrote, and
// the next read takes them from their rows again, which the rollback restored. So once a
// batch is undone, nothing it wrote is served. At most `capacity` records are kept (0: none),
// the least recently used dropped first.
class PlayerCache {
public:
    explicit PlayerCache(size_t capacity);

    // The record as the current piece sees it; nullptr when it is not kept here and the row
    // must be read. Valid until the next call.
    const PlayerRecord* Find(const std::string& unionId);
    // A record read from its row.
    void Loaded(const PlayerRecord& record);
    // A record the current piece wrote to its row.
    void Written(const PlayerRecord& record);

    // The current piece ended: kept (its changes stay in the batch) or undone.
    void PieceEnded(bool kept);
    // The current batch ended: committed, or rolled back (nothing of it stays).
    void BatchEnded(bool committed);

    size_t Size() const { return _index.size(); }

private:
    void Keep(const PlayerRecord& record);
    void Forget(const std::vector<std::string>& unionIds);

    const size_t _capacity;
    // Players written by the current piece, and by the kept pieces of the current batch.
    std::vector<std::string> _pieceWrote;
    std::vector<std::string> _batchWrote;
    // The records, the most recently used first.
    std::list<PlayerRecord> _order;
    std::unordered_map<std::string, std::list<PlayerRecord>::iterator> _index;
};

} // namespace KestroCatServer
