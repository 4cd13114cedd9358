#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// One reward of a store product.
struct ShopRewardEntry {
    std::string RewardId; // "rewardId"
    int32_t Count = 0;    // "count"

    static ShopRewardEntry FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const ShopRewardEntry&) const = default;
};

// The price of a store product.
struct CurrencyMapInfo {
    int32_t Diamond = 0; // "diamond"; diamond price

    static CurrencyMapInfo FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const CurrencyMapInfo&) const = default;
};

// A gold product bought with diamonds.
struct CoinProductInfo {
    std::string KestroProductId;                // "kestroProductId"
    std::optional<CurrencyMapInfo> CurrencyMap; // "currencyMap"
    std::vector<ShopRewardEntry> RewardList;    // "rewardList"; the first reward's count is the gold

    // The diamond price, 0 without a price.
    int32_t DiamondPrice() const { return CurrencyMap ? CurrencyMap->Diamond : 0; }
    // The gold it grants (the first reward's count), 0 without rewards.
    int32_t CoinCount() const { return RewardList.empty() ? 0 : RewardList.front().Count; }

    static CoinProductInfo FromJson(const nlohmann::json& json);
    // An absent price is left out.
    nlohmann::json ToJson() const;

    bool operator==(const CoinProductInfo&) const = default;
};

// The store centre: the real-money products the player bought, and the gold products on sale.
struct ShopCenterInfo {
    std::optional<std::vector<std::string>> TransactionRecordList;   // "transactionRecord"
    std::optional<std::vector<CoinProductInfo>> CoinProductInfoList; // "shopDiamond2Coin"

    // Either list is absent.
    bool ContentIsNull() const { return !TransactionRecordList || !CoinProductInfoList; }

    static ShopCenterInfo FromJson(const nlohmann::json& json);
    // Absent lists are left out.
    nlohmann::json ToJson() const;

    bool operator==(const ShopCenterInfo&) const = default;
};

void from_json(const nlohmann::json& json, ShopRewardEntry& record);
void from_json(const nlohmann::json& json, CurrencyMapInfo& record);
void from_json(const nlohmann::json& json, CoinProductInfo& record);
void from_json(const nlohmann::json& json, ShopCenterInfo& record);

} // namespace KestroCat::Model
