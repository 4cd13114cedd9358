/*
 * Queues pieces of database work on a fixed set of workers and runs each worker's backlog in
 * shared transactions. Submit picks a worker and appends a job, WorkerLoop drains jobs into a
 * batch, and RunBatch runs the batch, falling back to RunAlone for each job when the shared
 * transaction is lost. A worker's mutex guards its queue and stopping flag. Its connection has no
 * lock: the constructor uses it before the threads start, then the worker's thread has it, and
 * Stop drops it after the join.
 */
#include "server/storage/postgres/PostgresStorage.h"

#include "server/net/Mailbox.h"
#include "server/storage/postgres/PgConnection.h"
#include "server/storage/postgres/PgTables.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include <spdlog/spdlog.h>

namespace KestroCatServer::Postgres {

namespace {

// The storage whose worker this thread is, for InsideWork.
thread_local const PostgresStorage* CurrentStorage = nullptr;

// Thrown out of a batch when one of its pieces lost a conflict with another instance.
struct LostConflict {};

// Counts the first try as well, so RunAlone sleeps at most seven times, 2 + 4 + ... + 14 = 56 ms
// in all, before it gives back the last error.
constexpr int MaxAttempts = 8;

// Logs a failing ROLLBACK instead of throwing, because it is called from catch blocks on the
// worker thread, where an escaping exception would end the process. On a broken connection nothing
// is sent.
void RollbackQuietly(PgConnection& conn) {
    try {
        if (conn.Ok() && conn.InTransaction()) {
            conn.Exec("ROLLBACK");
        }
    } catch (const std::exception& e) {
        spdlog::warn("PostgreSQL rollback failed: {}", e.what());
    }
}

// Rethrows the stored exception only to learn its type; anything but a PgError counts as final.
// The pointer must not be null, since rethrowing a null one is undefined.
bool IsRetryable(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const PgError& e) {
        return e.Retryable();
    } catch (...) {
        return false;
    }
}

} // namespace

PostgresStorage::PostgresStorage(Options options) : _options(std::move(options)) {
    // Submit takes an index modulo the number of workers and front() is read below, so a count of
    // zero or less becomes one.
    const int count = std::max(1, _options.connections);
    // With a limit of 0, WorkerLoop would take nothing from a waiting queue and spin.
    _options.maxBatch = std::max<size_t>(1, _options.maxBatch);
    for (int i = 0; i < count; ++i) {
        auto worker = std::make_unique<Worker>();
        worker->conn = std::make_unique<PgConnection>(_options.uri, _options.password);
        _workers.push_back(std::move(worker));
    }
    _description = _workers.front()->conn->Describe();
    Migrate(*_workers.front()->conn);
    // The threads start last, so an exception from connecting or migrating unwinds while no thread
    // is joinable; destroying a joinable std::thread ends the process.
    for (auto& worker : _workers) {
        worker->thread = std::thread([this, w = worker.get()] { WorkerLoop(*w); });
    }
}

PostgresStorage::~PostgresStorage() {
    Stop();
}

// Work without a player has no order to keep and is dealt out in turn: with 4 workers it goes to
// 0, 1, 2, 3, 0. After Stop has marked the worker this throws, and the completion is not called.
void PostgresStorage::Submit(const std::string& player, Work work, Done done) {
    const size_t index = player.empty()
                             ? _nextAnonymous.fetch_add(1, std::memory_order_relaxed) % _workers.size()
                             : std::hash<std::string>{}(player) % _workers.size();
    Worker& worker = *_workers[index];
    {
        std::lock_guard lock(worker.mutex);
        if (worker.stopping) {
            throw std::runtime_error("the database is closed");
        }
        worker.queue.push_back(Job{player, std::move(work), std::move(done)});
    }
    worker.wake.notify_one();
}

// Marks all workers before joining the first, so they finish their queues side by side. A second
// caller waits on _stopMutex until the first is done and then returns. It must not run on a
// worker's own thread, which would have to join itself.
void PostgresStorage::Stop() {
    std::lock_guard stopLock(_stopMutex);
    if (_stopped) {
        return;
    }
    for (auto& worker : _workers) {
        {
            // Setting the flag under the mutex keeps the worker from missing the wake between
            // testing its condition and going to sleep.
            std::lock_guard lock(worker->mutex);
            worker->stopping = true;
        }
        worker->wake.notify_one();
    }
    for (auto& worker : _workers) {
        if (worker->thread.joinable()) {
            worker->thread.join();
        }
    }
    for (auto& worker : _workers) {
        worker->conn.reset();
    }
    _stopped = true;
}

bool PostgresStorage::InsideWork() const {
    return CurrentStorage == this;
}

void PostgresStorage::WorkerLoop(Worker& worker) {
    CurrentStorage = this;
    std::vector<Job> batch;
    batch.reserve(_options.maxBatch);
    while (true) {
        {
            std::unique_lock lock(worker.mutex);
            worker.wake.wait(lock, [&] { return worker.stopping || !worker.queue.empty(); });
            if (worker.queue.empty()) {
                break; // stopping, and everything queued has run
            }
            // Takes only what is already waiting: with a limit of 256 and 300 jobs queued, 256 go
            // now and the other 44 in the next turn. The lock is released before the batch runs,
            // so Submit is not held up by the database.
            while (!worker.queue.empty() && batch.size() < _options.maxBatch) {
                batch.push_back(std::move(worker.queue.front()));
                worker.queue.pop_front();
            }
        }
        RunBatch(worker, batch);
        batch.clear();
    }
    CurrentStorage = nullptr;
}

