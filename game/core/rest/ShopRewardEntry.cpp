/*
 * Reads one reward of a store product, an identifier and a count, from JSON.
 */
#include "game/core/rest/ShopRewardEntry.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

ShopRewardEntry ShopRewardEntry::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "ShopRewardEntry");
    ShopRewardEntry record;
    RestFields::Read(json, "rewardId", record.RewardId);
    RestFields::Read(json, "count", record.Count);
    return record;
}

// Used for each element when a reward list is converted, as in CoinProductInfo's "rewardList".
void from_json(const nlohmann::json& json, ShopRewardEntry& record) {
    record = ShopRewardEntry::FromJson(json);
}

} // namespace KestroCat::Model
