#pragma once

#include "server/Clock.h"
#include "server/storage/Storage.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace KestroCatServer {

struct ServerSettings;

// The account service: request tokens for signed clients ("/api/rt") and device login
// ("/login/third") that gives each device one stable open identifier.
class AccountService {
public:
    AccountService(Storage& storage, const ServerSettings& settings, Clock clock);

    // Both take the parsed request body and return the answer body (always JSON).
    nlohmann::ordered_json RequestToken(const nlohmann::json& body);
    nlohmann::ordered_json DeviceLogin(const nlohmann::json& body);

    // The device that logged in with `openId`, if any.
    std::optional<std::string> DeviceOfOpenId(const std::string& openId);

    // 100-nanosecond intervals since 1601-01-01 UTC.
    static int64_t FileTimeFromUnixMs(int64_t unixMs);
    static std::string Signature(const std::string& clientId, const std::string& secret,
                                 const std::string& timestamp);
    static std::string LoginKey(const std::string& secret) { return secret.substr(8, 16); }

private:
    const ServerSettings& _settings;
    Storage& _storage;
    Clock _clock;
};

} // namespace KestroCatServer
