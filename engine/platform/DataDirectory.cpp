/*
 * Chooses the data directory from the override or the environment and creates it if it is missing.
 * The choice is made anew on each Get, so a later SetOverride takes effect with the next call.
 */
#include "engine/platform/DataDirectory.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace Engine {
namespace {

std::mutex g_dataDirectoryMutex;
std::filesystem::path g_dataDirectoryOverride;

// A variable that is set but empty counts as unset and the next one is tried.
std::filesystem::path FromEnvironment() {
    if (const char* dir = std::getenv("KESTROCAT_DATA_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "kestrocat";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "kestrocat";
    }
    return std::filesystem::current_path() / ".kestrocat";
}

} // namespace

std::filesystem::path DataDirectory::Get() {
    std::filesystem::path path;
    {
        // The lock covers only the choice of path; the file system work below runs without it.
        std::lock_guard lock(g_dataDirectoryMutex);
        path = g_dataDirectoryOverride.empty() ? FromEnvironment() : g_dataDirectoryOverride;
    }
    std::error_code error;
    // Only a folder created here gets its permissions set, and only the last one in the path:
    // parents made along the way keep the default ones.
    if (!std::filesystem::exists(path, error)) {
        std::filesystem::create_directories(path, error);
        // The player's files (identity, store, secrets, database, logs) are the owner's alone.
        if (!error) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
        }
    }
    // A failure is logged but the path is still returned, so callers notice it when they open
    // files there.
    if (error) {
        Log::Error("Cannot create data directory {}: {}", path.string(), error.message());
    }
    return path;
}

void DataDirectory::SetOverride(std::filesystem::path path) {
    std::lock_guard lock(g_dataDirectoryMutex);
    g_dataDirectoryOverride = std::move(path);
}

} // namespace Engine
