#pragma once

#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// One player's state of one growth pack: bought or not, and per row what was collected.
struct GiftPackState {
    bool vip = false;
    std::vector<bool> rec;    // normal reward collected, by row
    std::vector<bool> vipRec; // advanced reward collected, by row
};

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
