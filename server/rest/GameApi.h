#pragma once

#include "server/rest/RestContext.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace KestroCatServer {

// The game REST API: routes a path to its handler and wraps every answer in the
// {"c","m","d"} envelope. Handlers return "d" or throw ApiError.
class GameApi {
public:
    using Handler = std::function<nlohmann::json(RestContext&)>;

    GameApi(GameService& game, AccountService& account, Storage& storage, const ServerSettings& settings);

    bool Knows(const std::string& path) const { return _routes.count(path) != 0; }
    const std::map<std::string, std::pair<Handler, bool>>& Routes() const { return _routes; }

    // `atVo` is the raw header text (absent when the header is missing), `body` the raw body.
    nlohmann::ordered_json Handle(const std::string& path, const std::optional<std::string>& atVo,
                                  const std::string& body);

    static nlohmann::ordered_json Envelope(int code, const std::string& message, nlohmann::json data);
    // The unionId of an "atVo" header; throws ApiError(MissingIdentity) when absent or null.
    static std::string UnionIdOf(const std::optional<std::string>& atVo);

private:
    void Add(std::string_view path, bool needsIdentity, Handler handler);

    GameService& _game;
    AccountService& _account;
    Storage& _storage;
    const ServerSettings& _settings;
    std::map<std::string, std::pair<Handler, bool>> _routes;
};

} // namespace KestroCatServer
