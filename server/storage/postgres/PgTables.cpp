/*
 * Runs a batch of work pieces inside one PostgreSQL transaction and brings the schema up to date.
 * Player records live in two layers of maps: the batch's, filled by Begin, and the current
 * piece's, which KeepPiece folds into the batch and UndoPiece throws away. Saved players reach the
 * database only at Commit, while the other tables are read and written at once through Run, which
 * puts a savepoint ahead of a piece's first statement. The calls go Begin, then for each piece its
 * work followed by KeepPiece or UndoPiece, then Commit. Migrate must have run before any of it.
 */
#include "server/storage/postgres/PgTables.h"

#include "server/storage/WornColumn.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <spdlog/spdlog.h>

namespace KestroCatServer::Postgres {

namespace {

// The order here is a contract: Values, PlayerParams, ReadPlayer and the numbers in UpdatePlayer
// all follow it. Parameters count from 1 and result columns from 0, so level is $4 when written
// and column 3 when read. A new column has to be added in the same place in all of them.
constexpr const char* Columns =
    "union_id, cas_id, open_id, level, exp, coin, diamond, box_level, box_count, box_exp, box_status, "
    "box_upgrade_end_ms, pending, box_regen_ms, worn, task_id, task_finish, created_ms";
constexpr const char* Values =
    "$1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18";
// Leaves out union_id, which is the conflict key, and created_ms, so an upsert that meets an
// existing row keeps the creation time stored there.
constexpr const char* UpdateAll =
    "cas_id = EXCLUDED.cas_id, open_id = EXCLUDED.open_id, level = EXCLUDED.level, exp = EXCLUDED.exp, "
    "coin = EXCLUDED.coin, diamond = EXCLUDED.diamond, box_level = EXCLUDED.box_level, "
    "box_count = EXCLUDED.box_count, box_exp = EXCLUDED.box_exp, box_status = EXCLUDED.box_status, "
    "box_upgrade_end_ms = EXCLUDED.box_upgrade_end_ms, pending = EXCLUDED.pending, "
    "box_regen_ms = EXCLUDED.box_regen_ms, worn = EXCLUDED.worn, task_id = EXCLUDED.task_id, "
    "task_finish = EXCLUDED.task_finish";

// The lock lasts until the transaction ends or a savepoint taken before it is rolled back. A
// player without a row gives no result and locks nothing.
const std::string SelectPlayer =
    std::string("SELECT ") + Columns + " FROM players WHERE union_id = $1 FOR UPDATE";
// A duplicate shows up as zero affected rows rather than as an error, which would leave the
// transaction unusable until a rollback.
const std::string InsertPlayerSql = std::string("INSERT INTO players (") + Columns + ") VALUES (" + Values +
                                    ") ON CONFLICT (union_id) DO NOTHING";
const std::string UpsertPlayer = std::string("INSERT INTO players (") + Columns + ") VALUES (" + Values +
                                 ") ON CONFLICT (union_id) DO UPDATE SET " + UpdateAll;
// A row read (and locked) or inserted in this transaction is there, so a plain update by the
// key writes it, without the upsert's attempt to insert first. Same parameters as the upsert.
const std::string UpdatePlayer =
    "UPDATE players SET cas_id = $2, open_id = $3, level = $4, exp = $5, coin = $6, diamond = $7, "
    "box_level = $8, box_count = $9, box_exp = $10, box_status = $11, box_upgrade_end_ms = $12, pending = "
    "$13, "
    "box_regen_ms = $14, worn = $15, task_id = $16, task_finish = $17, created_ms = $18 WHERE union_id = $1";

PgParams PlayerParams(const PlayerRecord& r) {
    PgParams p;
    p.Add(r.unionId).Add(r.casId).Add(r.openId).Add(r.level).Add(r.exp).Add(r.coin).Add(r.diamond);
    p.Add(r.boxLevel).Add(r.boxCount).Add(r.boxExp).Add(r.boxStatus).Add(r.boxUpgradeEndMs).Add(r.pending);
    p.Add(r.boxRegenMs).Add(EncodeWorn(r.worn)).Add(r.taskId).Add(r.taskFinish).Add(r.createdMs);
    return p;
}

PlayerRecord ReadPlayer(const PgResult& q, int row = 0) {
    PlayerRecord r;
    r.unionId = q.Text(row, 0);
    r.casId = q.Text(row, 1);
    r.openId = q.Text(row, 2);
    r.level = q.Int(row, 3);
    r.exp = q.Int(row, 4);
    r.coin = q.Int(row, 5);
    r.diamond = q.Int(row, 6);
    r.boxLevel = q.Int(row, 7);
    r.boxCount = q.Int(row, 8);
    r.boxExp = q.Int(row, 9);
    r.boxStatus = q.Int(row, 10);
    r.boxUpgradeEndMs = q.Int64(row, 11);
    r.pending = q.Text(row, 12);
    r.boxRegenMs = q.Int64(row, 13);
    DecodeWorn(q.Text(row, 14), r.worn);
    r.taskId = q.Int(row, 15);
    r.taskFinish = q.Int(row, 16);
    r.createdMs = q.Int64(row, 17);
    return r;
}

// Each step moves the schema from version i to i+1, the same tables as the SQLite schema of
// that version; steps are never edited once shipped. Plain SQL that PostgreSQL-compatible
// distributed engines accept too: every table's key starts with the player (or is a
// globally unique token), so the tables can be split by it.
const char* const MigrationSteps[] = {
    // 1: players, devices and request tokens.
    R"sql(
    CREATE TABLE players (
        union_id TEXT PRIMARY KEY NOT NULL,
        cas_id TEXT NOT NULL,
        open_id TEXT NOT NULL DEFAULT '',
        level INTEGER NOT NULL,
        exp INTEGER NOT NULL,
        coin INTEGER NOT NULL,
        diamond INTEGER NOT NULL,
        box_level INTEGER NOT NULL,
        box_count INTEGER NOT NULL,
        box_exp INTEGER NOT NULL,
        box_status INTEGER NOT NULL,
        box_upgrade_end_ms BIGINT NOT NULL,
        pending TEXT NOT NULL,
        box_regen_ms BIGINT NOT NULL,
        worn TEXT NOT NULL,
        task_id INTEGER NOT NULL,
        task_finish INTEGER NOT NULL,
        created_ms BIGINT NOT NULL
    );
    CREATE TABLE devices (
        device_id TEXT PRIMARY KEY NOT NULL,
        open_id TEXT NOT NULL UNIQUE,
        created_ms BIGINT NOT NULL
    );
    CREATE TABLE request_tokens (
        token TEXT PRIMARY KEY NOT NULL,
        issued_ms BIGINT NOT NULL,
        used INTEGER NOT NULL DEFAULT 0
    );
    CREATE INDEX request_tokens_issued ON request_tokens(issued_ms);
    )sql",
    // 2: per-day benefit counters.
    R"sql(
    CREATE TABLE benefits (
        union_id TEXT NOT NULL,
        benefit_id INTEGER NOT NULL,
        use_num INTEGER NOT NULL,
        day BIGINT NOT NULL,
        last_use_ms BIGINT NOT NULL,
        PRIMARY KEY (union_id, benefit_id)
    );
    CREATE INDEX players_open_id ON players(open_id);
    )sql",
    // 3: adventure progress, growth packs, orders and used order signs.
    R"sql(
    CREATE TABLE adventure (
        union_id TEXT PRIMARY KEY NOT NULL,
        passed INTEGER NOT NULL,
        claimed TEXT NOT NULL,
        sweep_day BIGINT NOT NULL,
        sweeps_used INTEGER NOT NULL
    );
    CREATE TABLE gift_packs (
        union_id TEXT NOT NULL,
        pack TEXT NOT NULL,
        vip INTEGER NOT NULL,
        received TEXT NOT NULL,
        PRIMARY KEY (union_id, pack)
    );
    CREATE TABLE orders (
        order_num TEXT PRIMARY KEY NOT NULL,
        cas_id TEXT NOT NULL,
        placement_id TEXT NOT NULL,
        product_id TEXT NOT NULL,
        created_ms BIGINT NOT NULL,
        credited_union_id TEXT NOT NULL DEFAULT '',
        credited_ms BIGINT NOT NULL DEFAULT 0
    );
    CREATE INDEX orders_credited ON orders(credited_union_id);
    CREATE TABLE used_signs (
        sign TEXT PRIMARY KEY NOT NULL,
        used_ms BIGINT NOT NULL
    );
    CREATE INDEX used_signs_used ON used_signs(used_ms);
    )sql",
    // 4: credits of orders, one row per order by its primary key, instead of a flag on the order
    // that a check and a later update set.
    R"sql(
    CREATE TABLE order_credits (
        order_num TEXT PRIMARY KEY NOT NULL,
        union_id TEXT NOT NULL,
        product_id TEXT NOT NULL,
        credited_ms BIGINT NOT NULL
    );
    CREATE INDEX order_credits_player ON order_credits(union_id);
    INSERT INTO order_credits (order_num, union_id, product_id, credited_ms)
        SELECT order_num, credited_union_id, product_id, credited_ms FROM orders WHERE credited_ms != 0;
    DROP INDEX orders_credited;
    ALTER TABLE orders DROP COLUMN credited_union_id;
    ALTER TABLE orders DROP COLUMN credited_ms;
    )sql",
};
// Step i leads to version i+1, so the count of steps must equal the newest version. Adding a step
// means raising CurrentSchemaVersion with it.
static_assert(std::size(MigrationSteps) == CurrentSchemaVersion);

