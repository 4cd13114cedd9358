#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <toml++/toml.h>

namespace KestroCatServer {

// Layered settings: TOML files merged in order (later files win key by key), then
// environment variables KESTROCAT_<PATH> where PATH is the dotted key in capitals with
// "_" for "." ("server.http_listen" -> KESTROCAT_SERVER_HTTP_LISTEN). Getters throw
// SettingsError naming the key.
class SettingsTable {
public:
    using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

    SettingsTable() = default;
    explicit SettingsTable(toml::table table) : _table(std::move(table)) {}

    // Missing files are an error only when `required`.
    void MergeFile(const std::filesystem::path& file, bool required);
    void MergeText(std::string_view tomlText, const std::string& sourceName);
    // Replaces every scalar leaf whose variable is set. Values are parsed as the type that
    // the leaf already has.
    void ApplyEnvironment(const EnvLookup& lookup);

    static EnvLookup ProcessEnvironment();
    static std::string EnvName(const std::string& dottedKey);

    std::string String(const std::string& key) const;
    std::string StringOr(const std::string& key, const std::string& fallback) const;
    int64_t Integer(const std::string& key, int64_t min, int64_t max) const;
    double Number(const std::string& key, double min, double max) const;
    std::vector<double> Numbers(const std::string& key) const;
    std::vector<int64_t> Integers(const std::string& key) const;
    const toml::array* Array(const std::string& key) const;
    bool Has(const std::string& key) const;

    const toml::table& Table() const { return _table; }

private:
    const toml::node* Find(const std::string& key) const;

    toml::table _table;
};

} // namespace KestroCatServer
