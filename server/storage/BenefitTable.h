#pragma once

#include <cstdint>
#include <string>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// Per-day use counters of the player's benefits (daily reward, advert speed-up).
class BenefitTable {
public:
    BenefitTable() = delete;

    struct Counter {
        int useNum = 0;        // uses on the current UTC day
        int64_t lastUseMs = 0; // 0 = never used
    };

    static Counter Load(SQLite::Database& db, const std::string& unionId, int benefitId, int64_t nowMs);
    static void Save(SQLite::Database& db, const std::string& unionId, int benefitId, const Counter& counter,
                     int64_t nowMs);

    static int64_t DayOf(int64_t unixMs) { return unixMs / 86400000; }
};

} // namespace KestroCatServer
