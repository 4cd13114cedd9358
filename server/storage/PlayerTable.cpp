#include "server/storage/PlayerTable.h"

#include "server/storage/StatementCache.h"
#include "server/storage/WornColumn.h"

#include <stdexcept>

namespace KestroCatServer {

namespace {

constexpr const char* Columns =
    "union_id, cas_id, open_id, level, exp, coin, diamond, box_level, box_count, box_exp, box_status, "
    "box_upgrade_end_ms, pending, box_regen_ms, worn, task_id, task_finish, created_ms";
constexpr const char* Values = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";

PlayerRecord Read(SQLite::Statement& q) {
    PlayerRecord r;
    r.unionId = q.getColumn(0).getString();
    r.casId = q.getColumn(1).getString();
    r.openId = q.getColumn(2).getString();
    r.level = q.getColumn(3).getInt();
    r.exp = q.getColumn(4).getInt();
    r.coin = q.getColumn(5).getInt();
    r.diamond = q.getColumn(6).getInt();
    r.boxLevel = q.getColumn(7).getInt();
    r.boxCount = q.getColumn(8).getInt();
    r.boxExp = q.getColumn(9).getInt();
    r.boxStatus = q.getColumn(10).getInt();
    r.boxUpgradeEndMs = q.getColumn(11).getInt64();
    r.pending = q.getColumn(12).getString();
    r.boxRegenMs = q.getColumn(13).getInt64();
    DecodeWorn(q.getColumn(14).getText(), r.worn);
    r.taskId = q.getColumn(15).getInt();
    r.taskFinish = q.getColumn(16).getInt();
    r.createdMs = q.getColumn(17).getInt64();
    return r;
}

// Built once: the cache finds statements by their text.
const std::string SelectByUnionId = std::string("SELECT ") + Columns + " FROM players WHERE union_id = ?";
const std::string SelectByOpenId = std::string("SELECT ") + Columns + " FROM players WHERE open_id = ?";
// An update in place: INSERT OR REPLACE would delete the row and insert it again, index
// entries and all, on every command.
const std::string Upsert =
    std::string("INSERT INTO players (") + Columns + ") VALUES (" + Values +
    ") ON CONFLICT (union_id) DO UPDATE SET "
    "cas_id = excluded.cas_id, open_id = excluded.open_id, level = excluded.level, exp = excluded.exp, "
    "coin = excluded.coin, diamond = excluded.diamond, box_level = excluded.box_level, "
    "box_count = excluded.box_count, box_exp = excluded.box_exp, box_status = excluded.box_status, "
    "box_upgrade_end_ms = excluded.box_upgrade_end_ms, pending = excluded.pending, "
    "box_regen_ms = excluded.box_regen_ms, worn = excluded.worn, task_id = excluded.task_id, "
    "task_finish = excluded.task_finish, created_ms = excluded.created_ms";
const std::string UpdateProgress =
    "UPDATE players SET level = ?, exp = ?, coin = ?, diamond = ?, box_level = ?, box_count = ?, box_exp = "
    "?, "
    "box_status = ?, box_upgrade_end_ms = ?, pending = ?, box_regen_ms = ?, worn = ?, task_id = ?, "
    "task_finish = ? WHERE union_id = ?";
const std::string InsertNew =
    std::string("INSERT OR IGNORE INTO players (") + Columns + ") VALUES (" + Values + ")";

// Binds the game's columns, level to task_finish, from `first`; returns the next index. The
// texts are bound without a copy, so `r` and `worn` must outlive the statement's run.
int BindProgress(SQLite::Statement& q, int first, const PlayerRecord& r, const std::string& worn) {
    int i = first;
    q.bind(i++, r.level);
    q.bind(i++, r.exp);
    q.bind(i++, r.coin);
    q.bind(i++, r.diamond);
    q.bind(i++, r.boxLevel);
    q.bind(i++, r.boxCount);
    q.bind(i++, r.boxExp);
    q.bind(i++, r.boxStatus);
    q.bind(i++, static_cast<int64_t>(r.boxUpgradeEndMs));
    q.bindNoCopy(i++, r.pending);
    q.bind(i++, static_cast<int64_t>(r.boxRegenMs));
    q.bindNoCopy(i++, worn);
    q.bind(i++, r.taskId);
    q.bind(i++, r.taskFinish);
    return i;
}

int Write(SQLite::Database& db, const std::string& sql, const PlayerRecord& r) {
    const std::string worn = EncodeWorn(r.worn);
    auto q = StatementCache::Prepare(db, sql);
    int i = 1;
    q->bind(i++, r.unionId);
    q->bind(i++, r.casId);
    q->bind(i++, r.openId);
    i = BindProgress(*q, i, r, worn);
    q->bind(i++, static_cast<int64_t>(r.createdMs));
    return q->exec();
}

} // namespace

std::optional<PlayerRecord> PlayerTable::Load(SQLite::Database& db, const std::string& unionId) {
    auto q = StatementCache::Prepare(db, SelectByUnionId);
    q->bind(1, unionId);
    if (!q->executeStep()) {
        return std::nullopt;
    }
    return Read(*q);
}

std::optional<PlayerRecord> PlayerTable::LoadByOpenId(SQLite::Database& db, const std::string& openId) {
    auto q = StatementCache::Prepare(db, SelectByOpenId);
    q->bind(1, openId);
    if (!q->executeStep()) {
        return std::nullopt;
    }
    return Read(*q);
}

void PlayerTable::Save(SQLite::Database& db, const PlayerRecord& r) {
    Write(db, Upsert, r);
}

void PlayerTable::SaveProgress(SQLite::Database& db, const PlayerRecord& r) {
    const std::string worn = EncodeWorn(r.worn);
    auto q = StatementCache::Prepare(db, UpdateProgress);
    const int i = BindProgress(*q, 1, r, worn);
    q->bindNoCopy(i, r.unionId);
    if (q->exec() != 1) {
        throw std::runtime_error("player " + r.unionId + " has no row to update");
    }
}

bool PlayerTable::Insert(SQLite::Database& db, const PlayerRecord& r) {
    return Write(db, InsertNew, r) == 1;
}

} // namespace KestroCatServer
