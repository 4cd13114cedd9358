#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace KestroCat::Analytics {

// The parameters of one analytics event, kept in the order they were first set: the services
// receive them in that order. Values are integers or text; the services are sent text.
class EventParameters {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Entry = std::pair<std::string, Value>;

    EventParameters() = default;
    EventParameters(std::initializer_list<Entry> entries);

    // Appends a new key; a key already present keeps its place and takes the new value.
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    bool Empty() const { return _entries.empty(); }
    std::size_t Size() const { return _entries.size(); }
    const std::vector<Entry>& Entries() const { return _entries; }

    // What a service receives for the value: integers as decimal text.
    static std::string Text(const Value& value);
    // Every entry with its value as text, in order.
    std::vector<std::pair<std::string, std::string>> TextEntries() const;

private:
    std::vector<Entry> _entries;
};

} // namespace KestroCat::Analytics
