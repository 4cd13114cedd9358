#pragma once

#include "server/storage/Database.h"
#include "server/storage/Storage.h"

#include <filesystem>
#include <string>

namespace KestroCatServer {

// The one-instance back end: the SQLite Database (one file, one writer thread, group commit)
// behind the Storage interface. Every piece of work runs on the writer thread in arrival
// order, so nothing ever conflicts and nothing is retried.
class SqliteStorage final : public Storage {
public:
    SqliteStorage(const std::filesystem::path& file, bool synchronousFull);

    void Submit(const std::string& player, Work work, Done done) override;
    void Stop() override { _database.Stop(); }
    bool InsideWork() const override { return _database.OnWriterThread(); }
    std::string Describe() const override;

    Database& Sqlite() { return _database; }

private:
    std::filesystem::path _file;
    Database _database;
};

} // namespace KestroCatServer
