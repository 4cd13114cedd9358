/*
 * Removes duplicates from a range under an equality function given by the caller, into a vector or
 * a hash set, without needing a matching hash but at a cost that can grow with the square of the
 * input size.
 */
#pragma once

#include <cstddef>
#include <ranges>
#include <unordered_set>
#include <vector>

namespace KorvFramework::Extensions {

class IEnumerableExtension {
public:
    IEnumerableExtension() = delete;

    // Every element hashes alike, so the equality function alone decides membership.
    template <class T>
    struct SameHash {
        size_t operator()(const T&) const { return 0; }
    };

    // The first of each group of equal elements, in their order.
    template <std::ranges::input_range R, class Equal>
    static auto Distinct(const R& source, Equal comparer) {
        std::vector<std::ranges::range_value_t<R>> result;
        for (const auto& element : source) {
            bool seen = false;
            // Only kept elements are compared: if "differs by at most 1" counts as equal, 1, 2, 3
            // gives 1, 3, because 2 is dropped and 3 meets only 1.
            for (const auto& kept : result) {
                if (comparer(kept, element)) {
                    seen = true;
                    break;
                }
            }
            if (!seen) {
                result.push_back(element);
            }
        }
        return result;
    }

    template <std::ranges::input_range R, class Equal>
    static auto ToHashSet(const R& source, Equal comparer) {
        using T = std::ranges::range_value_t<R>;
        // The comparer is passed as an object, so it may carry state. On equal elements insert
        // keeps the earlier one.
        std::unordered_set<T, SameHash<T>, Equal> set(8, SameHash<T>{}, comparer);
        for (const auto& element : source) {
            set.insert(element);
        }
        return set;
    }
};

} // namespace KorvFramework::Extensions
