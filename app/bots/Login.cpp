#include "app/bots/Login.h"

#include "app/bots/Options.h"
#include "framework/util/StringExtension.h"
#include "framework/util/StringUtility.h"
#include "game/protocol/RestPaths.h"
#include "game/protocol/RestRequests.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include <httplib.h>

namespace KestroCatBots {

namespace {

using Clock = std::chrono::steady_clock;
using KestroCat::Protocol::RestPath::AccountDeviceLogin;
using KestroCat::Protocol::RestPath::AccountRequestToken;
using KestroCat::Protocol::RestPath::CheckUserRegister;
using KestroCat::Protocol::RestPath::MainPage;

constexpr int64_t FileTimeUnixEpoch = 116444736000000000LL;

std::string Text(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

int64_t FileTimeFromUnixMs(int64_t unixMs) {
    return unixMs * 10000 + FileTimeUnixEpoch;
}

std::unique_ptr<httplib::Client> MakeHttpClient(const Options& options) {
    const auto colon = options.http.rfind(':');
    auto client = std::make_unique<httplib::Client>(options.http.substr(0, colon),
                                                    std::stoi(options.http.substr(colon + 1)));
    client->set_connection_timeout(std::chrono::seconds(5));
    client->set_read_timeout(std::chrono::seconds(10));
    client->set_write_timeout(std::chrono::seconds(5));
    return client;
}

LoginClient::LoginClient(const Options& options) : _options(options), _client(MakeHttpClient(options)) {}

LoginClient::~LoginClient() = default;

Session LoginClient::Login(const std::string& deviceId, SampleMap& samples) {
    // One POST, timed under its path; the answer's JSON, or LoginError when none came back.
    auto post = [&](std::string_view path, const nlohmann::ordered_json& body,
                    const std::optional<std::string>& unionId) {
        httplib::Headers headers{
            {"atVo", unionId ? nlohmann::json{{"unionId", *unionId}}.dump() : R"({"unionId":null})"}};
        const auto sent = Clock::now();
        auto response = _client->Post(std::string(path), headers, body.dump(), "application/json");
        auto& entry = samples[std::string(path)];
        entry.micros.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count());
        if (!response) {
            throw LoginError(std::string(path) + ": no answer (" + httplib::to_string(response.error()) + ")",
                             true);
        }
        auto answer = nlohmann::json::parse(response->body, nullptr, false);
        if (response->status != 200 || !answer.is_object()) {
            ++entry.refused;
            throw LoginError(std::string(path) + ": HTTP " + std::to_string(response->status));
        }
        return std::make_pair(answer, &entry);
    };
    // The game API's envelope: "d" when "c" is 0.
    auto data = [](std::string_view path, const std::pair<nlohmann::json, Samples*>& answer) {
        const auto& [body, entry] = answer;
        if (body.value("c", -1) != 0 || !body.contains("d")) {
            ++entry->refused;
            throw LoginError(std::string(path) + ": code " + std::to_string(body.value("c", -1)));
        }
        return body["d"];
    };

    const int64_t unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    const std::string timestamp = std::to_string(FileTimeFromUnixMs(unixMs));
    nlohmann::ordered_json tokenBody;
    tokenBody["clientId"] = _options.clientId;
    tokenBody["action"] = "device";
    tokenBody["timestamp"] = timestamp;
    tokenBody["sign"] = KorvFramework::Extensions::StringExtension::GenerateMD5(
        _options.clientId + "_" + _options.clientSecret + "_device_" + timestamp);
    const auto token = post(AccountRequestToken, tokenBody, std::nullopt);
    const std::string requestToken = token.first.contains("data") && token.first["data"].is_object()
                                         ? Text(token.first["data"], "requestToken")
                                         : std::string();
    if (Text(token.first, "code") != "0" || requestToken.empty()) {
        ++token.second->refused;
        throw LoginError(std::string(AccountRequestToken) + ": code " + Text(token.first, "code"));
    }

    // The device login's code is the login itself, encrypted with part of the secret.
    nlohmann::ordered_json code;
    code["requestToken"] = requestToken;
    code["userName"] = "";
    code["nickName"] = "";
    code["deviceId"] = deviceId;
    nlohmann::ordered_json loginBody;
    loginBody["client_id"] = _options.clientId;
    loginBody["provider"] = "device";
    loginBody["code"] =
        KorvFramework::Utility::StringUtility::AesEncrypt(code.dump(), _options.clientSecret.substr(8, 16));
    loginBody["scope"] = "userinfo_full";
    loginBody["deviceId"] = deviceId;
    const auto login = post(AccountDeviceLogin, loginBody, std::nullopt);
    const std::string openId = Text(login.first, "openid");
    if (openId.empty()) {
        ++login.second->refused;
        throw LoginError(std::string(AccountDeviceLogin) + ": code " + Text(login.first, "code"));
    }

    const auto registered =
        data(CheckUserRegister,
             post(CheckUserRegister, KestroCat::Protocol::CheckUserRegisterRequest{openId}.ToJson(),
                  std::nullopt));
    Session session{Text(registered, "unionId"), Text(registered, "casId")};
    if (session.unionId.empty()) {
        throw LoginError(std::string(CheckUserRegister) + ": no unionId");
    }
    const auto page = data(MainPage, post(MainPage, nlohmann::ordered_json::object(), session.unionId));
    if (!page.contains("user_equip")) {
        throw LoginError(std::string(MainPage) + ": no user_equip");
    }
    return session;
}

} // namespace KestroCatBots
