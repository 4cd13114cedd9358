#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <unistd.h>

namespace TestSupport {

// A path under the system's temporary folder that no other test process uses: the process id
// and a random part, so parallel runs and reruns never share one. Nothing is created.
inline std::filesystem::path UniqueTempPath(std::string_view prefix) {
    std::random_device random;
    return std::filesystem::temp_directory_path() /
           fmt::format("{}-{}-{:08x}{:08x}", prefix, ::getpid(), random(), random());
}

} // namespace TestSupport
