/*
 * Converts one row of the box level table between JSON and its record.
 */
#include "game/protocol/BoxLevelData.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

BoxLevelData BoxLevelData::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "BoxLevelData");
    BoxLevelData record;
    RestFields::Read(json, "upgradePeriods", record.upgradePeriods);
    RestFields::Read(json, "coin", record.coin);
    RestFields::Read(json, "step", record.step);
    RestFields::Read(json, "level", record.level);
    RestFields::Read(json, "levelRarityList", record.levelRarityList);
    return record;
}

// A vector of doubles converts to a JSON array by itself, so unlike the vectors of records it
// needs no RestFields::Value.
nlohmann::json BoxLevelData::ToJson() const {
    return {{"upgradePeriods", upgradePeriods},
            {"coin", coin},
            {"step", step},
            {"level", level},
            {"levelRarityList", levelRarityList}};
}

// Found by argument-dependent lookup; it is what lets nlohmann read a BoxLevelData, or a vector of
// them, with get.
void from_json(const nlohmann::json& json, BoxLevelData& record) {
    record = BoxLevelData::FromJson(json);
}

} // namespace KestroCat::Model
