#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace KorvFramework::Network {

// The player's identity as the "atVo" request header carries it: only the union identifier,
// null while it is not known yet.
class AtVo {
public:
    AtVo() = default;
    explicit AtVo(std::optional<std::string> unionId) : unionId(std::move(unionId)) {}
    // The access token and open identifier are accepted for the callers' convenience and
    // deliberately not kept: the header must not carry them.
    AtVo(const std::string& accessToken, const std::string& openId, std::optional<std::string> unionId);

    // {"unionId":"..."} or {"unionId":null}.
    nlohmann::ordered_json ToJson() const;

    std::optional<std::string> unionId;
};

} // namespace KorvFramework::Network
