#pragma once

#include "server/storage/StatementCache.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// Log frames (pages) after which the checkpointer is woken, and after which it holds the
// writer for a moment so that the log can start over. The writer waits at most holdLimit
// for that (the log then starts over at a later try), unless the log is past hardFrames.
struct DatabaseCheckpointLimits {
    int wakeFrames = 1000;
    int restartFrames = 32768;
    int hardFrames = 4 * 32768;
    std::chrono::milliseconds holdLimit{20};
};

// Told on the writer thread how each piece of work and each batch ended, for what is kept
// beside the rows (SqliteStorage's players' records).
class BatchObserver {
public:
    // The piece's savepoint was released (kept) or rolled back.
    virtual void PieceEnded(bool kept) = 0;
    virtual void BatchEnded(bool committed) = 0;

protected:
    ~BatchObserver() = default;
};

// The server's one SQLite connection, in WAL mode, with the schema brought up to date on
// open, owned by one writer thread. Work from every caller queues up and the writer runs it
// in order, many pieces of work per transaction (group commit): each piece runs in its own
// savepoint, then the whole batch commits once, and only after that commit are the pieces'
// completions called. So a caller never learns of a change that is not committed, a piece
// that throws undoes only its own changes, and since everything runs on one thread in
// arrival order, two connections of one player can never interleave a read-modify-write.
// Work reaches the writer's prepared statements through StatementCache::Prepare(db, sql).
//
// Checkpoints (copying the write-ahead log back into the database file, with a sync of the
// file) run on a thread and connection of their own, so a slow disk does not stall the writer:
// the writer never checkpoints and never syncs the database file. Under continuous writes a
// checkpoint never catches up with the end of the log, and the log starts over only once it
// has been copied whole; so when it grows past restartFrames, the checkpointer holds the
// writer between two batches while it copies the last few frames, and the next batch writes
// the log from its start again (the file kept at that size). The writer waits at most
// holdLimit for the copy and its syncs (a busy disk takes longer: the log then starts over at
// a later try), unless the log is past hardFrames.
class Database {
public:
    using Work = std::function<void(SQLite::Database&)>;
    // nullptr after the commit; else why the work did not happen (nothing of it was kept).
    using Done = std::function<void(std::exception_ptr error)>;

    static constexpr size_t DefaultMaxBatch = 512;
    static constexpr int CheckpointFrames = DatabaseCheckpointLimits{}.wakeFrames;
    using CheckpointLimits = DatabaseCheckpointLimits;

    // `observer` (may be null) must outlive the Database.
    Database(const std::filesystem::path& file, bool synchronousFull, size_t maxBatch = DefaultMaxBatch,
             CheckpointLimits limits = {}, BatchObserver* observer = nullptr);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Queues `work`; `done` runs on the writer thread, so it must be quick (hand the result
    // over to the caller's own thread). Throws once the database is stopped.
    void Submit(Work work, Done done);

    // Runs fn on the writer thread and waits for its commit; returns fn's result or throws
    // what fn threw. Must not be called from inside other work (it would wait on itself).
    template <typename Fn>
    auto Transaction(Fn&& fn);

    // Runs what is queued, commits it, then ends the writer thread. Idempotent.
    void Stop();

    int SchemaVersion();
    // True on the writer thread (inside database work).
    bool OnWriterThread() const { return std::this_thread::get_id() == _writerId; }
    static constexpr int CurrentSchemaVersion = 4;

private:
    struct Job {
        Work work;
        Done done;
    };

    void Migrate();
    void WriterLoop();
    void CheckpointLoop();
    // On the checkpointer: copies what the log holds while the writer waits between batches.
    void CheckpointWithWriterHeld(bool withoutLimit);
    static int OnWalCommit(void* self, struct sqlite3* db, const char* name, int frames);
    void RunBatch(std::vector<Job>& batch);
    void Run(std::string_view sql);

    std::unique_ptr<SQLite::Database> _db;
    // The writer's prepared statements: made and dropped by the writer thread, so they
    // are gone before _db closes.
    std::unique_ptr<StatementCache> _statements;
    const size_t _maxBatch;
    const CheckpointLimits _limits;
    BatchObserver* const _observer;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _queue;
    std::vector<std::exception_ptr> _errors; // RunBatch's, kept from batch to batch
    bool _stopping = false;
    std::thread _writer;
    std::thread::id _writerId; // set once, before any work is queued
    // The checkpointer's holds on the writer (under _mutex), counted: the last one asked for
    // (and whether without a time limit), taken by the writer between batches, and let go by
    // the checkpointer; and the writer gone (nothing left to hold).
    uint64_t _holdAsked = 0;
    bool _holdWithoutLimit = false;
    uint64_t _holdTaken = 0;
    uint64_t _holdReleased = 0;
    bool _writerDone = false;
    std::condition_variable _held;

    // The checkpointer: absent for an in-memory database.
    std::unique_ptr<SQLite::Database> _checkpointDb;
    std::mutex _checkpointMutex;
    std::condition_variable _checkpointWake;
    bool _checkpointDue = false;
    bool _checkpointStopping = false;
    std::thread _checkpointer;
};

template <typename Fn>
auto Database::Transaction(Fn&& fn) {
    using Result = std::invoke_result_t<Fn&, SQLite::Database&>;
    if (std::this_thread::get_id() == _writerId) {
        throw std::logic_error("Database::Transaction called from inside database work");
    }
    std::promise<void> finished;
    auto future = finished.get_future();
    if constexpr (std::is_void_v<Result>) {
        Submit([&fn](SQLite::Database& db) { fn(db); },
               [&finished](std::exception_ptr error) {
                   error ? finished.set_exception(std::move(error)) : finished.set_value();
               });
        future.get();
    } else {
        std::optional<Result> result;
        Submit([&fn, &result](SQLite::Database& db) { result.emplace(fn(db)); },
               [&finished](std::exception_ptr error) {
                   error ? finished.set_exception(std::move(error)) : finished.set_value();
               });
        future.get();
        return std::move(*result);
    }
}

} // namespace KestroCatServer
