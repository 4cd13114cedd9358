#include "framework/util/Settings.h"

#include "framework/util/SettingsTable.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace KorvFramework::Utility {

const char* SettingsValueKind(const toml::node& node) {
    switch (node.type()) {
    case toml::node_type::string:
        return "a string";
    case toml::node_type::integer:
        return "an integer";
    case toml::node_type::floating_point:
        return "a number";
    case toml::node_type::boolean:
        return "a boolean";
    case toml::node_type::table:
        return "a table";
    case toml::node_type::array:
        return "an array";
    default:
        return "a date or time";
    }
}

namespace {

toml::table ParseToml(std::string_view text, std::string_view sourceName) {
    try {
        return toml::parse(text, sourceName);
    } catch (const toml::parse_error& e) {
        std::ostringstream message;
        message << "cannot read settings from " << sourceName << ": " << e.description() << " at line "
                << e.source().begin.line << ", column " << e.source().begin.column;
        throw SettingsError(message.str());
    }
}

toml::table ParseFile(const std::filesystem::path& path) {
    try {
        return toml::parse_file(path.string());
    } catch (const toml::parse_error& e) {
        std::ostringstream message;
        message << "cannot read settings file " << path.string() << ": " << e.description() << " at line "
                << e.source().begin.line << ", column " << e.source().begin.column;
        throw SettingsError(message.str());
    }
}

void MergeTables(toml::table& into, const toml::table& from) {
    for (const auto& [key, node] : from) {
        toml::node* existing = into.get(key);
        if (existing != nullptr && existing->is_table() && node.is_table()) {
            MergeTables(*existing->as_table(), *node.as_table());
        } else {
            into.insert_or_assign(key, node);
        }
    }
}

void CollectKeys(const toml::table& table, const std::string& prefix, std::vector<std::string>& out) {
    for (const auto& [key, node] : table) {
        const std::string path =
            prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        if (const toml::table* child = node.as_table()) {
            CollectKeys(*child, path, out);
        } else {
            out.push_back(path);
        }
    }
}

const toml::node& NodeAt(const toml::table& table, std::string_view key) {
    const toml::node* node = table.at_path(key).node();
    if (node == nullptr) {
        throw SettingsError("setting \"" + std::string(key) + "\" is missing");
    }
    return *node;
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

std::optional<bool> ParseBool(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") {
        return true;
    }
    if (lower == "false" || lower == "0" || lower == "no" || lower == "off") {
        return false;
    }
    return std::nullopt;
}

SettingsError WrongType(std::string_view key, const toml::node& node, std::string_view expected) {
    return SettingsError("setting \"" + std::string(key) + "\" is " + SettingsValueKind(node) +
                         ", expected " + std::string(expected));
}

} // namespace

std::vector<std::filesystem::path> Settings::ClientDefaultsFiles(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path shared = root / "config" / "shared.toml";
    if (std::filesystem::is_regular_file(shared)) {
        files.push_back(shared);
    }
    files.push_back(root / "config" / "kestrocat.toml");
    return files;
}

std::optional<std::filesystem::path> Settings::DefaultUserFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "kestrocat" / "settings.toml";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".config" / "kestrocat" / "settings.toml";
    }
    return std::nullopt;
}

Settings::Settings() : _tree(std::make_unique<SettingsTree>()) {}

Settings::Settings(const Settings& other)
    : _tree(std::make_unique<SettingsTree>(*other._tree)), _sources(other._sources) {}

// A moved-from Settings keeps an empty tree, so every getter still works on it.
Settings::Settings(Settings&& other)
    : _tree(std::make_unique<SettingsTree>(std::move(*other._tree))), _sources(std::move(other._sources)) {}

Settings& Settings::operator=(const Settings& other) {
    if (this != &other) {
        *_tree = *other._tree;
        _sources = other._sources;
    }
    return *this;
}

Settings& Settings::operator=(Settings&& other) noexcept {
    if (this != &other) {
        *_tree = std::move(*other._tree);
        _sources = std::move(other._sources);
    }
    return *this;
}

Settings::~Settings() = default;

Settings Settings::Load(const std::filesystem::path& root, std::optional<std::filesystem::path> userFile) {
    LoadOptions options;
    options.defaultsFiles = ClientDefaultsFiles(root);
    options.userFile = std::move(userFile);
    return Load(options);
}

Settings Settings::Load(const LoadOptions& options) {
    Settings settings;
    for (const auto& file : options.defaultsFiles) {
        if (!std::filesystem::is_regular_file(file)) {
            throw SettingsError("settings defaults file not found: " + file.string());
        }
        settings.Merge(FromFile(file));
    }

    if (options.userFile) {
        settings.Merge(FromFile(*options.userFile));
    } else if (options.searchDefaultUserFile) {
        if (const auto userFile = DefaultUserFile();
            userFile && std::filesystem::is_regular_file(*userFile)) {
            settings.Merge(FromFile(*userFile));
        }
    }

    if (options.readEnvironment) {
        settings.ApplyEnvironment(options.environment);
    }
    return settings;
}

Settings Settings::FromFile(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) {
        throw SettingsError("settings file not found: " + file.string());
    }
    Settings settings;
    settings._tree->table = ParseFile(file);
    settings._sources.push_back(file.string());
    return settings;
}

