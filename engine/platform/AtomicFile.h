#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file writes that a crash cannot tear: temp file, fsync, rename over the target, fsync dir.
class AtomicFile {
public:
    AtomicFile() = delete;

    // On failure returns false and fills error; the old file is untouched.
    static bool Write(const std::filesystem::path& path, std::string_view content,
                      std::string* error = nullptr);
    // nullopt when the file does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

} // namespace Engine
