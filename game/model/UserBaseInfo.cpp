/*
 * Derives level and progress from total experience and converts the record to and from JSON. The
 * level read from JSON stays in place until GetLevelExp overwrites it.
 */
#include "game/model/UserBaseInfo.h"

#include "game/model/GameDefine.h"
#include "game/model/JsonFields.h"

#include <algorithm>

namespace KestroCat::Model {

using Define::GameDefine;

int32_t UserBaseInfo::GetLevelExp() {
    int32_t exp = AllExp;
    int32_t level = 1;
    // With 150 in total, 65 and then 75 are taken off, leaving 10 at level 3. Exactly 65 already
    // gives level 2 with 0 left; using up all 102 entries gives level 103.
    for (const int32_t need : GameDefine::LevelExpList) {
        if (exp < need) {
            break;
        }
        exp -= need;
        ++level;
    }
    Level = level;
    return std::max(exp, 0);
}

int32_t UserBaseInfo::UpgradeExp() const {
    const int64_t last = static_cast<int64_t>(GameDefine::LevelExpList.size()) - 1;
    const int64_t index = std::clamp<int64_t>(static_cast<int64_t>(Level) - 1, 0, last);
    return GameDefine::LevelExpList[static_cast<size_t>(index)];
}

float UserBaseInfo::ProgressValue() {
    // Must come before UpgradeExp(), which reads the Level that this call updates.
    const auto inLevel = static_cast<float>(GetLevelExp());
    return inLevel / static_cast<float>(UpgradeExp());
}

UserBaseInfo UserBaseInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "UserBaseInfo");
    UserBaseInfo info;
    JsonFields::ReadInt(json, "lv", info.Level);
    JsonFields::ReadInt(json, "exp", info.AllExp);
    JsonFields::ReadInt(json, "coin", info.Coin);
    JsonFields::ReadInt(json, "diamond", info.Gem);
    return info;
}

nlohmann::json UserBaseInfo::ToJson() const {
    return {{"lv", Level}, {"exp", AllExp}, {"coin", Coin}, {"diamond", Gem}};
}

} // namespace KestroCat::Model
