/*
 * Describes a reward as text for reading, with a name for each listed type.
 */
#include "game/model/RewardData.h"

namespace KestroCat::Model {

std::string RewardData::TypeName(RewardType type) {
    switch (type) {
    case RewardType::None:
        return "None";
    case RewardType::Box:
        return "Box";
    case RewardType::Gold:
        return "Gold";
    case RewardType::Diamond:
        return "Diamond";
    }
    // Reached only by a value outside the enumeration: type 7 with count 2 reads "Type:7 Count:2".
    return std::to_string(static_cast<int32_t>(type));
}

std::string RewardData::ToString() const {
    return "Type:" + TypeName(Type) + " Count:" + std::to_string(Count);
}

} // namespace KestroCat::Model
