#include "server/storage/Database.h"

#include "server/net/Mailbox.h"
#include "server/storage/Storage.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <pthread.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // 3: adventure progress, growth packs, orders and used order signs.
    R"sql(
    CREATE TABLE adventure (
        union_id TEXT PRIMARY KEY NOT NULL,
        passed INTEGER NOT NULL,
        claimed TEXT NOT NULL,
        sweep_day INTEGER NOT NULL,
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
        created_ms INTEGER NOT NULL,
        credited_union_id TEXT NOT NULL DEFAULT '',
        credited_ms INTEGER NOT NULL DEFAULT 0
    );
    CREATE INDEX orders_credited ON orders(credited_union_id);
    CREATE TABLE used_signs (
        sign TEXT PRIMARY KEY NOT NULL,
        used_ms INTEGER NOT NULL
    );
    )sql",
    // 4: credits of orders, one row per order by its primary key, instead of a flag on the order
    // that a check and a later update set.
    R"sql(
    CREATE TABLE order_credits (
        order_num TEXT PRIMARY KEY NOT NULL,
        union_id TEXT NOT NULL,
        product_id TEXT NOT NULL,
        credited_ms INTEGER NOT NULL
    );
    CREATE INDEX order_credits_player ON order_credits(union_id);
    INSERT INTO order_credits (order_num, union_id, product_id, credited_ms)
        SELECT order_num, credited_union_id, product_id, credited_ms FROM orders WHERE credited_ms != 0;
    DROP INDEX orders_credited;
    ALTER TABLE orders DROP COLUMN credited_union_id;
    ALTER TABLE orders DROP COLUMN credited_ms;
    )sql",
};
static_assert(std::size(MigrationSteps) == Database::CurrentSchemaVersion);

// The players' records are the server owner's alone: the file is created so, and a file (or its
// write-ahead log and shared-memory index, which SQLite creates with the file's permissions) that
// others could read is made owner-only before it is opened.
void KeepOwnerOnly(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        struct stat status {};
        if (::fstat(fd, &status) == 0 && (status.st_mode & 077) != 0) {
            ::fchmod(fd, status.st_mode & 0700);
        }
        ::close(fd);
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        const std::filesystem::path side = file.string() + suffix;
        if (std::filesystem::exists(side, ignored)) {
            std::filesystem::permissions(
                side, std::filesystem::perms::group_all | std::filesystem::perms::others_all,
                std::filesystem::perm_options::remove, ignored);
        }
    }
}

// Passive: copies what the log holds without waiting for the writer, which goes on appending
// meanwhile. A busy reader or writer only cuts the copy short; any other failure is logged.
// Returns SQLite's code; `logFrames` (when given) receives the log's length in frames.
int PassiveCheckpoint(sqlite3* db, int* logFrames = nullptr) {
    const int result = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, logFrames, nullptr);
    if (result != SQLITE_OK && result != SQLITE_BUSY) {
        spdlog::warn("database checkpoint failed: {}", sqlite3_errstr(result));
    }
    return result;
}

} // namespace

Database::Database(const std::filesystem::path& file, bool synchronousFull, size_t maxBatch,
                   CheckpointLimits limits, BatchObserver* observer)
    : _maxBatch(std::max<size_t>(1, maxBatch)), _limits(limits), _observer(observer) {
    if (file != ":memory:" && file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    if (file != ":memory:" && !file.empty()) {
        KeepOwnerOnly(file);
    }
    try {
        _db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Before the first statement: switching a new file to WAL takes a lock that another process
        // opening the same file at the same moment holds for a short while.
        _db->setBusyTimeout(5000);
        _db->exec("PRAGMA journal_mode=WAL");
        _db->exec(synchronousFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        _db->exec("PRAGMA foreign_keys=ON");
        Migrate();
    } catch (const std::exception& e) {
        // SQLite's own texts ("unable to open database file", "disk I/O error") do not say which
        // file; a read-only or full data folder shows up here.
        throw std::runtime_error("cannot open the database " + file.string() + ": " + e.what());
    }
    if (file != ":memory:" && !file.empty()) {
        _checkpointDb = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE);
        _checkpointDb->setBusyTimeout(5000);
        // A connection knows the file is in WAL mode only once it has read it; until then a
        // checkpoint through it does nothing.
        _checkpointDb->exec("PRAGMA journal_mode=WAL");
        // The writer starts the log over once it was copied whole; a log that grew past the
        // bound while the checkpointer caught up is cut back to it then.
        const int64_t pageSize = _db->execAndGet("PRAGMA page_size").getInt64();
        _db->exec("PRAGMA journal_size_limit=" + std::to_string(pageSize * _limits.restartFrames));
        // Replaces SQLite's own checkpoint after a commit, which would run on the writer.
        sqlite3_wal_hook(_db->getHandle(), &Database::OnWalCommit, this);
        _checkpointer = std::thread([this] { CheckpointLoop(); });
    }
    _writer = std::thread([this] { WriterLoop(); });
    _writerId = _writer.get_id();
}

int Database::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
    auto* database = static_cast<Database*>(self);
    if (frames >= database->_limits.wakeFrames) {
        {
            std::lock_guard lock(database->_checkpointMutex);
            database->_checkpointDue = true;
        }
        database->_checkpointWake.notify_one();
    }
    return SQLITE_OK;
}

