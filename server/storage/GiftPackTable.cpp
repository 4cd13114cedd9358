#include "server/storage/GiftPackTable.h"

#include "server/storage/StatementCache.h"

namespace KestroCatServer {

GiftPackState GiftPackTable::Load(SQLite::Database& db, const std::string& unionId, const std::string& pack,
                                  size_t rows) {
    auto q =
        StatementCache::Prepare(db, "SELECT vip, received FROM gift_packs WHERE union_id = ? AND pack = ?");
    q->bind(1, unionId);
    q->bind(2, pack);
    GiftPackState state;
    state.rec.assign(rows, false);
    state.vipRec.assign(rows, false);
    if (q->executeStep()) {
        state.vip = q->getColumn(0).getInt() != 0;
        DecodeGiftPackRows(q->getColumn(1).getString(), state);
    }
    return state;
}

void GiftPackTable::Save(SQLite::Database& db, const std::string& unionId, const std::string& pack,
                         const GiftPackState& state) {
    auto q = StatementCache::Prepare(
        db, "INSERT OR REPLACE INTO gift_packs (union_id, pack, vip, received) VALUES (?, ?, ?, ?)");
    q->bind(1, unionId);
    q->bind(2, pack);
    q->bind(3, state.vip ? 1 : 0);
    q->bind(4, EncodeGiftPackRows(state));
    q->exec();
}

} // namespace KestroCatServer