// Keeps errors[i] for batch[i], where null means success. The loop goes round again only after a
// reconnectable loss; every other outcome leaves it through the break.
void PostgresStorage::RunBatch(Worker& worker, std::vector<Job>& batch) {
    std::vector<std::exception_ptr> errors(batch.size());
    PgConnection& conn = *worker.conn;
    bool runAlone = false;
    for (int attempt = 0;; ++attempt) {
        bool commitSent = false;
        try {
            if (!conn.Ok()) {
                conn.Reconnect();
            }
            std::vector<std::string> players;
            for (const auto& job : batch) {
                if (!job.player.empty()) {
                    players.push_back(job.player);
                }
            }
            // Several jobs may name the same player: B, A, B becomes A, B, so Begin gets each key
            // once and in order.
            std::sort(players.begin(), players.end());
            players.erase(std::unique(players.begin(), players.end()), players.end());
            PgTables tables(conn);
            tables.Begin(players);
            for (size_t i = 0; i < batch.size(); ++i) {
                try {
                    batch[i].work(tables);
                    tables.KeepPiece();
                } catch (...) {
                    errors[i] = std::current_exception();
                    // A conflict gives up the whole batch and a broken connection goes to the
                    // outer handler. Any other error belongs to this piece alone, which is undone
                    // while the rest carry on.
                    if (IsRetryable(errors[i])) {
                        throw LostConflict{};
                    }
                    if (!conn.Ok()) {
                        throw;
                    }
                    tables.UndoPiece();
                }
            }
            // Set before the call, because once Commit has started a lost connection no longer
            // tells whether the database kept the changes.
            commitSent = true;
            try {
                tables.Commit();
            } catch (const PgError&) {
                // A row the database refused when it was written at the end belongs to one piece,
                // which is found by running the pieces one by one; a broken connection leaves the
                // commit's outcome unknown, so nothing is run again then.
                if (!conn.Ok()) {
                    throw;
                }
                throw LostConflict{};
            }
        } catch (const LostConflict&) {
            RollbackQuietly(conn);
            runAlone = true;
        } catch (...) {
            const std::exception_ptr batchError = std::current_exception();
            RollbackQuietly(conn);
            if (IsRetryable(batchError)) {
                runAlone = true;
            } else if (!conn.Ok() && !commitSent && attempt == 0) {
                // The connection broke (the database restarted, a proxy dropped it) before the
                // COMMIT was sent, so nothing of the batch was kept: it runs again once on a new
                // connection instead of failing every piece.
                spdlog::warn("PostgreSQL connection lost before a batch of {} was committed; running it "
                             "again",
                             batch.size());
                // A piece that succeeds writes nothing to errors, so an error left from the lost
                // run would be reported for it.
                std::fill(errors.begin(), errors.end(), nullptr);
                continue;
            } else {
                FailUncommittedBatch(errors, batchError);
            }
        }
        break;
    }
    if (runAlone) {
        // Nothing of the batch was kept; its pieces run again in their order.
        for (size_t i = 0; i < batch.size(); ++i) {
            errors[i] = RunAlone(worker, batch[i]);
        }
    }
    // What the completions hand to the socket threads goes as one post per thread.
    const Mailbox::Hold oneHandOverPerThread;
    for (size_t i = 0; i < batch.size(); ++i) {
        if (!batch[i].done) {
            continue;
        }
        // A std::exception from one completion is logged here so that the remaining ones are still
        // called.
        try {
            batch[i].done(std::move(errors[i]));
        } catch (const std::exception& e) {
            spdlog::error("database completion failed: {}", e.what());
        }
    }
}

// Returns null once the piece is committed, otherwise the last error. The work is called anew on
// each attempt, and may already have run in the batch, so any effect it has outside the tables can
// happen more than once.
std::exception_ptr PostgresStorage::RunAlone(Worker& worker, Job& job) {
    PgConnection& conn = *worker.conn;
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr error;
        bool committed = false;
        try {
            if (!conn.Ok()) {
                conn.Reconnect();
            }
            PgTables tables(conn);
            tables.Begin(job.player.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{job.player});
            try {
                job.work(tables);
                tables.KeepPiece();
            } catch (...) {
                error = std::current_exception();
            }
            if (error) {
                RollbackQuietly(conn);
            } else {
                tables.Commit();
                committed = true;
            }
        } catch (...) {
            error = std::current_exception();
            RollbackQuietly(conn);
        }
        // Tests committed first, because error is null then and IsRetryable needs a real
        // exception.
        if (committed || !IsRetryable(error) || attempt >= MaxAttempts) {
            return error;
        }
        // Give the other instance's transaction time to finish before trying again.
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 2));
    }
}

} // namespace KestroCatServer::Postgres
