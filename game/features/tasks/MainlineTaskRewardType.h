#pragma once

#include <cstdint>
#include <string>

namespace KestroCat::Model {

// Rewards a task row may name; the client grants Box and Diamond only.
enum class MainlineTaskRewardType : int32_t {
    None = 0,
    Box = 1,
    ChallengeCoupon = 2,
    LionBlueprint = 3,
    GemCoupon = 4,
    ElephantBlueprint = 5,
    PetEgg = 6,
    QuickenCoupon = 7,
    ArtifactEnergy = 8,
    MagicCrystal = 9,
    MagicCore = 10,
    Diamond = 11,
};

// The type's key in a task's reward amounts ("1" boxes, "11" diamonds).
inline std::string RewardMapKey(MainlineTaskRewardType type) {
    return std::to_string(static_cast<int32_t>(type));
}

} // namespace KestroCat::Model
