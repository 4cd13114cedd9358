#pragma once

#include "game/model/BoxInfo.h"
#include "game/model/CurMainlineTaskMsg.h"
#include "game/model/UserBaseInfo.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KestroCat::Model {

// The whole player record of the "playerInfo" message.
struct UserInfo {
    Model::UserBaseInfo BaseInfo;                                // "player"
    std::optional<Model::CurMainlineTaskMsg> CurMainlineTaskMsg; // "task"; absent when there is none
    Model::BoxInfo BoxInfo;                                      // "box"
    std::vector<std::string> EquipmentsStr; // "equip": worn pieces, "*" for an empty slot

    static constexpr std::string_view EmptySlot = "*";

    static UserInfo FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const UserInfo&) const = default;
};

} // namespace KestroCat::Model
