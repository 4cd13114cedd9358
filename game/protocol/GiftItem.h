#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// One milestone row of a growth gift pack.
struct GiftItem {
    std::string req;     // "req"; kind "_" level
    std::string rew;     // "rew"; normal reward: kind "_" count
    std::string vipRew;  // "vipRew"; advanced reward, same form
    bool rec = false;    // "rec"; normal reward collected
    bool vipRec = false; // "vipRec"; advanced reward collected

    static GiftItem FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const GiftItem&) const = default;
};

void from_json(const nlohmann::json& json, GiftItem& record);

} // namespace KestroCat::Model
