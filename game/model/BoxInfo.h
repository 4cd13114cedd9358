#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace KestroCat::Model {

// The treasure box. Mind the keys: "info" holds Equipment, while the field `info` comes from "boxinfo".
struct BoxInfo {
    // The values of "status".
    static constexpr int32_t StatusIdle = 0;
    static constexpr int32_t StatusUpgrading = 1;

    int32_t Level = 0;     // "lv": box level
    int32_t Count = 0;     // "count": boxes in stock
    std::string Equipment; // "info": equipment string of the piece awaiting wear or sale; empty if none
    int32_t accTkt = 0;    // "accTkt": carried, unused by the client
    std::string info;      // "boxinfo": carried, unused by the client
    int32_t status = 0;    // "status": StatusUpgrading while a level-up countdown runs, else StatusIdle
    int32_t et = 0;        // "et": seconds left of that countdown
    int32_t lvAccEt = 0;   // "lvAccEt": carried, unused by the client
    int32_t exp = 0;       // "exp": level progress steps bought

    bool HasPendingEquipment() const { return !Equipment.empty(); }
    bool IsUpgrading() const { return status == StatusUpgrading; }

    static BoxInfo FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const BoxInfo&) const = default;
};

} // namespace KestroCat::Model
