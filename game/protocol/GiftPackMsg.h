#pragma once

#include "game/protocol/GiftPack.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KestroCat::Model {

// Both growth gift packs.
struct GiftPackMsg {
    // The packs' names, also their keys here and the "benefitId" of a payout request.
    static constexpr const char* PlayerLevelPack = "player_lv_grow";
    static constexpr const char* BoxLevelPack = "box_lv_grow";

    std::optional<GiftPack> player_lv_grow; // "player_lv_grow"
    std::optional<GiftPack> box_lv_grow;    // "box_lv_grow"

    // The field of the pack `name`, or null for a name that is neither.
    std::optional<GiftPack>* Pack(std::string_view name);

    static GiftPackMsg FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const GiftPackMsg&) const = default;
};

void from_json(const nlohmann::json& json, GiftPackMsg& record);

} // namespace KestroCat::Model