// Swallows its own failure because it is called while another exception is being handled, and that
// first one is what the caller should see.
void Rollback(PgConnection& conn) {
    try {
        if (conn.InTransaction()) {
            conn.Exec("ROLLBACK");
        }
    } catch (const std::exception& e) {
        spdlog::warn("PostgreSQL rollback failed: {}", e.what());
    }
}

} // namespace

// Drops all state first, since a batch whose Commit threw leaves its records and flags behind.
// `_savepoint` is reset too: savepoints end with their transaction, and releasing one that no
// longer exists would fail.
void PgTables::Begin(const std::vector<std::string>& players) {
    _players.clear();
    _changed.clear();
    _unread.clear();
    _pieceUnread.clear();
    _piecePlayers.clear();
    _pieceChanged.clear();
    _pieceSavepoint = false;
    _savepoint = false;
    if (players.empty()) {
        _conn.Exec("BEGIN");
        return;
    }
    // One statement per player rather than one over an array: each is a lookup by the key
    // with a plan made once, where an array's plan depends on its length and the table's
    // statistics (a scan of the whole table for a long one). Run in key order, in one round
    // trip.
    std::vector<PgStatement> statements;
    statements.reserve(players.size() + 1);
    statements.push_back({"BEGIN", {}});
    // The order of the statements is the order of locking, which is why the list must come sorted.
    for (const auto& unionId : players) {
        statements.push_back({SelectPlayer, PgParams().Add(unionId)});
    }
    auto results = _conn.RunPipeline(statements);
    // Result 0 belongs to BEGIN, so players[0] is answered by results[1]. A player without a row
    // gets no entry, and LoadPlayer asks the database again if a piece wants it.
    for (size_t i = 1; i < results.size(); ++i) {
        if (results[i].Rows() > 0) {
            PlayerRecord record = ReadPlayer(results[i]);
            // Copied out first because the record itself is moved away in the same emplace call.
            std::string key = record.unionId;
            _players.emplace(std::move(key), std::move(record));
        }
    }
}

