/*
 * Builds the client's settings in layers and judges whether they can be used. Load reads the
 * defaults on their own, compares the user file with them, merges it and then lets environment
 * variables override the result. Check looks at values rather than types and is a separate call,
 * which Load does not make. WantsLocal and DataDir answer questions from a finished settings
 * object and change nothing in it.
 */
#include "app/client/ClientSettings.h"

#include "app/client/GameWiring.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "framework/util/SettingsTable.h"
#include "game/core/config/GameServiceSettings.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <fmt/format.h>
#include <toml++/toml.h>

namespace KestroCat::App {

namespace {

using KorvFramework::Utility::Settings;
using KorvFramework::Utility::SettingsError;

// Read by the client but unset unless a deployment sets them.
constexpr std::array<std::string_view, 2> OptionalKeys{"hosts.account", "rest.ca_file"};

// The one allowed mismatch is a whole number where the default is a float: 2 is accepted for a
// default of 2.0, but 2.5 is refused for a default of 2.
bool SameKind(const toml::node& expected, const toml::node& given) {
    return expected.type() == given.type() || (expected.is_floating_point() && given.is_integer());
}

// Below a table that the defaults leave empty, every key is the player's own (such a table holds
// values by name, not settings of the client).
bool BelowOpenTable(const toml::table& defaults, std::string_view key) {
    // Tries the parents from the nearest outwards: for "a.b.c" first "a.b", then "a". The dot > 0
    // test also keeps dot - 1 from wrapping round to npos, which would start the search again from
    // the end of the key.
    for (size_t dot = key.rfind('.'); dot != std::string_view::npos && dot > 0;
         dot = key.rfind('.', dot - 1)) {
        // The nearest parent that exists as a table decides. If it has entries, the key counts as
        // unknown, even when a table further out is empty.
        if (const toml::table* table = defaults.at_path(key.substr(0, dot)).as_table()) {
            return table->empty();
        }
    }
    return false;
}

// A layer over the defaults: what the client would ignore is said, what it cannot use stops it.
void CheckLayer(const Settings& defaults, const Settings& layer, const std::string& source) {
    for (const std::string& key : layer.Keys()) {
        const toml::node* given = layer.Table().at_path(key).node();
        const toml::node* expected = defaults.Table().at_path(key).node();
        // Without a default there is no type to compare with, so the type of such a key, an
        // optional one included, is not checked here.
        if (expected == nullptr) {
            if (!ClientSettings::IsOptionalKey(key) && !BelowOpenTable(defaults.Table(), key)) {
                Engine::Log::Warning("unknown setting \"{}\" in {} is ignored", key, source);
            }
            continue;
        }
        if (!SameKind(*expected, *given)) {
            throw SettingsError(fmt::format("setting \"{}\" in {} is {}, expected {}", key, source,
                                            KorvFramework::Utility::SettingsValueKind(*given),
                                            KorvFramework::Utility::SettingsValueKind(*expected)));
        }
    }
}

// "http://" or "https://", a host, an optional port of 1..65535, an optional path; nothing
// blank or unprintable anywhere. The REST client joins the endpoints' paths onto it.
bool IsHttpAddress(std::string_view text) {
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // count as blanks.
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; })) {
        return false;
    }
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (text.substr(0, scheme.size()) != scheme) {
            continue;
        }
        std::string_view authority = text.substr(scheme.size());
        authority = authority.substr(0, authority.find('/'));
        // A bracketed IPv6 literal without a port holds colons of its own.
        const size_t colon = authority.ends_with(']') ? std::string_view::npos : authority.rfind(':');
        const std::string_view host = authority.substr(0, colon);
        if (host.empty() || host.find_first_of("@?#%&*") != std::string_view::npos) {
            return false;
        }
        if (colon == std::string_view::npos) {
            return true;
        }
        const std::string_view port = authority.substr(colon + 1);
        int value = 0;
        // from_chars stops at the first character that is no digit, so "80x" is caught by the end
        // test. An empty port, as in "host:", and a number too large for an int come back as
        // errors; "-1" parses and fails the range.
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        return error == std::errc() && end == port.data() + port.size() && value >= 1 && value <= 65535;
    }
    return false;
}

} // namespace

