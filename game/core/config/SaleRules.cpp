/*
 * Reads the sale prices, keeps one process-wide set of them and works out a piece's price.
 * FromSettings returns either a complete set or an empty one, never a half-read mix. Until Install
 * is called, Current holds an empty list and Price gives 0.
 */
#include "game/core/config/SaleRules.h"

#include "engine/core/Log.h"
#include "framework/util/Settings.h"
#include "game/model/Equipment.h"

#include <algorithm>
#include <exception>

namespace KestroCat::Config {

namespace {

SaleRules& InstalledSaleRules() {
    static SaleRules rules;
    return rules;
}

} // namespace

SaleRules SaleRules::FromSettings(const KorvFramework::Utility::Settings& settings) {
    SaleRules rules;
    if (!settings.Has("sale.coin")) {
        return rules;
    }
    try {
        rules.coin = settings.GetIntList("sale.coin");
        // A missing per-level key is no error: the price then depends on rarity alone.
        rules.coinPerLevel = settings.TryGetInt("sale.coin_per_level").value_or(0);
    } catch (const std::exception& e) {
        Engine::Log::Warning("[SaleRules] the sale prices are not shown: {}", e.what());
        return {};
    }
    if (rules.coinPerLevel < 0 ||
        std::any_of(rules.coin.begin(), rules.coin.end(), [](int64_t c) { return c < 0; })) {
        Engine::Log::Warning("[SaleRules] the sale prices are not shown: a negative price in sale.coin or "
                             "sale.coin_per_level");
        return {};
    }
    return rules;
}

void SaleRules::Install(SaleRules rules) {
    InstalledSaleRules() = std::move(rules);
}

const SaleRules& SaleRules::Current() {
    return InstalledSaleRules();
}

int64_t SaleRules::Price(const Model::Equipment& piece) const {
    // Also protects the clamp below, whose upper bound would be 0, under its lower bound of 1.
    if (coin.empty()) {
        return 0;
    }
    // The rarities past the list's ends take its ends, as the server's table does.
    const auto index = static_cast<size_t>(
        std::clamp<int64_t>(static_cast<int64_t>(piece.Rarity()), 1, static_cast<int64_t>(coin.size())) - 1);
    // With coin {10, 20, 30} and 2 per level, rarity 5 clamps to 3 and picks 30; level 0 counts as
    // 1, giving 32.
    return coin[index] + coinPerLevel * std::max<int64_t>(1, piece.Level());
}

} // namespace KestroCat::Config
