/*
 * Parses the store centre's two lists, keeping an absent list apart from an empty one.
 */
#include "game/core/rest/ShopCenterInfo.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

ShopCenterInfo ShopCenterInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "ShopCenterInfo");
    ShopCenterInfo record;
    // An absent or null key leaves the optional empty, which ContentIsNull reports. Any other
    // value that Read accepts sets it, even when the list has no entries.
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

void from_json(const nlohmann::json& json, ShopCenterInfo& record) {
    record = ShopCenterInfo::FromJson(json);
}

} // namespace KestroCat::Model
