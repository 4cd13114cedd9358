/*
 * Turns a rarity number into its localization term, localized name and colour pair. Each lookup
 * goes through one bounds-checked fetch from a constant table, so the term and the colours of a
 * rarity come from the same row. The returned views point at string literals and stay valid for
 * the whole run.
 */
#include "game/model/EquipmentRarityExtension.h"

#include "game/model/TermLocalizer.h"

#include <array>

namespace KestroCat::Model {

namespace {

struct RarityRow {
    std::string_view term;
    RarityColor color;
};

// Indexed by rarity number; row 0 is the fallback.
constexpr std::array<RarityRow, 10> Rows{{
    {"Unknown", {"#FFFFFF", "#FFFFFF"}},
    {"Rarity/Normal", {"#F0F0EE", "#87877B"}},
    {"Rarity/Excellent", {"#CCFB69", "#409312"}},
    {"Rarity/Fine", {"#51B9F9", "#0A6297"}},
    {"Rarity/Rare", {"#BF86DC", "#6F2794"}},
    {"Rarity/Epic", {"#FFFF53", "#959506"}},
    {"Rarity/Legendary", {"#F49223", "#915108"}},
    {"Rarity/Divine", {"#F65656", "#98120B"}},
    {"Rarity/Godly", {"#62EFFF", "#098DA0"}},
    {"Rarity/Origin", {"#EF79BB", "#BB2178"}},
}};

// The range test runs on the signed value before the cast to size_t, so -1 and 10 both give row 0
// instead of indexing outside the table.
const RarityRow& RowOf(EquipmentRarity rarity) {
    const auto value = static_cast<int32_t>(rarity);
    return (value >= 1 && value <= 9) ? Rows[static_cast<size_t>(value)] : Rows[0];
}

} // namespace

std::string_view EquipmentRarityExtension::GetNameTerm(EquipmentRarity rarity) {
    return RowOf(rarity).term;
}

std::string EquipmentRarityExtension::GetName(EquipmentRarity rarity) {
    return TermLocalizer::Localize(GetNameTerm(rarity));
}

RarityColor EquipmentRarityExtension::GetRarityColor(EquipmentRarity rarity) {
    return RowOf(rarity).color;
}

} // namespace KestroCat::Model