void Database::CheckpointLoop() {
    pthread_setname_np(pthread_self(), "kc-db-checkpoint");
    std::unique_lock lock(_checkpointMutex);
    while (true) {
        _checkpointWake.wait(lock, [this] { return _checkpointDue || _checkpointStopping; });
        if (_checkpointStopping) {
            return;
        }
        _checkpointDue = false;
        lock.unlock();
        int logFrames = 0;
        const int result = PassiveCheckpoint(_checkpointDb->getHandle(), &logFrames);
        if (result == SQLITE_OK && logFrames >= _limits.restartFrames) {
            // Copied whole or not, the log starts over only in a transaction that begins after
            // a checkpoint reached its end, and the writer went on meanwhile. A second pass
            // first copies what came in during the first, so the writer is held only for
            // what comes in during the second: the syncs under the hold stay small.
            PassiveCheckpoint(_checkpointDb->getHandle());
            CheckpointWithWriterHeld(logFrames >= _limits.hardFrames);
        }
        lock.lock();
    }
}

void Database::CheckpointWithWriterHeld(bool withoutLimit) {
    uint64_t hold = 0;
    {
        std::unique_lock lock(_mutex);
        hold = ++_holdAsked;
        _holdWithoutLimit = withoutLimit;
        _wake.notify_one();
        _held.wait(lock, [&] { return _holdTaken == hold || _writerDone; });
    }
    const auto heldSince = std::chrono::steady_clock::now();
    // Only what was appended during the passive passes is left to copy (and the syncs). A
    // writer that went on meanwhile (its time limit passed) leaves the log as it was: the
    // copy is as good as any passive one, and the next try starts it over.
    PassiveCheckpoint(_checkpointDb->getHandle());
    {
        std::lock_guard lock(_mutex);
        _holdReleased = hold;
    }
    _wake.notify_one();
    spdlog::debug(
        "database log copied to its end in {} ms with the writer held",
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - heldSince)
            .count());
}

Database::~Database() {
    Stop();
    if (_checkpointer.joinable()) {
        {
            std::lock_guard lock(_checkpointMutex);
            _checkpointStopping = true;
        }
        _checkpointWake.notify_one();
        _checkpointer.join();
    }
    _checkpointDb.reset();
    try {
        // Fold the WAL back into the main file so a cleanly stopped server leaves one file.
        _db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const std::exception& e) {
        spdlog::warn("database checkpoint on close failed: {}", e.what());
    }
    _statements.reset();
    _db.reset();
}

void Database::Submit(Work work, Done done) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            throw std::runtime_error("the database is closed");
        }
        _queue.push_back(Job{std::move(work), std::move(done)});
    }
    _wake.notify_one();
}

void Database::Stop() {
    {
        std::lock_guard lock(_mutex);
        if (_stopping && !_writer.joinable()) {
            return;
        }
        _stopping = true;
    }
    _wake.notify_one();
    if (_writer.joinable()) {
        _writer.join();
    }
}

