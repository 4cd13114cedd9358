#pragma once

#include <cstdint>

namespace KestroCat::Model {

// Where the box is in its level-up: buying steps, counting down, or at the top level. `None`
// is never produced; it is the value before anything was built.
enum class BoxUpgradeState : int32_t {
    None = 0,
    UpgradeProgress = 1,
    UpgradeCountdown = 2,
    FullLevel = 3,
};

} // namespace KestroCat::Model
