#pragma once

#include "game/model/RewardType.h"

#include <cstdint>
#include <string>

namespace KestroCat::Model {

// One reward of a client-side reward table (daily rewards, gift packs).
struct RewardData {
    RewardType Type = RewardType::None;
    int32_t Count = 0;

    // "Type:Gold Count:100"
    std::string ToString() const;

    // "Box", "Gold", ...; the number for a type the enumeration does not list.
    static std::string TypeName(RewardType type);

    bool operator==(const RewardData&) const = default;
};

} // namespace KestroCat::Model
