#pragma once

#include <filesystem>

namespace Engine {

// Where per-device files live: $KESTROCAT_DATA_DIR, else $XDG_DATA_HOME/kestrocat, else
// ~/.local/share/kestrocat. Created on demand, for its owner only (a folder that exists already
// keeps its permissions). Thread-safe.
class DataDirectory {
public:
    DataDirectory() = delete;

    static std::filesystem::path Get();
    // Replaces the environment's choice (the client's data_dir setting, tests); an empty path
    // returns to it.
    static void SetOverride(std::filesystem::path path);
};

} // namespace Engine
