#include "server/storage/GiftPackTable.h"

#include "server/storage/StatementCache.h"

#include <nlohmann/json.hpp>

namespace KestroCatServer {

namespace {

constexpr int NormalBit = GiftPackNormalBit;
constexpr int AdvancedBit = GiftPackAdvancedBit;

} // namespace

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
        const auto received = nlohmann::json::parse(q->getColumn(1).getString());
        for (size_t i = 0; i < rows && i < received.size(); ++i) {
            const int bits = received[i].get<int>();
            state.rec[i] = (bits & NormalBit) != 0;
            state.vipRec[i] = (bits & AdvancedBit) != 0;
        }
    }
    return state;
}

void GiftPackTable::Save(SQLite::Database& db, const std::string& unionId, const std::string& pack,
                         const GiftPackState& state) {
    nlohmann::json received = nlohmann::json::array();
    for (size_t i = 0; i < state.rec.size(); ++i) {
        received.push_back((state.rec[i] ? NormalBit : 0) | (state.vipRec[i] ? AdvancedBit : 0));
    }
    auto q = StatementCache::Prepare(
        db, "INSERT OR REPLACE INTO gift_packs (union_id, pack, vip, received) VALUES (?, ?, ?, ?)");
    q->bind(1, unionId);
    q->bind(2, pack);
    q->bind(3, state.vip ? 1 : 0);
    q->bind(4, received.dump());
    q->exec();
}

} // namespace KestroCatServer
