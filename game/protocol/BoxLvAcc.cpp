/*
 * Converts the speed-up confirmation between JSON and its record and formats it as text; there is
 * no from_json overload, so decoding goes through FromJson by name.
 */
#include "game/protocol/BoxLvAcc.h"

#include "game/model/JsonFields.h"

#include <fmt/format.h>

namespace KestroCat::Model {

BoxLvAcc BoxLvAcc::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "BoxLvAcc");
    BoxLvAcc acc;
    JsonFields::ReadInt(json, "remain", acc.remain);
    JsonFields::ReadInt(json, "srcType", acc.srcType);
    JsonFields::ReadInt(json, "diamond", acc.diamond);
    return acc;
}

nlohmann::json BoxLvAcc::ToJson() const {
    return {{"remain", remain}, {"srcType", srcType}, {"diamond", diamond}};
}

// With remain 90, srcType 1 and diamond 40 the text is "remain:90 srcType:1 diamond:40".
std::string BoxLvAcc::ToString() const {
    return fmt::format("remain:{} srcType:{} diamond:{}", remain, srcType, diamond);
}

} // namespace KestroCat::Model
