#pragma once

#include <cstdint>

namespace KorvFramework {

// The build's environment: selects hosts, client identifiers and a few flags.
enum class GameEnvType : int32_t { Debug = 0, Pre = 1, Release = 2 };

} // namespace KorvFramework
