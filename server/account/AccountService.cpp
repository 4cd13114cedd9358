#include "server/account/AccountService.h"

#include "framework/util/Base64.h"
#include "framework/util/DecodeError.h"
#include "framework/util/StringExtension.h"
#include "framework/util/SymmetricCipher.h"
#include "server/RandomToken.h"
#include "server/ServerSettings.h"
#include "server/storage/Storage.h"

#include <openssl/crypto.h>
#include <spdlog/spdlog.h>

namespace KestroCatServer {

using KorvFramework::Extensions::StringExtension;
using KorvFramework::Utility::SymmetricCipher;

namespace {

constexpr int64_t FileTimeUnixEpoch = 116444736000000000LL; // 1970-01-01 in 100 ns since 1601
constexpr const char* TokenLifetimeSeconds = "7200";

nlohmann::ordered_json Refusal(const char* code, const std::string& msg) {
    nlohmann::ordered_json answer;
    answer["code"] = code;
    answer["msg"] = msg;
    return answer;
}

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// A text field, or empty when absent or not a text.
std::string Text(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end()) {
        return {};
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    if (it->is_number_integer()) {
        return std::to_string(it->get<int64_t>());
    }
    return {};
}

} // namespace

AccountService::AccountService(Storage& storage, const ServerSettings& settings, Clock clock)
    : _settings(settings), _storage(storage), _clock(std::move(clock)) {}

int64_t AccountService::FileTimeFromUnixMs(int64_t unixMs) {
    return unixMs * 10000 + FileTimeUnixEpoch;
}

std::string AccountService::Signature(const std::string& clientId, const std::string& secret,
                                      const std::string& timestamp) {
    return StringExtension::GenerateMD5(clientId + "_" + secret + "_device_" + timestamp);
}

nlohmann::ordered_json AccountService::RequestToken(const nlohmann::json& body) {
    if (!body.is_object()) {
        return Refusal("1000", "body must be a JSON object");
    }
    const std::string clientId = Text(body, "clientId");
    const std::string timestamp = Text(body, "timestamp");
    const std::string sign = Text(body, "sign");
    if (!SameText(clientId, _settings.clientId)) {
        return Refusal("1001", "unknown clientId");
    }
    const std::string action = Text(body, "action");
    if (action != "device") {
        return Refusal("1002", "action must be device");
    }
    if (timestamp.empty() || timestamp.size() > 19 ||
        timestamp.find_first_not_of("0123456789") != std::string::npos) {
        return Refusal("1003", "timestamp must be a decimal file-time count");
    }
    if (!SameText(sign, Signature(_settings.clientId, _settings.clientSecret, timestamp))) {
        return Refusal("1004", "bad sign");
    }
    const int64_t now = _clock();
    const int64_t stamp = std::stoll(timestamp);
    const int64_t window = static_cast<int64_t>(_settings.signatureWindowSeconds) * 10000000LL;
    const int64_t fileNow = FileTimeFromUnixMs(now);
    if (stamp < fileNow - window || stamp > fileNow + window) {
        return Refusal("1005", "timestamp too far from server time");
    }
    const std::string token = RandomToken::Hex(16);
    const int64_t ttlMs = static_cast<int64_t>(_settings.requestTokenTtlSeconds) * 1000;
    _storage.Transaction([&](Tables& tables) {
        tables.PruneRequestTokens(now, ttlMs);
        tables.AddRequestToken(token, now);
    });
    nlohmann::ordered_json answer;
    answer["code"] = "0";
    answer["msg"] = "success";
    answer["data"] = {{"requestToken", token}};
    return answer;
}

nlohmann::ordered_json AccountService::DeviceLogin(const nlohmann::json& body) {
    if (!body.is_object()) {
        return Refusal("1000", "body must be a JSON object");
    }
    if (!SameText(Text(body, "client_id"), _settings.clientId)) {
        return Refusal("1001", "unknown client_id");
    }
    if (Text(body, "provider") != "device") {
        return Refusal("1002", "provider must be device");
    }
    const std::string deviceId = Text(body, "deviceId");
    if (deviceId.empty() || deviceId.size() > 128) {
        return Refusal("1006", "deviceId missing or too long");
    }
    nlohmann::json code;
    try {
        const std::string cipher = KorvFramework::Utility::Base64::Decode(Text(body, "code"));
        const SymmetricCipher::Spec aesEcb{SymmetricCipher::Algorithm::Aes, SymmetricCipher::Mode::Ecb,
                                           SymmetricCipher::Padding::Pkcs7};
        code = nlohmann::json::parse(
            SymmetricCipher::Decrypt(aesEcb, LoginKey(_settings.clientSecret), "", cipher));
    } catch (const std::exception&) {
        return Refusal("1007", "code does not decrypt");
    }
    if (!code.is_object()) {
        return Refusal("1007", "code does not decrypt");
    }
    if (Text(code, "deviceId") != deviceId) {
        return Refusal("1008", "deviceId does not match the code");
    }
    const std::string requestToken = Text(code, "requestToken");
    const int64_t now = _clock();
    const int64_t ttlMs = static_cast<int64_t>(_settings.requestTokenTtlSeconds) * 1000;
    std::string openId;
    const auto use = _storage.Transaction([&](Tables& tables) {
        const auto result = tables.UseRequestToken(requestToken, now, ttlMs);
        if (result != RequestTokenUse::Accepted) {
            return result;
        }
        if (auto known = tables.OpenIdOfDevice(deviceId)) {
            openId = *known;
        } else {
            openId = tables.AddDevice(deviceId, RandomToken::Hex(16), now);
        }
        return result;
    });
    switch (use) {
    case RequestTokenUse::Accepted:
        break;
    case RequestTokenUse::Unknown:
        return Refusal("1009", "requestToken unknown");
    case RequestTokenUse::Used:
        return Refusal("1010", "requestToken already used");
    case RequestTokenUse::Expired:
        return Refusal("1011", "requestToken expired");
    }
    nlohmann::ordered_json answer;
    answer["access_token"] = RandomToken::Hex(24);
    answer["refresh_token"] = RandomToken::Hex(24);
    answer["openid"] = openId;
    answer["scope"] = "userinfo_full";
    answer["token_type"] = "bearer";
    answer["expires_in"] = TokenLifetimeSeconds;
    return answer;
}

std::optional<std::string> AccountService::DeviceOfOpenId(const std::string& openId) {
    return _storage.Transaction([&](Tables& tables) { return tables.DeviceOfOpenId(openId); });
}

} // namespace KestroCatServer
