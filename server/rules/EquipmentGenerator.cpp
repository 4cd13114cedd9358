/*
 * Rolls random equipment from the rule tables and works out what a piece sells for. Rarity and
 * level are settled before the rest, because the stats, the number of combat attributes and the
 * range of their values depend on them. Each random step takes from the caller's generator in a
 * fixed order, so adding or moving one changes the later results for a given seed.
 */
#include "server/rules/EquipmentGenerator.h"

#include "game/model/CombatAttributesType.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace KestroCatServer {

using KestroCat::Model::CombatAttribute;
using KestroCat::Model::CombatAttributesType;
using KestroCat::Model::Equipment;
using KestroCat::Model::EquipmentRarity;
using KestroCat::Model::EquipmentType;

namespace {

constexpr int CombatAttributeKinds = 20;

// A rarity outside 1 to 9 is priced as the nearest valid one, which keeps the table index in
// bounds.
int RarityIndex(const Equipment& piece) {
    return std::clamp(static_cast<int>(piece.Rarity()), 1, RarityCount) - 1;
}

} // namespace

// Subtracts each weight from the roll until it drops below zero. With weights 0.5, 0.3 and 0.2, a
// roll of 0.6 becomes 0.1, then -0.2, which gives rarity 2.
int EquipmentGenerator::DrawRarity(int boxLevel, std::mt19937_64& rng) const {
    const auto& odds = _rules.BoxLevel(boxLevel).levelRarityList;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double roll = unit(rng);
    for (int r = 0; r < RarityCount; ++r) {
        roll -= odds[static_cast<size_t>(r)];
        if (roll < 0) {
            return r + 1;
        }
    }
    // Rounding left a sliver above the sum: take the rarest rarity that has any weight.
    for (int r = RarityCount; r >= 1; --r) {
        if (odds[static_cast<size_t>(r - 1)] > 0) {
            return r;
        }
    }
    return 1;
}

Equipment EquipmentGenerator::Draw(int boxLevel, int playerLevel, std::mt19937_64& rng) const {
    const int rarity = DrawRarity(boxLevel, rng);
    const int slot = std::uniform_int_distribution<int>(1, SlotCount)(rng);
    const int level = std::max(
        1, playerLevel + std::uniform_int_distribution<int>(-_rules.levelSpread, _rules.levelSpread)(rng));

    const double growth =
        (1.0 + _rules.statGrowthPerLevel * (level - 1)) * (1.0 + _rules.statGrowthPerRarity * (rarity - 1));
    std::uniform_real_distribution<double> jitter(0.9, 1.1);
    std::array<int32_t, 4> stats{};
    for (size_t i = 0; i < stats.size(); ++i) {
        const double value = _rules.baseStats[i] * growth * jitter(rng);
        stats[i] = static_cast<int32_t>(std::clamp(std::lround(value), 1L, 100000000L));
    }

    const int maxAttributes = _rules.combatAttrMax[static_cast<size_t>(rarity - 1)];
    // The lower bound drops to 0 along with the maximum, since the distribution must not get a
    // reversed range.
    const int attributeCount =
        std::uniform_int_distribution<int>(maxAttributes == 0 ? 0 : 1, maxAttributes)(rng);
    // Shuffling all ids and taking the first few gives distinct attributes without redrawing.
    std::array<int, CombatAttributeKinds> ids{};
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), rng);
    std::vector<CombatAttribute> attributes;
    // With a minimum of 50, 60 per rarity, rarity 2 and level 10 this is 180, so values run from
    // 0.50 to 1.80.
    const int valueMax = _rules.combatValueMin + _rules.combatValuePerRarity * rarity + level;
    for (int i = 0; i < attributeCount; ++i) {
        const int hundredths = std::uniform_int_distribution<int>(_rules.combatValueMin, valueMax)(rng);
        attributes.emplace_back(static_cast<CombatAttributesType>(ids[static_cast<size_t>(i)]),
                                static_cast<float>(hundredths / 100.0));
    }
    return Equipment(static_cast<EquipmentRarity>(rarity), level, static_cast<EquipmentType>(slot), stats[0],
                     stats[1], stats[2], stats[3], std::move(attributes));
}

int EquipmentGenerator::SaleCoin(const Equipment& piece) const {
    return _rules.saleCoin[static_cast<size_t>(RarityIndex(piece))] +
           _rules.saleCoinPerLevel * std::max(1, piece.Level());
}

int EquipmentGenerator::SaleExp(const Equipment& piece) const {
    return _rules.saleExp[static_cast<size_t>(RarityIndex(piece))] +
           _rules.saleExpPerLevel * std::max(1, piece.Level());
}

} // namespace KestroCatServer
