#pragma once

#include "framework/util/Settings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace KestroCat::App {

// The client's settings: config/shared.toml, config/kestrocat.toml, config/client.toml,
// config/sdk.toml, the user file, then KESTROCAT_<SECTION>_<KEY> variables.
class ClientSettings {
public:
    ClientSettings() = delete;

    // Every layer is read the same way: a key that no defaults file defines (and that is not one
    // of the optional keys below) is logged as a warning naming the key and its file, and is
    // otherwise ignored; a value of another type than the default's (a text for a number) throws
    // a SettingsError naming the key and the file, as does a user file that is missing or does
    // not parse. Without readEnvironment (tests) neither variables nor the per-user file are
    // read; a user file given by path still is.
    static KorvFramework::Utility::Settings Load(const std::filesystem::path& root,
                                                 const std::optional<std::filesystem::path>& userFile,
                                                 bool readEnvironment = true);
    // Keys the client reads that are unset by default, so no defaults file names them.
    static bool IsOptionalKey(std::string_view key);
    // Local play unless the environment's game API host is set: "hosts.debug|pre|release", or
    // "game.host" when that is empty.
    static bool WantsLocal(const KorvFramework::Utility::Settings& settings);
    // Refuses, with a SettingsError naming the key, what the client cannot run with: an "env"
    // other than Debug, Pre or Release, a transport key that is not 8 bytes, a game API or account
    // host that is neither empty nor an http(s) address, a socket port outside 1..65535, a window
    // size outside 1..16384. Run on the settings as the player gave them,
    // before local play puts its own values in.
    static void Check(const KorvFramework::Utility::Settings& settings);
    // "client.data_dir", or the engine's default data folder when empty.
    static std::filesystem::path DataDir(const KorvFramework::Utility::Settings& settings);
};

} // namespace KestroCat::App
