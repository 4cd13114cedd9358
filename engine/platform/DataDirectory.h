#pragma once

#include <filesystem>

namespace Engine {

// Where per-device files live: $KESTROCAT_DATA_DIR, else $XDG_DATA_HOME/kestrocat, else
// ~/.local/share/kestrocat. Created on demand. Thread-safe.
class DataDirectory {
public:
    DataDirectory() = delete;

    static std::filesystem::path Get();
    // An empty path returns to the environment's choice.
    static void SetForTesting(std::filesystem::path path);
};

} // namespace Engine
