#include "server/storage/Database.h"

#include <SQLiteCpp/Statement.h>
#include <spdlog/spdlog.h>

namespace KestroCatServer {

namespace {

// Each step moves the schema from version i to i+1; steps are never edited once shipped.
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
        box_upgrade_end_ms INTEGER NOT NULL,
        pending TEXT NOT NULL,
        box_regen_ms INTEGER NOT NULL,
        worn TEXT NOT NULL,
        task_id INTEGER NOT NULL,
        task_finish INTEGER NOT NULL,
        created_ms INTEGER NOT NULL
    );
    CREATE TABLE devices (
        device_id TEXT PRIMARY KEY NOT NULL,
        open_id TEXT NOT NULL UNIQUE,
        created_ms INTEGER NOT NULL
    );
    CREATE TABLE request_tokens (
        token TEXT PRIMARY KEY NOT NULL,
        issued_ms INTEGER NOT NULL,
        used INTEGER NOT NULL DEFAULT 0
    );
    )sql",
    // 2: per-day benefit counters.
    R"sql(
    CREATE TABLE benefits (
        union_id TEXT NOT NULL,
        benefit_id INTEGER NOT NULL,
        use_num INTEGER NOT NULL,
        day INTEGER NOT NULL,
        last_use_ms INTEGER NOT NULL,
        PRIMARY KEY (union_id, benefit_id)
    );
    CREATE INDEX players_open_id ON players(open_id);
    )sql",
};
static_assert(std::size(MigrationSteps) == Database::CurrentSchemaVersion);

} // namespace

Database::Database(const std::filesystem::path& file, bool synchronousFull) {
    if (file != ":memory:" && file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    _db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    _db->exec("PRAGMA journal_mode=WAL");
    _db->exec(synchronousFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    _db->exec("PRAGMA foreign_keys=ON");
    _db->setBusyTimeout(5000);
    Migrate();
}

Database::~Database() {
    std::lock_guard lock(_mutex);
    try {
        // Fold the WAL back into the main file so a cleanly stopped server leaves one file.
        _db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const std::exception& e) {
        spdlog::warn("database checkpoint on close failed: {}", e.what());
    }
    _db.reset();
}

int Database::SchemaVersion() {
    return Locked([](SQLite::Database& db) { return db.execAndGet("PRAGMA user_version").getInt(); });
}

void Database::Migrate() {
    int version = _db->execAndGet("PRAGMA user_version").getInt();
    if (version > CurrentSchemaVersion) {
        throw std::runtime_error("database schema version " + std::to_string(version) +
                                 " is newer than this server (" + std::to_string(CurrentSchemaVersion) + ")");
    }
    while (version < CurrentSchemaVersion) {
        SQLite::Transaction tx(*_db);
        _db->exec(MigrationSteps[version]);
        ++version;
        _db->exec("PRAGMA user_version=" + std::to_string(version));
        tx.commit();
        spdlog::info("database schema migrated to version {}", version);
    }
}

} // namespace KestroCatServer
