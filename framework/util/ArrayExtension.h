#pragma once

#include "framework/util/ListExtension.h"

#include <array>
#include <vector>

namespace KorvFramework::Extensions {

class ArrayExtension {
public:
    ArrayExtension() = delete;

    // A new array in random order (each element ordered by a random integer key).
    template <class T, size_t N>
    static std::array<T, N> Shuffle(const std::array<T, N>& array) {
        const std::vector<T> shuffled = ListExtension::Shuffle(std::vector<T>(array.begin(), array.end()));
        std::array<T, N> result{};
        std::copy(shuffled.begin(), shuffled.end(), result.begin());
        return result;
    }
};

} // namespace KorvFramework::Extensions