Settings Settings::FromString(std::string_view toml, std::string_view sourceName) {
    Settings settings;
    settings._tree->table = ParseToml(toml, sourceName);
    settings._sources.emplace_back(sourceName);
    return settings;
}

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "KESTROCAT_";
    for (const char c : key) {
        name += c == '.' || c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

void Settings::Merge(const Settings& other) {
    MergeTables(_tree->table, other._tree->table);
    _sources.insert(_sources.end(), other._sources.begin(), other._sources.end());
}

void Settings::MergeToml(std::string_view toml, std::string_view sourceName) {
    MergeTables(_tree->table, ParseToml(toml, sourceName));
    _sources.emplace_back(sourceName);
}

void Settings::ApplyEnvironment(const EnvironmentLookup& lookup) {
    const EnvironmentLookup& read = lookup ? lookup : EnvironmentLookup(ProcessEnvironment);
    bool any = false;
    for (const std::string& key : Keys()) {
        const std::string name = EnvironmentName(key);
        const std::optional<std::string> text = read(name);
        if (!text) {
            continue;
        }
        toml::node* node = _tree->table.at_path(key).node();
        auto fail = [&](std::string_view expected) {
            return SettingsError("environment variable " + name + " (setting \"" + key + "\") is not " +
                                 std::string(expected));
        };
        if (node->is_string()) {
            *node->as_string() = *text;
        } else if (node->is_integer()) {
            int64_t value = 0;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
            if (error != std::errc() || end != text->data() + text->size() || text->empty()) {
                throw fail("an integer");
            }
            *node->as_integer() = value;
        } else if (node->is_floating_point()) {
            char* end = nullptr;
            const double value = std::strtod(text->c_str(), &end);
            if (text->empty() || end != text->c_str() + text->size()) {
                throw fail("a number");
            }
            *node->as_floating_point() = value;
        } else if (node->is_boolean()) {
            const auto value = ParseBool(*text);
            if (!value) {
                throw fail("a boolean (true/false/1/0/yes/no/on/off)");
            }
            *node->as_boolean() = *value;
        } else {
            throw fail("overridable: only strings, numbers and booleans are");
        }
        any = true;
    }
    if (any) {
        _sources.emplace_back("environment");
    }
}

bool Settings::Has(std::string_view key) const {
    return _tree->table.at_path(key).node() != nullptr;
}

std::string Settings::GetString(std::string_view key) const {
    const toml::node& node = NodeAt(_tree->table, key);
    if (const auto* value = node.as_string()) {
        return value->get();
    }
    throw WrongType(key, node, "a string");
}

int64_t Settings::GetInt(std::string_view key) const {
    const toml::node& node = NodeAt(_tree->table, key);
    if (const auto* value = node.as_integer()) {
        return value->get();
    }
    throw WrongType(key, node, "an integer");
}

bool Settings::GetBool(std::string_view key) const {
    const toml::node& node = NodeAt(_tree->table, key);
    if (const auto* value = node.as_boolean()) {
        return value->get();
    }
    throw WrongType(key, node, "a boolean");
}

double Settings::GetDouble(std::string_view key) const {
    const toml::node& node = NodeAt(_tree->table, key);
    if (const auto* value = node.as_floating_point()) {
        return value->get();
    }
    if (const auto* value = node.as_integer()) {
        return static_cast<double>(value->get());
    }
    throw WrongType(key, node, "a number");
}

std::optional<std::string> Settings::TryGetString(std::string_view key) const {
    return Has(key) ? std::optional<std::string>(GetString(key)) : std::nullopt;
}

std::optional<int64_t> Settings::TryGetInt(std::string_view key) const {
    return Has(key) ? std::optional<int64_t>(GetInt(key)) : std::nullopt;
}

std::string Settings::RequireLength(std::string_view key, size_t length) const {
    std::string value = GetString(key);
    if (value.size() != length) {
        throw SettingsError("setting \"" + std::string(key) + "\" must be " + std::to_string(length) +
                            " bytes long, it is " + std::to_string(value.size()) + " (set it in " +
                            "the settings file or " + EnvironmentName(key) + ")");
    }
    return value;
}

std::string Settings::RequireNonEmpty(std::string_view key) const {
    std::string value = GetString(key);
    if (value.empty()) {
        throw SettingsError("setting \"" + std::string(key) +
                            "\" must not be empty (set it in the settings file or " + EnvironmentName(key) +
                            ")");
    }
    return value;
}

namespace {

template <class T>
std::vector<T> ListOf(const toml::node& node, std::string_view key, std::string_view expected) {
    const toml::array* array = node.as_array();
    if (array == nullptr) {
        throw WrongType(key, node, std::string("an array of ") + std::string(expected));
    }
    std::vector<T> values;
    values.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i) {
        const toml::node& element = *array->get(i);
        if constexpr (std::is_same_v<T, double>) {
            if (element.is_integer()) {
                values.push_back(static_cast<double>(element.as_integer()->get()));
                continue;
            }
        }
        const auto value = element.value_exact<T>();
        if (!value) {
            throw WrongType(std::string(key) + "[" + std::to_string(i) + "]", element, expected);
        }
        values.push_back(*value);
    }
    return values;
}

} // namespace

std::vector<int64_t> Settings::GetIntList(std::string_view key) const {
    return ListOf<int64_t>(NodeAt(_tree->table, key), key, "integers");
}

std::vector<double> Settings::GetDoubleList(std::string_view key) const {
    return ListOf<double>(NodeAt(_tree->table, key), key, "numbers");
}

std::vector<std::string> Settings::GetStringList(std::string_view key) const {
    return ListOf<std::string>(NodeAt(_tree->table, key), key, "strings");
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    CollectKeys(_tree->table, "", keys);
    return keys;
}

} // namespace KorvFramework::Utility
