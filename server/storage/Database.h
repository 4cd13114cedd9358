#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// The server's one SQLite connection, in WAL mode, with the schema brought up to date on
// open. All access goes through Locked(), which serialises every reader and writer of the
// process: a change and its commit happen entirely under the lock, so two connections of
// one player can never interleave a read-modify-write.
class Database {
public:
    Database(const std::filesystem::path& file, bool synchronousFull);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    template <typename Fn>
    auto Locked(Fn&& fn) {
        std::lock_guard lock(_mutex);
        return fn(*_db);
    }

    // Runs fn inside one transaction, committed before returning (rolled back on throw).
    template <typename Fn>
    auto Transaction(Fn&& fn);

    int SchemaVersion();
    static constexpr int CurrentSchemaVersion = 2;

private:
    void Migrate();

    std::mutex _mutex;
    std::unique_ptr<SQLite::Database> _db;
};

} // namespace KestroCatServer

#include <SQLiteCpp/Transaction.h>

namespace KestroCatServer {

template <typename Fn>
auto Database::Transaction(Fn&& fn) {
    return Locked([&](SQLite::Database& db) {
        SQLite::Transaction tx(db);
        if constexpr (std::is_void_v<decltype(fn(db))>) {
            fn(db);
            tx.commit();
        } else {
            auto result = fn(db);
            tx.commit();
            return result;
        }
    });
}

} // namespace KestroCatServer
