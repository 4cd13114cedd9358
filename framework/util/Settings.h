#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace KorvFramework::Utility {

// The parsed TOML tree; complete in SettingsTable.h, which brings toml++ in.
struct SettingsTree;

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Layered TOML settings. Later layers override earlier ones, key by key:
//   1. the defaults files in order (each must exist); for the client
//      <root>/config/shared.toml (when present) then <root>/config/kestrocat.toml;
//   2. the user file: the given path (must exist), else, when searchDefaultUserFile,
//      $XDG_CONFIG_HOME/kestrocat/settings.toml (or ~/.config/...), skipped when missing;
//   3. environment variables KESTROCAT_<SECTION>_<KEY> (capitals, "." -> "_") for every
//      key the files define; the text is read as the type of the value it overrides.
// Keys are dotted paths: "transport.key". Getters throw SettingsError naming the key.
// Values are never part of an error text, so secrets stay out of logs.
class Settings {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    Settings();
    Settings(const Settings& other);
    Settings(Settings&& other);
    Settings& operator=(const Settings& other);
    Settings& operator=(Settings&& other) noexcept;
    ~Settings();

    struct LoadOptions {
        std::vector<std::filesystem::path> defaultsFiles;
        std::optional<std::filesystem::path> userFile;
        bool searchDefaultUserFile = true;
        bool readEnvironment = true;
        EnvironmentLookup environment; // nullptr = the process environment
    };

    static Settings Load(const LoadOptions& options);
    // The client's layers under the source/asset root.
    static Settings Load(const std::filesystem::path& root,
                         std::optional<std::filesystem::path> userFile = {});
    static std::vector<std::filesystem::path> ClientDefaultsFiles(const std::filesystem::path& root);
    static std::optional<std::filesystem::path> DefaultUserFile();
    static Settings FromString(std::string_view toml, std::string_view sourceName = "settings text");
    // One file as a layer of its own; throws SettingsError when it is not a file or does not
    // parse (naming the path, the line and the column).
    static Settings FromFile(const std::filesystem::path& file);
    static std::string EnvironmentName(std::string_view key);

    // `other`'s keys replace ours; tables are merged key by key.
    void Merge(const Settings& other);
    void MergeToml(std::string_view toml, std::string_view sourceName = "settings text");
    void ApplyEnvironment(const EnvironmentLookup& lookup = nullptr);

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    int64_t GetInt(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    double GetDouble(std::string_view key) const; // integers are accepted too
    std::optional<std::string> TryGetString(std::string_view key) const;
    std::optional<int64_t> TryGetInt(std::string_view key) const;
    std::vector<int64_t> GetIntList(std::string_view key) const;
    std::vector<double> GetDoubleList(std::string_view key) const;
    std::vector<std::string> GetStringList(std::string_view key) const;
    // The whole tree, for structured sections (arrays of tables), as a toml::table; the file that
    // calls it includes framework/util/SettingsTable.h. Paths may index arrays:
    // "rules.tasks[0].desc".
    template <class Tree = SettingsTree>
    const auto& Table() const {
        return static_cast<const Tree&>(*_tree).table;
    }

    // A string setting that must have exactly `length` bytes / must not be empty.
    std::string RequireLength(std::string_view key, size_t length) const;
    std::string RequireNonEmpty(std::string_view key) const;

    std::vector<std::string> Keys() const; // every key that is not a table, dotted
    const std::vector<std::string>& Sources() const { return _sources; }

private:
    std::unique_ptr<SettingsTree> _tree; // never null
    std::vector<std::string> _sources;
};

} // namespace KorvFramework::Utility