Settings ClientSettings::Load(const std::filesystem::path& root,
                              const std::optional<std::filesystem::path>& userFile, bool readEnvironment) {
    Settings::LoadOptions options;
    options.defaultsFiles = Settings::ClientDefaultsFiles(root);
    options.defaultsFiles.push_back(root / "config" / "client.toml");
    options.defaultsFiles.push_back(root / "config" / "sdk.toml");
    // The user file and the variables are left out of this first load and applied below, because
    // CheckLayer needs the defaults unmixed: a key the user had already added would look like a
    // known one.
    options.searchDefaultUserFile = false;
    options.readEnvironment = false;
    Settings settings = Settings::Load(options);

    std::optional<std::filesystem::path> file = userFile;
    // A path given by the caller is taken without a look at the disk, so a missing file is an
    // error when it is read. The per-user file is optional and is used just when it exists.
    if (!file && readEnvironment) {
        if (auto found = Settings::DefaultUserFile(); found && std::filesystem::is_regular_file(*found)) {
            file = std::move(found);
        }
    }
    if (file) {
        const Settings layer = Settings::FromFile(*file);
        // This has to run before Merge: afterwards the layer's keys would be part of the settings
        // and none would look unknown.
        CheckLayer(settings, layer, file->string());
        settings.Merge(layer);
    }
    if (readEnvironment) {
        // Variables only override keys the files define, as values of the same type.
        settings.ApplyEnvironment();
    }
    return settings;
}

bool ClientSettings::IsOptionalKey(std::string_view key) {
    for (std::string_view optional : OptionalKeys) {
        if (key == optional) {
            return true;
        }
    }
    return false;
}

bool ClientSettings::WantsLocal(const Settings& settings) {
    const auto services = Config::GameServiceSettings::FromSettings(settings);
    const std::string* host = services.HostOf(GameWiring::EnvFrom(settings));
    // A missing host and an empty one mean the same here, which is why Check lets empty hosts
    // pass.
    return host == nullptr || host->empty();
}

void ClientSettings::Check(const Settings& settings) {
    // An unset "env" passes, since GameWiring::EnvFrom then takes Release. The names are compared
    // exactly, so "release" is refused.
    if (const auto env = settings.TryGetString("env");
        env && *env != "Debug" && *env != "Pre" && *env != "Release") {
        throw SettingsError(
            fmt::format("setting \"env\" must be Debug, Pre or Release (set it in the settings "
                        "file or {})",
                        Settings::EnvironmentName("env")));
    }
    settings.RequireLength("transport.key", 8);
    // An address the client cannot reach would only show as endless failed requests.
    for (const char* key :
         {"hosts.debug", "hosts.pre", "hosts.release", "hosts.account", "game.host", "account.host"}) {
        if (const auto host = settings.TryGetString(key); host && !host->empty() && !IsHttpAddress(*host)) {
            throw SettingsError(fmt::format("setting \"{}\" must be an http:// or https:// address such as "
                                            "https://game.example:8443, or empty (set it in the settings "
                                            "file or {})",
                                            key, Settings::EnvironmentName(key)));
        }
    }
    // Both bounds are included, so for the port 65535 passes and 65536 throws. A key that is not
    // set passes.
    const auto inRange = [&](const char* key, int64_t low, int64_t high) {
        if (!settings.Has(key)) {
            return;
        }
        const int64_t value = settings.GetInt(key);
        if (value < low || value > high) {
            throw SettingsError(fmt::format(
                "setting \"{}\" must be between {} and {}, it is {} (set it in the settings file or {})", key,
                low, high, value, Settings::EnvironmentName(key)));
        }
    };
    inRange("transport.port", 1, 65535);
    // The timing keys share this upper bound, while each brings its own lower one.
    const int64_t longest = Config::GameServiceSettings::MaxLinkSeconds;
    for (const Config::LinkTimingKey& timing : Config::LinkTimingKeys) {
        inRange(timing.key, timing.low, longest);
    }
    inRange("client.window_width", 1, 16384);
    inRange("client.window_height", 1, 16384);
}

std::filesystem::path ClientSettings::DataDir(const Settings& settings) {
    const std::string configured = settings.TryGetString("client.data_dir").value_or("");
    return configured.empty() ? Engine::DataDirectory::Get() : std::filesystem::path(configured);
}

} // namespace KestroCat::App
