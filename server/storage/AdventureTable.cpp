/*
 * Loads and saves a player's adventure progress as one row per union id, with the claimed chapters
 * packed into a text column. Save writes every column, so a change starts from what Load returned.
 */
#include "server/storage/AdventureTable.h"

#include "server/storage/StatementCache.h"

namespace KestroCatServer {

AdventureProgress AdventureTable::Load(SQLite::Database& db, const std::string& unionId) {
    auto q = StatementCache::Prepare(
        db, "SELECT passed, claimed, sweep_day, sweeps_used FROM adventure WHERE union_id = ?");
    q->bind(1, unionId);
    AdventureProgress progress;
    // A player without a row gets the default progress; nothing is inserted until Save.
    if (q->executeStep()) {
        progress.passed = q->getColumn(0).getInt();
        progress.claimed = DecodeClaimedChapters(q->getColumn(1).getString());
        progress.sweepDay = q->getColumn(2).getInt64();
        progress.sweepsUsed = q->getColumn(3).getInt();
    }
    return progress;
}

void AdventureTable::Save(SQLite::Database& db, const std::string& unionId,
                          const AdventureProgress& progress) {
    // The primary key on union_id makes this replace the player's earlier row instead of adding a
    // second.
    auto q = StatementCache::Prepare(
        db, "INSERT OR REPLACE INTO adventure (union_id, passed, claimed, sweep_day, sweeps_used) "
            "VALUES (?, ?, ?, ?, ?)");
    q->bind(1, unionId);
    q->bind(2, progress.passed);
    q->bind(3, EncodeClaimedChapters(progress.claimed));
    q->bind(4, static_cast<int64_t>(progress.sweepDay));
    q->bind(5, progress.sweepsUsed);
    q->exec();
}

} // namespace KestroCatServer
