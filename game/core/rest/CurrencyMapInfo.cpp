/*
 * Reads a product's diamond price from its JSON object.
 */
#include "game/core/rest/CurrencyMapInfo.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

CurrencyMapInfo CurrencyMapInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "CurrencyMapInfo");
    CurrencyMapInfo record;
    RestFields::Read(json, "diamond", record.Diamond);
    return record;
}

// The hook nlohmann uses when this price sits inside another record, such as CoinProductInfo.
void from_json(const nlohmann::json& json, CurrencyMapInfo& record) {
    record = CurrencyMapInfo::FromJson(json);
}

} // namespace KestroCat::Model
