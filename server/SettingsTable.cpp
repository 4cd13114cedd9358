#include "server/SettingsTable.h"

#include "server/SettingsError.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace KestroCatServer {

namespace {

void MergeInto(toml::table& target, const toml::table& source) {
    for (const auto& [key, node] : source) {
        auto* existing = target.get(key);
        if (existing && existing->is_table() && node.is_table()) {
            MergeInto(*existing->as_table(), *node.as_table());
        } else {
            target.insert_or_assign(key, node);
        }
    }
}

void ApplyEnvTo(toml::table& table, const std::string& prefix, const SettingsTable::EnvLookup& lookup) {
    for (auto&& [key, node] : table) {
        std::string path = prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        if (auto* sub = node.as_table()) {
            ApplyEnvTo(*sub, path, lookup);
            continue;
        }
        auto value = lookup(SettingsTable::EnvName(path));
        if (!value) {
            continue;
        }
        const std::string& text = *value;
        try {
            if (node.is_string()) {
                node.as_string()->get() = text;
            } else if (node.is_integer()) {
                size_t used = 0;
                int64_t parsed = std::stoll(text, &used);
                if (used != text.size()) {
                    throw std::invalid_argument("trailing characters");
                }
                node.as_integer()->get() = parsed;
            } else if (node.is_floating_point()) {
                size_t used = 0;
                double parsed = std::stod(text, &used);
                if (used != text.size()) {
                    throw std::invalid_argument("trailing characters");
                }
                node.as_floating_point()->get() = parsed;
            } else if (node.is_boolean()) {
                if (text != "true" && text != "false") {
                    throw std::invalid_argument("not true or false");
                }
                node.as_boolean()->get() = text == "true";
            }
        } catch (const std::exception&) {
            throw SettingsError(path, "environment variable " + SettingsTable::EnvName(path) +
                                          " does not hold a value of the setting's type");
        }
    }
}

} // namespace

void SettingsTable::MergeFile(const std::filesystem::path& file, bool required) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (required) {
            throw SettingsError(file.string(), "settings file not found");
        }
        return;
    }
    try {
        MergeInto(_table, toml::parse_file(file.string()));
    } catch (const toml::parse_error& e) {
        std::ostringstream msg;
        msg << "not valid TOML at line " << e.source().begin.line << ": " << e.description();
        throw SettingsError(file.string(), msg.str());
    }
}

void SettingsTable::MergeText(std::string_view tomlText, const std::string& sourceName) {
    try {
        MergeInto(_table, toml::parse(tomlText, sourceName));
    } catch (const toml::parse_error& e) {
        std::ostringstream msg;
        msg << "not valid TOML at line " << e.source().begin.line << ": " << e.description();
        throw SettingsError(sourceName, msg.str());
    }
}

void SettingsTable::ApplyEnvironment(const EnvLookup& lookup) {
    ApplyEnvTo(_table, "", lookup);
}

SettingsTable::EnvLookup SettingsTable::ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

std::string SettingsTable::EnvName(const std::string& dottedKey) {
    std::string name = "KESTROCAT_";
    for (char c : dottedKey) {
        name.push_back(c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return name;
}

const toml::node* SettingsTable::Find(const std::string& key) const {
    return _table.at_path(key).node();
}

bool SettingsTable::Has(const std::string& key) const {
    return Find(key) != nullptr;
}

std::string SettingsTable::String(const std::string& key) const {
    const auto* node = Find(key);
    if (!node) {
        throw SettingsError(key, "missing");
    }
    if (!node->is_string()) {
        throw SettingsError(key, "must be a text");
    }
    return node->as_string()->get();
}

std::string SettingsTable::StringOr(const std::string& key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

int64_t SettingsTable::Integer(const std::string& key, int64_t min, int64_t max) const {
    const auto* node = Find(key);
    if (!node) {
        throw SettingsError(key, "missing");
    }
    if (!node->is_integer()) {
        throw SettingsError(key, "must be a whole number");
    }
    int64_t value = node->as_integer()->get();
    if (value < min || value > max) {
        throw SettingsError(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    }
    return value;
}

double SettingsTable::Number(const std::string& key, double min, double max) const {
    const auto* node = Find(key);
    if (!node) {
        throw SettingsError(key, "missing");
    }
    double value = 0;
    if (node->is_integer()) {
        value = static_cast<double>(node->as_integer()->get());
    } else if (node->is_floating_point()) {
        value = node->as_floating_point()->get();
    } else {
        throw SettingsError(key, "must be a number");
    }
    if (!(value >= min && value <= max)) {
        std::ostringstream msg;
        msg << "must be between " << min << " and " << max;
        throw SettingsError(key, msg.str());
    }
    return value;
}

std::vector<double> SettingsTable::Numbers(const std::string& key) const {
    const auto* array = Array(key);
    std::vector<double> values;
    for (const auto& item : *array) {
        if (item.is_integer()) {
            values.push_back(static_cast<double>(item.as_integer()->get()));
        } else if (item.is_floating_point()) {
            values.push_back(item.as_floating_point()->get());
        } else {
            throw SettingsError(key, "must be a list of numbers");
        }
    }
    return values;
}

std::vector<int64_t> SettingsTable::Integers(const std::string& key) const {
    const auto* array = Array(key);
    std::vector<int64_t> values;
    for (const auto& item : *array) {
        if (!item.is_integer()) {
            throw SettingsError(key, "must be a list of whole numbers");
        }
        values.push_back(item.as_integer()->get());
    }
    return values;
}

const toml::array* SettingsTable::Array(const std::string& key) const {
    const auto* node = Find(key);
    if (!node) {
        throw SettingsError(key, "missing");
    }
    if (!node->is_array()) {
        throw SettingsError(key, "must be a list");
    }
    return node->as_array();
}

} // namespace KestroCatServer
