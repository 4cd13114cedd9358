#pragma once

#include "server/storage/StoredRecords.h"

#include <string>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// Row mapping of the growth packs on SQLite.
class GiftPackTable {
public:
    GiftPackTable() = delete;

    // Rows beyond what was stored read as not collected, so a pack can gain rows.
    static GiftPackState Load(SQLite::Database& db, const std::string& unionId, const std::string& pack,
                              size_t rows);
    static void Save(SQLite::Database& db, const std::string& unionId, const std::string& pack,
                     const GiftPackState& state);
};

} // namespace KestroCatServer