// Sends nothing to the server. `_savepoint` stays true because the piece's savepoint, if it opened
// one, is still there; the next piece to run a statement releases it.
void PgTables::KeepPiece() {
    // The piece's version replaces the batch's, so later pieces see what this one saved.
    for (auto& [unionId, record] : _piecePlayers) {
        _players.insert_or_assign(unionId, std::move(record));
    }
    // merge leaves entries that the target already has in the source, so the piece's sets still
    // need clearing below.
    _changed.merge(_pieceChanged);
    _unread.merge(_pieceUnread);
    _pieceUnread.clear();
    _piecePlayers.clear();
    _pieceChanged.clear();
    _pieceSavepoint = false;
}

// Forgets the piece's records before talking to the server, so they are gone even if the rollback
// throws. Records from Begin and from kept pieces stay valid, because their locks were taken
// before this piece's savepoint.
void PgTables::UndoPiece() {
    // A row the piece locked may be unlocked again by the rollback: it is read afresh if
    // needed, like every record the piece read or saved.
    _piecePlayers.clear();
    _pieceChanged.clear();
    _pieceUnread.clear();
    // Without this check, undoing a piece that ran no statement would roll back to the savepoint
    // of an earlier kept piece and erase that piece's work. After ROLLBACK TO the savepoint itself
    // still exists, so `_savepoint` rightly stays true.
    if (_pieceSavepoint) {
        _pieceSavepoint = false;
        _conn.Exec("ROLLBACK TO SAVEPOINT job");
    }
}

