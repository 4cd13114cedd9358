#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// Per-device string and integer settings in a JSON file. Every change is written through at once
// with an atomic replace, so a kill at any moment leaves the old or the new file. A missing or
// corrupt file reads as empty (a corrupt one is kept aside as "<file>.corrupt" and logged).
// Thread-safe.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    // The store in DataDirectory::Get(); follows a changed data directory.
    static KeyValueStore& Instance();

    explicit KeyValueStore(std::filesystem::path file);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int64_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file again; false when the write failed (the error is logged).
    bool Save();
    // Drops memory and reads the file again.
    void Reload();

    const std::filesystem::path& FilePath() const { return _file; }

private:
    using Value = std::variant<std::string, std::int64_t>;

    void Load();
    bool WriteLocked();

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Engine
