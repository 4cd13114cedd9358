/*
 * Keeps two tables: the pairing of devices with open ids, and the request tokens with their issue
 * time and used flag. Statements come from StatementCache and run on the connection passed in, so
 * changes are kept or undone with the caller's transaction. A token is added once, used at most
 * once, and later pruned by age.
 */
#include "server/storage/AccountTable.h"

#include "server/storage/StatementCache.h"

namespace KestroCatServer {

std::optional<std::string> AccountTable::OpenIdOfDevice(SQLite::Database& db, const std::string& deviceId) {
    auto q = StatementCache::Prepare(db, "SELECT open_id FROM devices WHERE device_id = ?");
    q->bind(1, deviceId);
    if (!q->executeStep()) {
        return std::nullopt;
    }
    return q->getColumn(0).getString();
}

std::optional<std::string> AccountTable::DeviceOfOpenId(SQLite::Database& db, const std::string& openId) {
    auto q = StatementCache::Prepare(db, "SELECT device_id FROM devices WHERE open_id = ?");
    q->bind(1, openId);
    if (!q->executeStep()) {
        return std::nullopt;
    }
    return q->getColumn(0).getString();
}

// A device id or open id already present breaks a key or UNIQUE constraint and throws, so each
// device keeps one open id.
void AccountTable::AddDevice(SQLite::Database& db, const std::string& deviceId, const std::string& openId,
                             int64_t nowMs) {
    auto q =
        StatementCache::Prepare(db, "INSERT INTO devices (device_id, open_id, created_ms) VALUES (?, ?, ?)");
    q->bind(1, deviceId);
    q->bind(2, openId);
    q->bind(3, static_cast<int64_t>(nowMs));
    q->exec();
}

void AccountTable::AddRequestToken(SQLite::Database& db, const std::string& token, int64_t nowMs) {
    auto q =
        StatementCache::Prepare(db, "INSERT INTO request_tokens (token, issued_ms, used) VALUES (?, ?, 0)");
    q->bind(1, token);
    q->bind(2, static_cast<int64_t>(nowMs));
    q->exec();
}

AccountTable::TokenUse AccountTable::UseRequestToken(SQLite::Database& db, const std::string& token,
                                                     int64_t nowMs, int64_t ttlMs) {
    auto q = StatementCache::Prepare(db, "SELECT issued_ms, used FROM request_tokens WHERE token = ?");
    q->bind(1, token);
    if (!q->executeStep()) {
        return TokenUse::Unknown;
    }
    const int64_t issued = q->getColumn(0).getInt64();
    // Checked before the age, so a token both used and old reports Used.
    if (q->getColumn(1).getInt() != 0) {
        return TokenUse::Used;
    }
    // The limit holds both ways, covering a clock set back: with ttlMs 1000 and issued 5000, nowMs
    // from 4000 to 6000 passes.
    if (nowMs - issued > ttlMs || issued - nowMs > ttlMs) {
        return TokenUse::Expired;
    }
    // The used = 0 condition makes the update itself decide: no changed row means the token was
    // already taken.
    auto use = StatementCache::Prepare(db, "UPDATE request_tokens SET used = 1 WHERE token = ? AND used = 0");
    use->bind(1, token);
    return use->exec() == 1 ? TokenUse::Accepted : TokenUse::Used;
}

void AccountTable::PruneRequestTokens(SQLite::Database& db, int64_t nowMs, int64_t ttlMs) {
    auto q = StatementCache::Prepare(db, "DELETE FROM request_tokens WHERE issued_ms < ?");
    // Keeps twice the lifetime: at nowMs 10000 and ttlMs 1000, rows issued before 8000 go. Later
    // ones still report Expired or Used rather than Unknown.
    q->bind(1, static_cast<int64_t>(nowMs - 2 * ttlMs));
    q->exec();
}

} // namespace KestroCatServer