// The maps are cleared only after the pipeline has succeeded; if it throws, they keep their
// contents until the next Begin.
void PgTables::Commit() {
    // Records still held by a piece would otherwise be left out of the commit silently.
    if (!_piecePlayers.empty()) {
        throw std::logic_error("PgTables::Commit with a piece neither kept nor undone");
    }
    std::vector<std::string> changed(_changed.begin(), _changed.end());
    // Upserts may take locks on rows this transaction does not hold yet, so they go in key order,
    // as Begin's locks do.
    std::sort(changed.begin(), changed.end());
    std::vector<PgStatement> statements;
    statements.reserve(changed.size() + 1);
    for (const auto& unionId : changed) {
        // A row that was read or inserted here is known to exist and gets the plain update. One
        // that was only saved may be absent, and an update would then change no rows without any
        // error, so it gets the upsert.
        statements.push_back(
            {_unread.contains(unionId) ? UpsertPlayer : UpdatePlayer, PlayerParams(_players.at(unionId))});
    }
    statements.push_back({"COMMIT", {}});
    _conn.RunPipeline(statements);
    _players.clear();
    _changed.clear();
    _unread.clear();
}

// Needs an open transaction, since PostgreSQL refuses SAVEPOINT outside one. The batch's first
// statement goes out as SAVEPOINT, statement; the same piece's second goes alone; the next piece's
// first goes as RELEASE, SAVEPOINT, statement.
PgResult PgTables::Run(const std::string& sql, const PgParams& params) {
    if (_pieceSavepoint) {
        return _conn.Run(sql, params);
    }
    std::vector<PgStatement> statements;
    // Releasing keeps the earlier piece's work and only drops the marker. Without it, savepoints
    // of the same name would pile up, one nested in another, for the whole transaction.
    if (_savepoint) {
        statements.push_back({"RELEASE SAVEPOINT job", {}});
    }
    statements.push_back({"SAVEPOINT job", {}});
    statements.push_back({sql, params});
    // Opened even when the statement fails, so that UndoPiece rolls back to it.
    _pieceSavepoint = true;
    _savepoint = true;
    auto results = _conn.RunPipeline(statements);
    // The caller's statement is last in either form, so its result is the one at the back.
    return std::move(results.back());
}

// Looks in the piece's records first, because they may hold a save that the batch's records do not
// have yet. The result is a copy: changes to it count only after SavePlayer.
std::optional<PlayerRecord> PgTables::LoadPlayer(const std::string& unionId) {
    if (auto found = _piecePlayers.find(unionId); found != _piecePlayers.end()) {
        return found->second;
    }
    if (auto found = _players.find(unionId); found != _players.end()) {
        return found->second;
    }
    // Not locked yet (or not there when the batch began: another instance may have created
    // it since).
    auto q = Run(SelectPlayer, PgParams().Add(unionId));
    // Absence is not remembered, so another load of the same player queries again and can find a
    // row committed meanwhile.
    if (q.Rows() == 0) {
        return std::nullopt;
    }
    PlayerRecord record = ReadPlayer(q);
    // Stored with the piece rather than the batch, since undoing the piece may give up the lock.
    // It is not marked as changed, so a player who is only read is never written.
    _piecePlayers.insert_or_assign(unionId, record);
    return record;
}

