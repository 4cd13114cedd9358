/*
 * Declares the login answer as six text fields plus the two entry points that fill it from JSON,
 * FromJson and nlohmann's from_json hook.
 */
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The account service's device-login answer.
struct VisitorLoginModel {
    std::string access_token;  // "access_token"
    std::string refresh_token; // "refresh_token"
    std::string openid;        // "openid"
    std::string scope;         // "scope"
    std::string token_type;    // "token_type"
    // Text like the other five; code that needs a number has to convert it.
    std::string expires_in;    // "expires_in"

    static VisitorLoginModel FromJson(const nlohmann::json& json);

    bool operator==(const VisitorLoginModel&) const = default;
};

void from_json(const nlohmann::json& json, VisitorLoginModel& record);

} // namespace KestroCat::Model
