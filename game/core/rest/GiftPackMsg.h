/*
 * Declares the pair of growth packs, one for player level and one for box level, with its JSON
 * conversion.
 */
#pragma once

#include "game/core/rest/GiftPack.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// Both growth gift packs.
struct GiftPackMsg {
    // Each pack can be missing without the other, so test them separately.
    std::optional<GiftPack> player_lv_grow; // "player_lv_grow"
    std::optional<GiftPack> box_lv_grow;    // "box_lv_grow"

    static GiftPackMsg FromJson(const nlohmann::json& json);

    bool operator==(const GiftPackMsg&) const = default;
};

void from_json(const nlohmann::json& json, GiftPackMsg& record);

} // namespace KestroCat::Model
