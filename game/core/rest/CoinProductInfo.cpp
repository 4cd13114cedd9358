/*
 * Parses one gold product, with its price and rewards read as nested records.
 */
#include "game/core/rest/CoinProductInfo.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

CoinProductInfo CoinProductInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "CoinProductInfo");
    CoinProductInfo record;
    RestFields::Read(json, "kestroProductId", record.KestroProductId);
    RestFields::Read(json, "currencyMap", record.CurrencyMap);
    RestFields::Read(json, "rewardList", record.RewardList);
    return record;
}

// Lets a list of products be converted element by element, as ShopCenterInfo needs for its product
// list.
void from_json(const nlohmann::json& json, CoinProductInfo& record) {
    record = CoinProductInfo::FromJson(json);
}

} // namespace KestroCat::Model
