#pragma once

#include "server/storage/StoredRecords.h"

#include <string>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// Row mapping of the adventure table on SQLite.
class AdventureTable {
public:
    AdventureTable() = delete;

    static AdventureProgress Load(SQLite::Database& db, const std::string& unionId);
    static void Save(SQLite::Database& db, const std::string& unionId, const AdventureProgress& progress);
};

} // namespace KestroCatServer
