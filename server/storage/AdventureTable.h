#pragma once

#include <cstdint>
#include <set>
#include <string>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// A player's adventure progress: levels passed (in chain order), chapter rewards claimed,
// and the sweeps of the current game day.
struct AdventureProgress {
    int passed = 0;
    std::set<int> claimed;
    int64_t sweepDay = 0;
    int sweepsUsed = 0; // on sweepDay

    int SweepsUsedOn(int64_t day) const { return sweepDay == day ? sweepsUsed : 0; }
};

class AdventureTable {
public:
    AdventureTable() = delete;

    static AdventureProgress Load(SQLite::Database& db, const std::string& unionId);
    static void Save(SQLite::Database& db, const std::string& unionId, const AdventureProgress& progress);
};

} // namespace KestroCatServer
