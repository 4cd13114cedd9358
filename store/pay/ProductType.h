#pragma once

#include <cstdint>

namespace KestroCat::Model {

// The kinds of real-money products of the catalogue.
enum class ProductType : int32_t {
    Unknown = 0,
    Diamond = 1,
    GrowthPackage = 2,
};

} // namespace KestroCat::Model
