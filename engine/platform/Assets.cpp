/*
 * Finds the root folder anew on each call: first the override, then the environment variable, then
 * a search upwards from the executable. The mutex guards the override, which SetRootForTesting may
 * replace from another thread.
 */
#include "engine/platform/Assets.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace Engine {
namespace {

std::mutex g_mutex;
std::filesystem::path g_override;

std::filesystem::path FromExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    const std::filesystem::path start = executable.parent_path();
    for (std::filesystem::path dir = start; !dir.empty(); dir = dir.parent_path()) {
        // The error_code overload returns false on failure, so a folder that cannot be examined
        // counts as no match and the search goes on.
        if (std::filesystem::is_directory(dir / "assets", error)) {
            return dir;
        }
        for (const char* installed : {"share/kestrocat"}) {
            if (std::filesystem::is_directory(dir / installed / "assets", error)) {
                return dir / installed;
            }
        }
        // The parent of "/" is "/" itself, so without this check the loop would never end.
        if (dir == dir.parent_path()) {
            break;
        }
    }
    return start;
}

} // namespace

std::filesystem::path Assets::Root() {
    std::lock_guard lock(g_mutex);
    if (!g_override.empty()) {
        return g_override;
    }
    // The value is taken as it is, without checking that it holds assets/.
    if (const char* root = std::getenv("KESTROCAT_SOURCE_ROOT"); root != nullptr && *root != '\0') {
        return root;
    }
    return FromExecutable();
}

void Assets::SetRootForTesting(std::filesystem::path root) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(root);
}

} // namespace Engine