// Writes at once, unlike SavePlayer, because only the database can tell whether another instance
// has created the player. If another transaction has inserted the same key but not committed,
// PostgreSQL makes this insert wait for its outcome.
bool PgTables::InsertPlayer(const PlayerRecord& record) {
    if (_piecePlayers.contains(record.unionId) || _players.contains(record.unionId)) {
        return false;
    }
    if (Run(InsertPlayerSql, PlayerParams(record)).Affected() != 1) {
        return false;
    }
    // The insert holds the new row's lock until the commit.
    _piecePlayers.insert_or_assign(record.unionId, record);
    return true;
}

// Runs no statement, so several saves of one player in a batch cost a single write at Commit, with
// the last record kept.
void PgTables::SavePlayer(const PlayerRecord& record) {
    // Has to come before the record is stored below, or the player would look known and a missing
    // row would get a plain update.
    if (!_piecePlayers.contains(record.unionId) && !_players.contains(record.unionId)) {
        _pieceUnread.insert(record.unionId);
    }
    _piecePlayers.insert_or_assign(record.unionId, record);
    _pieceChanged.insert(record.unionId);
}

std::optional<std::string> PgTables::OpenIdOfDevice(const std::string& deviceId) {
    auto q = Run("SELECT open_id FROM devices WHERE device_id = $1", PgParams().Add(deviceId));
    if (q.Rows() == 0) {
        return std::nullopt;
    }
    return q.Text(0, 0);
}

// open_id is unique in the table, so there is at most one row to return.
std::optional<std::string> PgTables::DeviceOfOpenId(const std::string& openId) {
    auto q = Run("SELECT device_id FROM devices WHERE open_id = $1", PgParams().Add(openId));
    if (q.Rows() == 0) {
        return std::nullopt;
    }
    return q.Text(0, 0);
}

// Returns the open id that the table holds, which need not be the one passed in. If "d1" is stored
// with "o1", adding "d1" with "o2" changes nothing and returns "o1". Only a repeated device is
// absorbed: an open id that belongs to another device breaks the unique constraint and throws.
std::string PgTables::AddDevice(const std::string& deviceId, const std::string& openId, int64_t nowMs) {
    Run("INSERT INTO devices (device_id, open_id, created_ms) VALUES ($1, $2, $3) "
        "ON CONFLICT (device_id) DO NOTHING",
        PgParams().Add(deviceId).Add(openId).Add(nowMs));
    // Under read committed each statement sees what was committed before it began, so this finds
    // the row even when another instance's insert won.
    auto known = OpenIdOfDevice(deviceId);
    if (!known) {
        throw std::runtime_error("device neither added nor found");
    }
    return *known;
}

// Has no conflict clause, so issuing the same token twice fails on the primary key.
void PgTables::AddRequestToken(const std::string& token, int64_t nowMs) {
    Run("INSERT INTO request_tokens (token, issued_ms, used) VALUES ($1, $2, 0)",
        PgParams().Add(token).Add(nowMs));
}

