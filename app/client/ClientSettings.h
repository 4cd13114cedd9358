#pragma once

#include "framework/util/Settings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace KestroCat::App {

// The client's settings: config/shared.toml, config/kestrocat.toml, config/client.toml, the
// user file, then KESTROCAT_<SECTION>_<KEY> variables.
class ClientSettings {
public:
    ClientSettings() = delete;

    // Without readEnvironment (tests) neither variables nor the per-user file are read.
    static KorvFramework::Utility::Settings Load(const std::filesystem::path& root,
                                                 const std::optional<std::filesystem::path>& userFile,
                                                 bool readEnvironment = true);
    // Local play unless the environment's game API host ("hosts.debug|pre|release") is set.
    static bool WantsLocal(const KorvFramework::Utility::Settings& settings);
    // Refuses, with a SettingsError naming the key, what the client cannot run with: a transport
    // key that is not 8 bytes, a socket port outside 1..65535, a window size outside 1..16384.
    static void Check(const KorvFramework::Utility::Settings& settings);
    // "client.data_dir", or the engine's default data folder when empty.
    static std::filesystem::path DataDir(const KorvFramework::Utility::Settings& settings);
};

} // namespace KestroCat::App
