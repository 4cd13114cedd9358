#pragma once

#include <string_view>

namespace KestroCat::Model {

// Colours of a rarity as "#RRGGBB" texts; the client turns them into engine colours.
struct RarityColor {
    std::string_view Color = "#FFFFFF";
    std::string_view OutLine = "#FFFFFF";
};

} // namespace KestroCat::Model
