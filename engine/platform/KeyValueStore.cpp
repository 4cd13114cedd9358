/*
 * Keeps the settings in a map in memory and mirrors them to one JSON file. Reads are answered from
 * the map; a change updates the map and then rewrites the whole file through WriteLocked. Load
 * fills the map when the store is constructed and again on Reload. One mutex per store guards the
 * map and the file work, and Load and WriteLocked expect their caller to hold it.
 */
#include "engine/platform/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Engine {

KeyValueStore& KeyValueStore::Instance() {
    static std::mutex mutex;
    // One store per data directory, kept for the process: references handed out never dangle.
    static auto* stores = new std::map<std::filesystem::path, std::unique_ptr<KeyValueStore>>();
    // The path is the map's key, so a changed data directory gives another store, while going back
    // to the earlier one finds the earlier store with its values still in memory.
    const std::filesystem::path file = DataDirectory::Get() / kFileName;
    std::lock_guard lock(mutex);
    auto& store = (*stores)[file];
    if (!store) {
        store = std::make_unique<KeyValueStore>(file);
    }
    return *store;
}

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {
    std::lock_guard lock(_mutex);
    Load();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it != _values.end()) {
        // A key that holds an integer gives the default here, although HasKey is true for it;
        // GetInt treats strings the same way.
        if (const auto* text = std::get_if<std::string>(&it->second)) {
            return *text;
        }
    }
    return std::string(defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    // An unchanged value costs no disk write. The variant comparison includes the type, so the
    // string "5" replaces the integer 5.
    if (it != _values.end() && it->second == Value(std::string(value))) {
        return;
    }
    _values.insert_or_assign(std::string(key), Value(std::string(value)));
    // The map keeps the new value even if this write fails; Save can then try again.
    WriteLocked();
}

std::int64_t KeyValueStore::GetInt(std::string_view key, std::int64_t defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (const auto* number = std::get_if<std::int64_t>(&it->second)) {
            return *number;
        }
    }
    return defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it != _values.end() && it->second == Value(value)) {
        return;
    }
    _values.insert_or_assign(std::string(key), Value(value));
    WriteLocked();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    // A missing key leaves the file alone.
    if (it == _values.end()) {
        return;
    }
    _values.erase(it);
    WriteLocked();
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    WriteLocked();
}

bool KeyValueStore::Save() {
    std::lock_guard lock(_mutex);
    return WriteLocked();
}

void KeyValueStore::Reload() {
    std::lock_guard lock(_mutex);
    Load();
}

// Needs _mutex held. The map is emptied first, so each early return leaves an empty store.
void KeyValueStore::Load() {
    _values.clear();
    const std::optional<std::string> content = AtomicFile::Read(_file);
    if (!content) {
        std::error_code error;
        // A file that does not exist yet is normal on a first start and is not logged; one that
        // exists but cannot be read is.
        if (std::filesystem::exists(_file, error)) {
            Log::Error("KeyValueStore: cannot read {}; starting empty", _file.string());
        }
        return;
    }
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // checked next.
    nlohmann::json document = nlohmann::json::parse(*content, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        // Keep the unreadable file for inspection instead of overwriting it with the next write.
        const std::filesystem::path aside = _file.string() + ".corrupt";
        std::error_code error;
        std::filesystem::rename(_file, aside, error);
        Log::Error("KeyValueStore: {} is corrupt; starting empty (kept as {})", _file.string(),
                   aside.string());
        return;
    }
    // Only the two types of Value are taken over. A skipped key, such as a boolean or a nested
    // object, is also missing from the file after the next write.
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            _values.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            _values.emplace(key, value.get<std::int64_t>());
        } else {
            Log::Warning("KeyValueStore: ignoring key '{}' of unsupported type in {}", key, _file.string());
        }
    }
}

// Needs _mutex held, so that the map cannot change while it is copied into the document.
bool KeyValueStore::WriteLocked() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        // The key is captured under a new name because C++17 does not let a lambda capture a
        // structured binding directly.
        std::visit([&, &k = key](const auto& v) { document[k] = v; }, value);
    }
    std::string error;
    std::error_code dirError;
    // AtomicFile::Write does not create folders. An error here is not checked, since the write
    // below then fails and is logged.
    std::filesystem::create_directories(_file.parent_path(), dirError);
    // With the replace handler, invalid UTF-8 in a value becomes the replacement character; the
    // default handler would throw.
    if (!AtomicFile::Write(_file, document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace),
                           &error)) {
        Log::Error("KeyValueStore: cannot write {}: {}", _file.string(), error);
        return false;
    }
    return true;
}

} // namespace Engine