// A token passes if it was issued within ttlMs of now on either side, which tolerates an issuing
// clock that runs ahead. With nowMs 100000 and ttlMs 60000, issue times from 40000 to 160000 pass.
// When two instances use one token together, the second waits for the row, checks `used = 0` again
// and changes nothing.
RequestTokenUse PgTables::UseRequestToken(const std::string& token, int64_t nowMs, int64_t ttlMs) {
    // The use is one conditional write; only when it took nothing does a read say why.
    auto use = Run("UPDATE request_tokens SET used = 1 WHERE token = $1 AND used = 0 AND issued_ms >= $2 "
                   "AND issued_ms <= $3",
                   PgParams().Add(token).Add(nowMs - ttlMs).Add(nowMs + ttlMs));
    if (use.Affected() == 1) {
        return RequestTokenUse::Accepted;
    }
    auto q = Run("SELECT used FROM request_tokens WHERE token = $1", PgParams().Add(token));
    if (q.Rows() == 0) {
        return RequestTokenUse::Unknown;
    }
    // A token both used and too old is reported as Used. Expired covers the other refusals,
    // including an issue time too far ahead.
    return q.Int(0, 0) != 0 ? RequestTokenUse::Used : RequestTokenUse::Expired;
}

// Tokens stay for a second ttlMs after they expire, so that a late use is answered with Expired
// and not Unknown. With nowMs 300000 and ttlMs 60000, tokens issued before 240000 have expired but
// only those before 180000 are deleted. A call removes at most 1000 rows and leaves the rest to
// later calls.
void PgTables::PruneRequestTokens(int64_t nowMs, int64_t ttlMs) {
    // Rows another instance is pruning right now are skipped, not waited for.
    Run("DELETE FROM request_tokens WHERE token IN (SELECT token FROM request_tokens WHERE issued_ms < $1 "
        "LIMIT 1000 FOR UPDATE SKIP LOCKED)",
        PgParams().Add(nowMs - 2 * ttlMs));
}

// A count from another day reads as 0, and the row itself is left alone. A row with day 10 and
// use_num 3 gives useNum 0 when loaded for day 11, while lastUseMs is returned whatever the day.
BenefitCounter PgTables::LoadBenefit(const std::string& unionId, int benefitId, int64_t day) {
    auto q = Run("SELECT use_num, day, last_use_ms FROM benefits WHERE union_id = $1 AND benefit_id = $2",
                 PgParams().Add(unionId).Add(benefitId));
    BenefitCounter counter;
    if (q.Rows() > 0) {
        counter.useNum = q.Int64(0, 1) == day ? q.Int(0, 0) : 0;
        counter.lastUseMs = q.Int64(0, 2);
    }
    return counter;
}

// Overwrites the count and its day instead of adding to them, so the counter should come from a
// LoadBenefit made while the player's row is locked; otherwise a concurrent use could be lost.
void PgTables::SaveBenefit(const std::string& unionId, int benefitId, const BenefitCounter& counter,
                           int64_t day) {
    Run("INSERT INTO benefits (union_id, benefit_id, use_num, day, last_use_ms) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT (union_id, benefit_id) DO UPDATE SET use_num = EXCLUDED.use_num, day = EXCLUDED.day, "
        "last_use_ms = EXCLUDED.last_use_ms",
        PgParams().Add(unionId).Add(benefitId).Add(counter.useNum).Add(day).Add(counter.lastUseMs));
}

// Unlike LoadBenefit, this does not compare days: sweepsUsed belongs to sweepDay, and the caller
// has to check that before relying on it.
AdventureProgress PgTables::LoadAdventure(const std::string& unionId) {
    auto q = Run("SELECT passed, claimed, sweep_day, sweeps_used FROM adventure WHERE union_id = $1",
                 PgParams().Add(unionId));
    AdventureProgress progress;
    if (q.Rows() > 0) {
        progress.passed = q.Int(0, 0);
        progress.claimed = DecodeClaimedChapters(q.Text(0, 1));
        progress.sweepDay = q.Int64(0, 2);
        progress.sweepsUsed = q.Int(0, 3);
    }
    return progress;
}

// Replaces the whole row, so `progress` must be complete and not just the fields that changed.
void PgTables::SaveAdventure(const std::string& unionId, const AdventureProgress& progress) {
    Run("INSERT INTO adventure (union_id, passed, claimed, sweep_day, sweeps_used) VALUES ($1, $2, $3, "
        "$4, $5) "
        "ON CONFLICT (union_id) DO UPDATE SET passed = EXCLUDED.passed, claimed = EXCLUDED.claimed, "
        "sweep_day = EXCLUDED.sweep_day, sweeps_used = EXCLUDED.sweeps_used",
        PgParams()
            .Add(unionId)
            .Add(progress.passed)
            .Add(EncodeClaimedChapters(progress.claimed))
            .Add(progress.sweepDay)
            .Add(progress.sweepsUsed));
}

