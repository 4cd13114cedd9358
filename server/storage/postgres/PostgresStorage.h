#pragma once

#include "server/storage/Storage.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace KestroCatServer::Postgres {

class PgConnection;

// The back end for several instances over one PostgreSQL database. A few workers, each with
// its own connection and thread; a player's work always goes to the same worker (by a hash
// of the player), so one instance runs it in order. A worker takes what queued up while its
// last transaction ran and runs it as one transaction in two round trips: the first begins
// it and locks and reads the rows of the batch's players in key order (so two instances
// never wait on each other in a circle), the pieces then run against those records (a piece
// that touches other rows gets a savepoint with its first statement), and the second writes
// the changed records and commits. Only then are the completions called. When the
// transaction loses a conflict with another instance (deadlock, serialisation failure), or
// the database refuses a record written at the end, nothing of it is kept and its pieces run
// again, each in a transaction of its own. A connection that broke before the COMMIT was sent
// is opened again and the batch runs again once; if it broke after (the commit's outcome is
// unknown), every piece of the batch is reported failed.
class PostgresStorage final : public Storage {
public:
    struct Options {
        std::string uri;                     // postgresql://...; never holds a password
        std::optional<std::string> password; // from the password file; else libpq's own
        int connections = 4;
        size_t maxBatch = 256;
    };

    // Connects every worker and brings the schema up to date; throws PgError when the
    // database cannot be reached.
    explicit PostgresStorage(Options options);
    ~PostgresStorage() override;

    void Submit(const std::string& player, Work work, Done done) override;
    void Stop() override;
    bool InsideWork() const override;
    std::string Describe() const override { return _description; }

private:
    struct Job {
        std::string player;
        Work work;
        Done done;
    };
    struct Worker {
        std::unique_ptr<PgConnection> conn;
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Job> queue;
        bool stopping = false;
        std::thread thread;
    };

    void WorkerLoop(Worker& worker);
    void RunBatch(Worker& worker, std::vector<Job>& batch);
    // One piece in a transaction of its own, again while it loses conflicts.
    std::exception_ptr RunAlone(Worker& worker, Job& job);

    Options _options;
    std::string _description;
    std::vector<std::unique_ptr<Worker>> _workers;
    std::mutex _stopMutex;
    bool _stopped = false;
    std::atomic<size_t> _nextAnonymous{0};
};

} // namespace KestroCatServer::Postgres
