#pragma once

// What the server-side targets start from: the checkout's settings and a database in memory,
// so every run begins empty and leaves nothing on disk.
#include "framework/util/Settings.h"
#include "server/ServerSettings.h"
#include "server/storage/SqliteStorage.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace KestroCatFuzz {

// The layers of config/ (no user file, no environment) with an in-memory database;
// `serverKeys` are further "key = value" lines of the "[server]" table. Throws
// Utility::SettingsError when a key is bad.
inline KestroCatServer::ServerSettings FuzzSettings(std::string_view serverKeys = {}) {
    auto table = KestroCatServer::ServerSettings::LoadLayers(
        std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config", std::nullopt, false);
    table.MergeToml("[server]\ndatabase = \":memory:\"\n" + std::string(serverKeys), "fuzz");
    return KestroCatServer::ServerSettings::FromSettings(table, std::filesystem::temp_directory_path());
}

inline std::unique_ptr<KestroCatServer::SqliteStorage> InMemoryDatabase() {
    return std::make_unique<KestroCatServer::SqliteStorage>(":memory:", false);
}

} // namespace KestroCatFuzz