GiftPackState PgTables::LoadGiftPack(const std::string& unionId, const std::string& pack, size_t rows) {
    auto q = Run("SELECT vip, received FROM gift_packs WHERE union_id = $1 AND pack = $2",
                 PgParams().Add(unionId).Add(pack));
    GiftPackState state;
    // Both lists are sized before anything is decoded, so a player without a row gets `rows` false
    // flags in each.
    state.rec.assign(rows, false);
    state.vipRec.assign(rows, false);
    if (q.Rows() > 0) {
        state.vip = q.Int(0, 0) != 0;
        DecodeGiftPackRows(q.Text(0, 1), state);
    }
    return state;
}

void PgTables::SaveGiftPack(const std::string& unionId, const std::string& pack, const GiftPackState& state) {
    // vip is an INTEGER column, hence the 1 or 0 here and the test against zero in LoadGiftPack.
    Run("INSERT INTO gift_packs (union_id, pack, vip, received) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (union_id, pack) DO UPDATE SET vip = EXCLUDED.vip, received = EXCLUDED.received",
        PgParams().Add(unionId).Add(pack).Add(state.vip ? 1 : 0).Add(EncodeGiftPackRows(state)));
}

// A repeated order number fails on the primary key and never overwrites the earlier order.
void PgTables::CreateOrder(const StoredOrder& order) {
    Run("INSERT INTO orders (order_num, cas_id, placement_id, product_id, created_ms) "
        "VALUES ($1, $2, $3, $4, $5)",
        PgParams()
            .Add(order.orderNum)
            .Add(order.casId)
            .Add(order.placementId)
            .Add(order.productId)
            .Add(order.createdMs));
}

// Tells nothing about whether the order was credited; that is kept in order_credits.
std::optional<StoredOrder> PgTables::FindOrder(const std::string& orderNum) {
    auto q = Run("SELECT order_num, cas_id, placement_id, product_id, created_ms FROM orders "
                 "WHERE order_num = $1",
                 PgParams().Add(orderNum));
    if (q.Rows() == 0) {
        return std::nullopt;
    }
    StoredOrder order;
    order.orderNum = q.Text(0, 0);
    order.casId = q.Text(0, 1);
    order.placementId = q.Text(0, 2);
    order.productId = q.Text(0, 3);
    order.createdMs = q.Int64(0, 4);
    return order;
}

// The primary key on order_num lets one credit per order through: the first call returns true and
// later ones false, even for the same player. Nothing here or in the schema checks that the order
// exists, so that is up to the caller. If the piece is undone, the credit goes with it and the
// order can be credited again.
bool PgTables::CreditOrder(const std::string& orderNum, const std::string& unionId,
                           const std::string& productId, int64_t nowMs) {
    return Run("INSERT INTO order_credits (order_num, union_id, product_id, credited_ms) VALUES ($1, "
               "$2, $3, $4) "
               "ON CONFLICT (order_num) DO NOTHING",
               PgParams().Add(orderNum).Add(unionId).Add(productId).Add(nowMs))
               .Affected() == 1;
}

// Lists each product once, by its earliest credit, with ties broken by product id. Credits of A at
// 100, B at 200 and A at 300 give A, B.
std::vector<std::string> PgTables::CreditedProducts(const std::string& unionId) {
    auto q = Run("SELECT product_id FROM order_credits WHERE union_id = $1 GROUP BY product_id "
                 "ORDER BY MIN(credited_ms), product_id",
                 PgParams().Add(unionId));
    std::vector<std::string> products;
    for (int i = 0; i < q.Rows(); ++i) {
        products.push_back(q.Text(i, 0));
    }
    return products;
}

