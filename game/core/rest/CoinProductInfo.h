/*
 * Declares a store product that ties an identifier to a diamond price and the rewards it gives.
 */
#pragma once

#include "game/core/rest/CurrencyMapInfo.h"
#include "game/core/rest/ShopRewardEntry.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// A gold product bought with diamonds.
struct CoinProductInfo {
    std::string KestroProductId;                // "kestroProductId"
    // Empty means no price was read, which differs from a present price whose Diamond is 0; test
    // it before use.
    std::optional<CurrencyMapInfo> CurrencyMap; // "currencyMap"
    std::vector<ShopRewardEntry> RewardList;    // "rewardList"

    static CoinProductInfo FromJson(const nlohmann::json& json);

    bool operator==(const CoinProductInfo&) const = default;
};

void from_json(const nlohmann::json& json, CoinProductInfo& record);

} // namespace KestroCat::Model
