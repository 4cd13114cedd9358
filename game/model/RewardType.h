#pragma once

#include <cstdint>

namespace KestroCat::Model {

// Same numbers as the reward ids the server sends.
enum class RewardType : int32_t {
    None = 0,
    Box = 1,
    Gold = 2,
    Diamond = 3,
};

} // namespace KestroCat::Model
