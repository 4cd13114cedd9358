/*
 * Stores one use counter per player and benefit, stamped with the day it belongs to. No job resets
 * the counts: Load compares the stamp with the day asked for.
 */
#include "server/storage/BenefitTable.h"

#include "server/storage/StatementCache.h"

namespace KestroCatServer {

BenefitTable::Counter BenefitTable::Load(SQLite::Database& db, const std::string& unionId, int benefitId,
                                         int64_t day) {
    auto q = StatementCache::Prepare(
        db, "SELECT use_num, day, last_use_ms FROM benefits WHERE union_id = ? AND benefit_id = ?");
    q->bind(1, unionId);
    q->bind(2, benefitId);
    Counter counter;
    if (q->executeStep()) {
        // Uses of an earlier day no longer count.
        counter.useNum = q->getColumn(1).getInt64() == day ? q->getColumn(0).getInt() : 0;
        // Kept across days: a row with 3 uses on day 100, loaded for day 101, gives useNum 0 but
        // the old lastUseMs.
        counter.lastUseMs = q->getColumn(2).getInt64();
    }
    return counter;
}

void BenefitTable::Save(SQLite::Database& db, const std::string& unionId, int benefitId,
                        const Counter& counter, int64_t day) {
    // Replaces the pair's only row, so earlier days are not kept. Pass the day the counter was
    // loaded for, or old uses count towards the new one.
    auto q = StatementCache::Prepare(
        db, "INSERT OR REPLACE INTO benefits (union_id, benefit_id, use_num, day, last_use_ms) "
            "VALUES (?, ?, ?, ?, ?)");
    q->bind(1, unionId);
    q->bind(2, benefitId);
    q->bind(3, counter.useNum);
    q->bind(4, day);
    q->bind(5, static_cast<int64_t>(counter.lastUseMs));
    q->exec();
}

} // namespace KestroCatServer
