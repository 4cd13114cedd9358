#pragma once

#include <cstdint>

namespace KestroCat::Model {

// The four base stats every piece carries.
enum class BaseAttributeType : int32_t {
    Unknown = 0,
    Speed = 1,
    Health = 2,
    Attack = 3,
    Defense = 4,
};

} // namespace KestroCat::Model