void Database::WriterLoop() {
    // Named for top -H and perf, which show where the server's time goes by thread.
    pthread_setname_np(pthread_self(), "kc-db-writer");
    _statements = std::make_unique<StatementCache>(*_db);
    std::vector<Job> batch;
    batch.reserve(_maxBatch);
    while (true) {
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty() || _holdAsked != _holdTaken; });
            if (_holdAsked != _holdTaken) {
                // No transaction is open here: the checkpointer can copy the log to its end.
                _holdTaken = _holdAsked;
                _held.notify_one();
                const auto released = [this] { return _holdReleased == _holdTaken; };
                if (_holdWithoutLimit) {
                    _wake.wait(lock, released);
                } else {
                    _wake.wait_for(lock, _limits.holdLimit, released);
                }
            }
            if (_queue.empty()) {
                if (!_stopping) {
                    continue;
                }
                break; // stopping, and everything queued has run
            }
            // Whatever arrived while the last batch ran goes into this one: under load the
            // batches grow by themselves, and when idle a lone command commits at once.
            while (!_queue.empty() && batch.size() < _maxBatch) {
                batch.push_back(std::move(_queue.front()));
                _queue.pop_front();
            }
        }
        RunBatch(batch);
        batch.clear();
    }
    _statements.reset();
    {
        std::lock_guard lock(_mutex);
        _writerDone = true;
    }
    _held.notify_one();
}

void Database::Run(std::string_view sql) {
    _statements->Take(sql)->exec();
}

void Database::RunBatch(std::vector<Job>& batch) {
    // Reused: a fresh vector of this size per batch costs the allocator a consolidation.
    std::vector<std::exception_ptr>& errors = _errors;
    errors.assign(batch.size(), nullptr);
    sqlite3* handle = _db->getHandle();
    try {
        Run("BEGIN IMMEDIATE");
        for (size_t i = 0; i < batch.size(); ++i) {
            Run("SAVEPOINT job");
            try {
                batch[i].work(*_db);
                Run("RELEASE job");
            } catch (...) {
                errors[i] = std::current_exception();
                if (sqlite3_get_autocommit(handle) != 0) {
                    // SQLite gave up the whole transaction (I/O error, disk full): the work
                    // released before this is gone too.
                    throw;
                }
                Run("ROLLBACK TO job");
                Run("RELEASE job");
                if (_observer) {
                    _observer->PieceEnded(false);
                }
                continue;
            }
            if (_observer) {
                _observer->PieceEnded(true);
            }
        }
        Run("COMMIT");
        if (_observer) {
            _observer->BatchEnded(true);
        }
    } catch (...) {
        if (_observer) {
            _observer->BatchEnded(false);
        }
        const std::exception_ptr batchError = std::current_exception();
        if (sqlite3_get_autocommit(handle) == 0) {
            try {
                Run("ROLLBACK");
            } catch (const std::exception& e) {
                spdlog::error("database rollback failed: {}", e.what());
            }
        }
        FailUncommittedBatch(errors, batchError);
    }
    // What the completions hand to the socket threads goes as one post per thread.
    const Mailbox::Hold oneHandOverPerThread;
    for (size_t i = 0; i < batch.size(); ++i) {
        if (!batch[i].done) {
            continue;
        }
        try {
            // Handed over, not copied: the waiting thread then holds the only reference and
            // frees the exception itself, after it has read it.
            batch[i].done(std::move(errors[i]));
        } catch (const std::exception& e) {
            spdlog::error("database completion failed: {}", e.what());
        }
    }
}

int Database::SchemaVersion() {
    return Transaction([](SQLite::Database& db) { return db.execAndGet("PRAGMA user_version").getInt(); });
}

void Database::Migrate() {
    int version = _db->execAndGet("PRAGMA user_version").getInt();
    if (version > CurrentSchemaVersion) {
        throw std::runtime_error("database schema version " + std::to_string(version) +
                                 " is newer than this server (" + std::to_string(CurrentSchemaVersion) + ")");
    }
    while (version < CurrentSchemaVersion) {
        // Immediate, and the version read again under the write lock: another process that opened
        // the same file may have migrated it since.
        SQLite::Transaction tx(*_db, SQLite::TransactionBehavior::IMMEDIATE);
        version = _db->execAndGet("PRAGMA user_version").getInt();
        if (version >= CurrentSchemaVersion) {
            break;
        }
        _db->exec(MigrationSteps[version]);
        ++version;
        _db->exec("PRAGMA user_version=" + std::to_string(version));
        tx.commit();
        spdlog::info("database schema migrated to version {}", version);
    }
}

} // namespace KestroCatServer
