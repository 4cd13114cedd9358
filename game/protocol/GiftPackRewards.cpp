/*
 * Converts the result of a gift pack payout between JSON and a record that pairs each balance with
 * the amount added to it.
 */
#include "game/protocol/GiftPackRewards.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

GiftPackRewards GiftPackRewards::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "GiftPackRewards");
    GiftPackRewards record;
    // A -1 for an unchanged balance is kept here as an ordinary number, so code that applies
    // boxCount or diamond has to test for it first.
    RestFields::Read(json, "boxCount", record.boxCount);
    RestFields::Read(json, "coin", record.coin);
    RestFields::Read(json, "diamond", record.diamond);
    RestFields::Read(json, "addBoxCount", record.addBoxCount);
    RestFields::Read(json, "addCoin", record.addCoin);
    RestFields::Read(json, "addDiamond", record.addDiamond);
    return record;
}

// All six numbers are written, zeros and -1 included.
nlohmann::json GiftPackRewards::ToJson() const {
    return {{"boxCount", boxCount},       {"coin", coin},       {"diamond", diamond},
            {"addBoxCount", addBoxCount}, {"addCoin", addCoin}, {"addDiamond", addDiamond}};
}

void from_json(const nlohmann::json& json, GiftPackRewards& record) {
    record = GiftPackRewards::FromJson(json);
}

} // namespace KestroCat::Model
