#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KestroCat::Model {

// Amounts per reward type ("1" boxes, "11" diamonds, ...) in the order the server wrote them:
// the first entry is the reward a task shows, so the order is part of the data. Few entries,
// so look-ups walk the list.
class RewardCountMap {
public:
    using value_type = std::pair<std::string, int32_t>;
    using const_iterator = std::vector<value_type>::const_iterator;

    RewardCountMap() = default;
    RewardCountMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, count] : entries) {
            (*this)[key] = count;
        }
    }

    // The entry of `key`, appended with 0 when there is none.
    int32_t& operator[](std::string_view key) {
        for (auto& entry : _entries) {
            if (entry.first == key) {
                return entry.second;
            }
        }
        return _entries.emplace_back(std::string(key), 0).second;
    }
    // Throws std::out_of_range for a key that has no entry.
    int32_t at(std::string_view key) const {
        const auto found = find(key);
        if (found == end()) {
            throw std::out_of_range("no reward count for " + std::string(key));
        }
        return found->second;
    }
    const_iterator find(std::string_view key) const {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->first == key) {
                return it;
            }
        }
        return _entries.end();
    }
    size_t count(std::string_view key) const { return find(key) == end() ? 0 : 1; }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }
    void clear() { _entries.clear(); }

    bool operator==(const RewardCountMap&) const = default;

private:
    std::vector<value_type> _entries;
};

} // namespace KestroCat::Model
