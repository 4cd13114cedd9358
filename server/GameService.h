#pragma once

#include "server/Clock.h"
#include "server/rules/CoreLoop.h"
#include "server/storage/Database.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace KestroCatServer {

// The player-facing game logic over the database. Every call is one transaction: the
// record is loaded, time is applied, the command runs, and the change is committed before
// the call returns the messages to send. The database lock serialises all of it, so
// commands of one player from several connections apply one after the other.
class GameService {
public:
    GameService(Database& database, const GameRules& rules, Clock clock, uint64_t seed);

    // Messages (JSON texts) answering one socket command of `unionId`.
    std::vector<std::string> HandleCommand(const std::string& unionId, const std::string& type,
                                           const nlohmann::json& envelope);
    // The "playerInfo" push, creating the player on first sight.
    std::string PlayerInfo(const std::string& unionId);

    // The record as committed (after applying time), creating the player on first sight.
    PlayerRecord Player(const std::string& unionId);
    std::optional<PlayerRecord> FindPlayer(const std::string& unionId);

    // Creates the player of `unionId` for the account `openId` when new; returns its record.
    PlayerRecord Register(const std::string& unionId, const std::string& openId);

    const CoreLoop& Loop() const { return _loop; }
    int64_t Now() const { return _clock(); }

private:
    PlayerRecord LoadOrCreate(SQLite::Database& db, const std::string& unionId, int64_t nowMs, bool& changed);

    Database& _database;
    CoreLoop _loop;
    Clock _clock;
    std::mt19937_64 _rng; // used only under the database lock
};

} // namespace KestroCatServer
