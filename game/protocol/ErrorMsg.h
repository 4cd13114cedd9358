#pragma once

#include "game/model/BoxInfo.h"
#include "game/model/CurMainlineTaskMsg.h"
#include "game/model/UserBaseInfo.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// A command the server refused, with its copy of the state the command touched.
struct ErrorMsg {
    std::string RequestType;                       // "requestType": the command that failed
    std::string Msg;                               // "msg"
    std::optional<UserBaseInfo> Player;            // "player"
    std::optional<CurMainlineTaskMsg> Task;        // "task"
    std::optional<BoxInfo> Box;                    // "box"
    std::optional<std::vector<std::string>> Equip; // "equip": equipment strings

    static ErrorMsg FromJson(const nlohmann::json& json);
    // Keys in wire order: "msg", "requestType", then the parts present in the order
    // "player", "task", "box", "equip".
    nlohmann::ordered_json ToJson() const;

    bool operator==(const ErrorMsg&) const = default;
};

} // namespace KestroCat::Model
