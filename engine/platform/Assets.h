#pragma once

#include <filesystem>

namespace Engine {

// The folder holding assets/ and config/: $KESTROCAT_SOURCE_ROOT, else the nearest folder at or
// above the executable's folder that holds assets/ itself or in share/kestrocat/ (a checkout's
// build tree; an installed /usr/games/kestrocat finds /usr/share/kestrocat). Thread-safe.
class Assets {
public:
    Assets() = delete;

    static std::filesystem::path Root();
    // An empty path returns to the environment's choice.
    static void SetRootForTesting(std::filesystem::path root);
};

} // namespace Engine
