/*
 * Keeps event parameters in a flat list searched from the front, so keys stay unique and insertion
 * order survives; construction from a list goes through the same Set as later changes.
 */
#include "store/analytics/EventParameters.h"

#include <algorithm>

namespace KestroCat::Analytics {

EventParameters::EventParameters(std::initializer_list<Entry> entries) {
    // A repeated key keeps its first position and its last value: a=1, b=2, a=3 becomes a=3, b=2.
    for (const Entry& entry : entries) {
        Set(entry.first, entry.second);
    }
}

void EventParameters::Set(std::string_view key, Value value) {
    const auto found = std::find_if(_entries.begin(), _entries.end(),
                                    [&](const Entry& entry) { return entry.first == key; });
    if (found != _entries.end()) {
        found->second = std::move(value);
    } else {
        _entries.emplace_back(std::string(key), std::move(value));
    }
}

const EventParameters::Value* EventParameters::Find(std::string_view key) const {
    const auto found = std::find_if(_entries.begin(), _entries.end(),
                                    [&](const Entry& entry) { return entry.first == key; });
    // Points into the list: a later Set that appends may reallocate it and leave this pointer
    // dangling. Null when the key is absent.
    return found != _entries.end() ? &found->second : nullptr;
}

std::string EventParameters::Text(const Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    return std::get<std::string>(value);
}

std::vector<std::pair<std::string, std::string>> EventParameters::TextEntries() const {
    std::vector<std::pair<std::string, std::string>> texts;
    texts.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        texts.emplace_back(entry.first, Text(entry.second));
    }
    return texts;
}

} // namespace KestroCat::Analytics
