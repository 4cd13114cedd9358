#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace KorvFramework::Extensions {

// Helpers over std::map and std::unordered_map (any map with find/emplace/erase).
class DictionaryExtension {
public:
    DictionaryExtension() = delete;

    // The value, or a value-initialised one when the key is absent.
    template <class Map, class Key>
    static typename Map::mapped_type Get(const Map& dictionary, const Key& key) {
        const auto it = dictionary.find(key);
        return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
    }

    // Adds the pair; a present key gets the new value unless its present value is none
    // (a null pointer or an empty optional), which it keeps.
    template <class Map, class Key, class Value>
    static void AddOrUpdate(Map& map, Key&& key, Value&& value) {
        const auto it = map.find(key);
        if (it == map.end()) {
            map.emplace(std::forward<Key>(key), std::forward<Value>(value));
        } else if (!IsNone(it->second)) {
            it->second = std::forward<Value>(value);
        }
    }

    // Removes the key and returns its value, or a value-initialised one when absent.
    template <class Map, class Key>
    static typename Map::mapped_type RemoveValueForKey(Map& dictionary, const Key& key) {
        const auto it = dictionary.find(key);
        if (it == dictionary.end()) {
            return typename Map::mapped_type{};
        }
        auto value = std::move(it->second);
        dictionary.erase(it);
        return value;
    }

    template <class V>
    static bool IsNone(const V& value) {
        if constexpr (requires { value.has_value(); }) {
            return !value.has_value();
        } else if constexpr (std::is_pointer_v<V> || requires { value == nullptr; }) {
            return value == nullptr;
        } else {
            return false;
        }
    }
};

} // namespace KorvFramework::Extensions
