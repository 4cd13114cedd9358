/*
 * Gives checked element access, comparison, reordering and copying for vectors. The access helpers
 * return pointers or references into the caller's list, so a result lasts only until the list
 * reallocates or that element moves or goes. Swap and MoveFirst change the list in place, while
 * Shuffle, SClone and Clone leave it alone and build a new one. Shuffle draws from the calling
 * thread's generator in RandomUtility, so seeding that generator makes its order repeatable.
 */
#pragma once

#include "framework/util/RandomUtility.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace KorvFramework::Extensions {

// Helpers over std::vector. "No list" is a null pointer; "no element" is a null pointer
// to the element.
class ListExtension {
public:
    ListExtension() = delete;

    template <class C>
    static bool IsNullOrEmpty(const C* list) {
        return list == nullptr || list->empty();
    }
    template <class C>
    static bool IsNullOrEmpty(const C& list) {
        return list.empty();
    }
    template <class C>
    static bool IsNotEmpty(const C* list) {
        return !IsNullOrEmpty(list);
    }
    template <class C>
    static bool IsNotEmpty(const C& list) {
        return !list.empty();
    }
    template <class T>
    static bool IsEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    template <class T>
    static const T* GetOrNull(const std::vector<T>* list, int64_t index) {
        // The index is signed so that a computed position such as -1 yields null. The cast after
        // the sign test allows an unsigned comparison with size().
        if (list == nullptr || index < 0 || static_cast<uint64_t>(index) >= list->size()) {
            return nullptr;
        }
        return &(*list)[static_cast<size_t>(index)];
    }
    template <class T>
    static const T* GetOrNull(const std::vector<T>& list, int64_t index) {
        return GetOrNull(&list, index);
    }

    // std::out_of_range when the list is empty.
    template <class T>
    static const T& GetOrFirst(const std::vector<T>& list, int64_t index) {
        // Any index outside the list falls back to the front: for {5, 6}, index 1 gives 6, while
        // -1 and 2 give 5.
        if (const T* element = GetOrNull(&list, index)) {
            return *element;
        }
        if (list.empty()) {
            throw std::out_of_range("GetOrFirst: the list is empty");
        }
        return list.front();
    }

    template <class T>
    static const T* FirstOrNull(const std::vector<T>* list) {
        // Emptiness is tested first because front() on an empty vector is undefined.
        return IsNullOrEmpty(list) ? nullptr : &list->front();
    }
    template <class T>
    static const T* FirstOrNull(const std::vector<T>& list) {
        return FirstOrNull(&list);
    }
    template <class T>
    static const T* LastOrNull(const std::vector<T>* list) {
        return IsNullOrEmpty(list) ? nullptr : &list->back();
    }
    template <class T>
    static const T* LastOrNull(const std::vector<T>& list) {
        return LastOrNull(&list);
    }

    template <class T>
    static bool CompareEquals(const std::vector<T>& list, const std::vector<T>& other) {
        // Sizes are compared first because this form of std::equal takes no end for `other` and
        // would read past a shorter one.
        return list.size() == other.size() && std::equal(list.begin(), list.end(), other.begin());
    }

    // Exchanges the two elements when both indices are inside the list.
    template <class T>
    static std::vector<T>& Swap(std::vector<T>& list, size_t index1, size_t index2) {
        // An index out of range leaves the list unchanged and raises no error.
        if (index1 < list.size() && index2 < list.size()) {
            std::swap(list[index1], list[index2]);
        }
        return list;
    }

    // Puts `item` first, then removes the first later element with the same key.
    template <class T, class Converter>
    static void MoveFirst(std::vector<T>& list, T item, Converter converter) {
        // The key must be taken before the next line moves the item away.
        const auto key = converter(item);
        list.insert(list.begin(), std::move(item));
        // Starts at the second element, since the inserted item would match itself. With the
        // element as its own key, moving 3 to the front of {1, 3, 2} gives {3, 1, 3, 2}, then {3,
        // 1, 2}. Without a match the list ends up one longer.
        for (auto it = list.begin() + 1; it != list.end(); ++it) {
            if (converter(*it) == key) {
                list.erase(it);
                return;
            }
        }
    }

    // A new list ordered by a random integer key per element.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list) {
        // Sorting pairs of key and position means no element is moved or compared, so T only has
        // to be copyable.
        std::vector<std::pair<uint32_t, size_t>> keys;
        keys.reserve(list.size());
        auto& generator = Utility::RandomUtility::Generator();
        for (size_t i = 0; i < list.size(); ++i) {
            keys.emplace_back(static_cast<uint32_t>(generator()), i);
        }
        // Two elements can draw the same key, and the stable sort then keeps their list order: {a,
        // b, c} with keys 7, 2, 7 becomes b, a, c.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> result;
        result.reserve(list.size());
        for (const auto& [key, index] : keys) {
            result.push_back(list[index]);
        }
        return result;
    }

    // Element-wise clones: an element with a Clone() member is cloned through it, any
    // other is copied.
    template <class T>
    static auto SClone(const std::vector<T>& list) {
        // Elements reached through `->` are tried first, and pointers among them must not be null,
        // as each is dereferenced. The result holds whatever type Clone() returns, which may
        // differ from T.
        if constexpr (requires(const T& t) { t->Clone(); }) {
            std::vector<decltype(std::declval<const T&>()->Clone())> result;
            result.reserve(list.size());
            for (const auto& element : list) {
                result.push_back(element->Clone());
            }
            return result;
        } else if constexpr (requires(const T& t) { t.Clone(); }) {
            std::vector<decltype(std::declval<const T&>().Clone())> result;
            result.reserve(list.size());
            for (const auto& element : list) {
                result.push_back(element.Clone());
            }
            return result;
        } else {
            return std::vector<T>(list);
        }
    }

    // A deep copy through JSON (elements need to_json / from_json).
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        // State that to_json does not write is not carried into the copy.
        return nlohmann::json(list).template get<std::vector<T>>();
    }
};

} // namespace KorvFramework::Extensions
