#pragma once

#include <cstdint>
#include <vector>

namespace KorvFramework::Utility {
class Settings;
}

namespace KestroCat::Model {
class Equipment;
}

namespace KestroCat::Config {

// The game server's sale price of a piece, so the compare screen's sell button can say it: the gold of
// the piece's rarity (Normal first) plus `coinPerLevel` for each level (at least one). Read from
// "sale.coin" (a list, one per rarity) and "sale.coin_per_level"; local play passes the embedded
// server's own [rules.sale] values. Without a usable list there is no price to show. Main thread.
struct SaleRules {
    std::vector<int64_t> coin;
    int64_t coinPerLevel = 0;

    // A list with a negative entry, or a negative per-level gold, is not used (logged).
    static SaleRules FromSettings(const KorvFramework::Utility::Settings& settings);
    static void Install(SaleRules rules);
    static const SaleRules& Current();

    bool Known() const { return !coin.empty(); }
    // The piece's price; 0 when the rules are not known.
    int64_t Price(const Model::Equipment& piece) const;
};

} // namespace KestroCat::Config
