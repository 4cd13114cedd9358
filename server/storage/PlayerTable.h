#pragma once

#include "server/storage/PlayerRecord.h"

#include <optional>
#include <string>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// Row mapping of the players table. Callers run these inside Database::Transaction.
class PlayerTable {
public:
    PlayerTable() = delete;

    static std::optional<PlayerRecord> Load(SQLite::Database& db, const std::string& unionId);
    static std::optional<PlayerRecord> LoadByOpenId(SQLite::Database& db, const std::string& openId);
    static void Save(SQLite::Database& db, const PlayerRecord& record);
    // Writes the game's columns of a player that exists, leaving its ids and creation time
    // (and with them the open id's index) untouched: the caller knows they did not change.
    static void SaveProgress(SQLite::Database& db, const PlayerRecord& record);
    // Adds the record unless the player exists; false when it did.
    static bool Insert(SQLite::Database& db, const PlayerRecord& record);
};

} // namespace KestroCatServer
