#pragma once

#include "game/core/rest/CoinProductInfo.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The store centre: purchase records and the gold products.
struct ShopCenterInfo {
    std::optional<std::vector<std::string>> TransactionRecordList;   // "transactionRecord"
    std::optional<std::vector<CoinProductInfo>> CoinProductInfoList; // "shopDiamond2Coin"

    // Either list is absent.
    bool ContentIsNull() const { return !TransactionRecordList || !CoinProductInfoList; }

    static ShopCenterInfo FromJson(const nlohmann::json& json);

    bool operator==(const ShopCenterInfo&) const = default;
};

void from_json(const nlohmann::json& json, ShopCenterInfo& record);

} // namespace KestroCat::Model
