#pragma once

#include "server/storage/StoredRecords.h"

#include <cstdint>
#include <optional>
#include <string>

#include <SQLiteCpp/Database.h>

namespace KestroCatServer {

// Devices known to the account service and the request tokens it has issued.
class AccountTable {
public:
    AccountTable() = delete;

    static std::optional<std::string> OpenIdOfDevice(SQLite::Database& db, const std::string& deviceId);
    static std::optional<std::string> DeviceOfOpenId(SQLite::Database& db, const std::string& openId);
    static void AddDevice(SQLite::Database& db, const std::string& deviceId, const std::string& openId,
                          int64_t nowMs);

    static void AddRequestToken(SQLite::Database& db, const std::string& token, int64_t nowMs);

    using TokenUse = RequestTokenUse;
    // Marks the token used when it was issued, unused and issued within `ttlMs`.
    static TokenUse UseRequestToken(SQLite::Database& db, const std::string& token, int64_t nowMs,
                                    int64_t ttlMs);
    // Drops tokens older than `ttlMs`; they can no longer be accepted anyway.
    static void PruneRequestTokens(SQLite::Database& db, int64_t nowMs, int64_t ttlMs);
};

} // namespace KestroCatServer