// Returns true only when the sign was not in the table. Old signs are deleted first, and a deleted
// sign counts as new: one used at 100 is refused with forgetBeforeMs 50 but may be accepted with
// 101. The cutoff must therefore lie further back than the age at which callers stop accepting a
// sign.
bool PgTables::UseSign(const std::string& sign, int64_t nowMs, int64_t forgetBeforeMs) {
    Run("DELETE FROM used_signs WHERE sign IN (SELECT sign FROM used_signs WHERE used_ms < $1 "
        "LIMIT 1000 FOR UPDATE SKIP LOCKED)",
        PgParams().Add(forgetBeforeMs));
    return Run("INSERT INTO used_signs (sign, used_ms) VALUES ($1, $2) ON CONFLICT (sign) DO NOTHING",
               PgParams().Add(sign).Add(nowMs))
               .Affected() == 1;
}

// Reads the row that Migrate creates, and goes through Run, so it needs a transaction from Begin.
int PgTables::SchemaVersion() {
    return Run("SELECT version FROM schema_version WHERE id = 1").Int(0, 0);
}

void Migrate(PgConnection& conn) {
    // Two instances creating the bookkeeping tables at the same moment can collide in the
    // catalogue (23505, 42P07, 42710 for the table's row type) even with IF NOT EXISTS; the
    // loser tries again and finds them.
    for (int attempt = 0;; ++attempt) {
        try {
            conn.Exec("CREATE TABLE IF NOT EXISTS schema_version (id INTEGER PRIMARY KEY NOT NULL, "
                      "version INTEGER NOT NULL)");
            conn.Exec("CREATE TABLE IF NOT EXISTS schema_history (version INTEGER PRIMARY KEY NOT NULL, "
                      "applied_ms BIGINT NOT NULL)");
            // Starts a new database at version 0 and leaves an existing version as it is. The row
            // has to exist before the transaction below, which uses it as the lock between
            // instances.
            conn.Exec("INSERT INTO schema_version (id, version) VALUES (1, 0) ON CONFLICT (id) DO NOTHING");
            break;
        } catch (const PgError& e) {
            // Gives up on the sixth collision, after waits of 20, 40, 60, 80 and 100 ms, 300 ms in
            // all. Any other error is passed on at once.
            if (attempt >= 5 ||
                (e.SqlState() != "23505" && e.SqlState() != "42P07" && e.SqlState() != "42710")) {
                throw;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * (attempt + 1)));
        }
    }
    // PostgreSQL can roll back table changes as well, so the steps, their history rows and the
    // version number take effect together or not at all.
    conn.Exec("BEGIN");
    try {
        // Held until the commit: an instance starting at the same moment waits here and then
        // finds the schema up to date.
        int version = conn.Query("SELECT version FROM schema_version WHERE id = 1 FOR UPDATE").Int(0, 0);
        // Refuses to run against tables whose layout this server does not know.
        if (version > CurrentSchemaVersion) {
            throw std::runtime_error("database schema version " + std::to_string(version) +
                                     " is newer than this server (" + std::to_string(CurrentSchemaVersion) +
                                     ")");
        }
        const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        while (version < CurrentSchemaVersion) {
            // The current version is the index of the step that leaves it, so the increment has to
            // come after the step and before the two writes. A database at version 2 runs
            // MigrationSteps[2] and records 3, then runs MigrationSteps[3] and records 4.
            conn.Exec(MigrationSteps[version]);
            ++version;
            conn.Run("INSERT INTO schema_history (version, applied_ms) VALUES ($1, $2)",
                     PgParams().Add(version).Add(now));
            conn.Run("UPDATE schema_version SET version = $1 WHERE id = 1", PgParams().Add(version));
            spdlog::info("database schema migrated to version {}", version);
        }
        conn.Exec("COMMIT");
    } catch (...) {
        // Ends the transaction before rethrowing, which also frees the version row for an instance
        // waiting on it.
        Rollback(conn);
        throw;
    }
}

} // namespace KestroCatServer::Postgres
