#pragma once

#include "game/protocol/GiftItem.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// A growth gift pack and its rows.
struct GiftPack {
    bool vip = false;                   // "vip"; bought: advanced rewards unlocked
    std::vector<GiftItem> progressList; // "progressList"

    static GiftPack FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const GiftPack&) const = default;
};

void from_json(const nlohmann::json& json, GiftPack& record);

} // namespace KestroCat::Model
