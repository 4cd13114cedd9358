#pragma once

#include "server/storage/Database.h"
#include "server/storage/PlayerCache.h"
#include "server/storage/Storage.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace KestroCatServer {

// The one-instance back end: the SQLite Database (one file, one writer thread, group commit)
// behind the Storage interface. Every piece of work runs on the writer thread in arrival
// order, so nothing ever conflicts and nothing is retried. Since nothing else writes the
// file while it is open, the writer keeps up to `cachedPlayers` players' records as
// committed (PlayerCache) and reads a player's row only the first time.
class SqliteStorage final : public Storage {
public:
    static constexpr size_t DefaultCachedPlayers = 50000;

    SqliteStorage(const std::filesystem::path& file, bool synchronousFull,
                  size_t cachedPlayers = DefaultCachedPlayers);

    void Submit(const std::string& player, Work work, Done done) override;
    void Stop() override { _database.Stop(); }
    bool InsideWork() const override { return _database.OnWriterThread(); }
    std::string Describe() const override;

    Database& Sqlite() { return _database; }

private:
    // Hands the writer's word on each piece and batch to the cache.
    struct CacheObserver final : BatchObserver {
        explicit CacheObserver(PlayerCache& cache) : cache(cache) {}
        void PieceEnded(bool kept) override { cache.PieceEnded(kept); }
        void BatchEnded(bool committed) override { cache.BatchEnded(committed); }
        PlayerCache& cache;
    };

    std::filesystem::path _file;
    PlayerCache _players; // the writer thread's alone
    CacheObserver _observer;
    Database _database; // last: its writer ends before the cache goes
};

} // namespace KestroCatServer
