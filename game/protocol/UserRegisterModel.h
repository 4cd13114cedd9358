#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The game server's registration check of a logged-in device.
struct UserRegisterModel {
    std::optional<std::string> casId;   // "casId"
    std::optional<std::string> unionId; // "unionId"

    // "casId" is present and not empty.
    bool IsValid() const { return casId && !casId->empty(); }

    static UserRegisterModel FromJson(const nlohmann::json& json);
    // Absent fields are left out.
    nlohmann::json ToJson() const;

    bool operator==(const UserRegisterModel&) const = default;
};

void from_json(const nlohmann::json& json, UserRegisterModel& record);

} // namespace KestroCat::Model
