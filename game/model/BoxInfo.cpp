/*
 * Converts the treasure box record to and from JSON, one key per field, under the short key names
 * the header lists.
 */
#include "game/model/BoxInfo.h"

#include "game/model/JsonFields.h"

namespace KestroCat::Model {

BoxInfo BoxInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "BoxInfo");
    BoxInfo box;
    JsonFields::ReadInt(json, "lv", box.Level);
    JsonFields::ReadInt(json, "count", box.Count);
    JsonFields::ReadString(json, "info", box.Equipment);
    JsonFields::ReadInt(json, "accTkt", box.accTkt);
    JsonFields::ReadString(json, "boxinfo", box.info);
    JsonFields::ReadInt(json, "status", box.status);
    JsonFields::ReadInt(json, "et", box.et);
    JsonFields::ReadInt(json, "lvAccEt", box.lvAccEt);
    JsonFields::ReadInt(json, "exp", box.exp);
    return box;
}

nlohmann::json BoxInfo::ToJson() const {
    // Writes the same nine keys that FromJson reads. A field added to only one of the two would be
    // lost when a box is written and read back.
    return {{"lv", Level},      {"count", Count}, {"info", Equipment},  {"accTkt", accTkt}, {"boxinfo", info},
            {"status", status}, {"et", et},       {"lvAccEt", lvAccEt}, {"exp", exp}};
}

} // namespace KestroCat::Model
