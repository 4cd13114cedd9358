#include "game/protocol/ShopCenterInfo.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

ShopRewardEntry ShopRewardEntry::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "ShopRewardEntry");
    ShopRewardEntry record;
    RestFields::Read(json, "rewardId", record.RewardId);
    RestFields::Read(json, "count", record.Count);
    return record;
}

nlohmann::json ShopRewardEntry::ToJson() const {
    return {{"rewardId", RewardId}, {"count", Count}};
}

CurrencyMapInfo CurrencyMapInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "CurrencyMapInfo");
    CurrencyMapInfo record;
    RestFields::Read(json, "diamond", record.Diamond);
    return record;
}

nlohmann::json CurrencyMapInfo::ToJson() const {
    return {{"diamond", Diamond}};
}

CoinProductInfo CoinProductInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "CoinProductInfo");
    CoinProductInfo record;
    RestFields::Read(json, "kestroProductId", record.KestroProductId);
    RestFields::Read(json, "currencyMap", record.CurrencyMap);
    RestFields::Read(json, "rewardList", record.RewardList);
    return record;
}

nlohmann::json CoinProductInfo::ToJson() const {
    nlohmann::json json = {{"kestroProductId", KestroProductId},
                           {"rewardList", RestFields::Value(RewardList)}};
    RestFields::WriteIfSet(json, "currencyMap", CurrencyMap);
    return json;
}

ShopCenterInfo ShopCenterInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "ShopCenterInfo");
    ShopCenterInfo record;
    if (const auto found = json.find("transactionRecord"); found != json.end() && !found->is_null()) {
        std::vector<std::string> list;
        RestFields::Read(json, "transactionRecord", list);
        record.TransactionRecordList = std::move(list);
    }
    if (const auto found = json.find("shopDiamond2Coin"); found != json.end() && !found->is_null()) {
        std::vector<CoinProductInfo> list;
        RestFields::Read(json, "shopDiamond2Coin", list);
        record.CoinProductInfoList = std::move(list);
    }
    return record;
}

nlohmann::json ShopCenterInfo::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    RestFields::WriteIfSet(json, "transactionRecord", TransactionRecordList);
    RestFields::WriteIfSet(json, "shopDiamond2Coin", CoinProductInfoList);
    return json;
}

void from_json(const nlohmann::json& json, ShopRewardEntry& record) {
    record = ShopRewardEntry::FromJson(json);
}

void from_json(const nlohmann::json& json, CurrencyMapInfo& record) {
    record = CurrencyMapInfo::FromJson(json);
}

void from_json(const nlohmann::json& json, CoinProductInfo& record) {
    record = CoinProductInfo::FromJson(json);
}

void from_json(const nlohmann::json& json, ShopCenterInfo& record) {
    record = ShopCenterInfo::FromJson(json);
}

} // namespace KestroCat::Model
