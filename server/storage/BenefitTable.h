#pragma once

#include "server/storage/StoredRecords.h"

#include <cstdint>
#include <string>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// Per-day use counters of the player's benefits (daily reward, advert speed-up).
class BenefitTable {
public:
    BenefitTable() = delete;

    using Counter = BenefitCounter;

    // `day` is the game day (GameRules::Day) the counter is read or written for.
    static Counter Load(SQLite::Database& db, const std::string& unionId, int benefitId, int64_t day);
    static void Save(SQLite::Database& db, const std::string& unionId, int benefitId, const Counter& counter,
                     int64_t day);
};

} // namespace KestroCatServer
