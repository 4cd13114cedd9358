#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KorvFramework::Utility {
class Settings;
}

namespace KestroCatServer {

constexpr int RarityCount = 9;
constexpr int SlotCount = 12;

// One box level: its price, steps, countdown and rarity odds (Normal..Origin).
struct BoxLevelRow {
    int level = 1;
    int step = 1;
    int coin = 0;
    int64_t upgradePeriods = 0; // milliseconds
    std::array<double, RarityCount> levelRarityList{};
};

struct MainlineTaskRow {
    int taskId = 0;
    std::string desc; // localization term
    int conditionType = 0;
    int conditionValue = 0;
    std::vector<int> rewardType;
    std::map<std::string, int> rewardMapCount;
};

struct BenefitRule {
    int id = 0;
    int dailyNum = 0;
    int64_t minIntervalMs = 0; // between two uses
};

// One reward of an adventure level or chapter: boxes (1) or diamonds (3).
struct AdventureReward {
    int id = 0;
    int amount = 0;
};

struct AdventureLevelRow {
    int chapter = 1;
    int level = 1;        // within the chapter
    int64_t strength = 0; // worn strength needed to pass
    std::vector<AdventureReward> rewards;
};

// One row of a growth pack: the milestone level and the two rewards.
struct GiftPackRow {
    int milestone = 0;
    int reward = 0;
    int vipReward = 0;
};

struct GiftPackRule {
    std::string name;       // "player_lv_grow" or "box_lv_grow"
    std::string rewardKind; // "diamond" or "box"
    std::vector<GiftPackRow> rows;
};

// Gold for diamonds, bought in the game.
struct CoinProduct {
    std::string id;
    int diamond = 0;
    int coin = 0;
};

// A real-money product: diamonds, or the unlock of a growth pack's advanced rewards.
struct StoreProduct {
    std::string id;
    int diamond = 0;
    std::string giftPack; // empty for diamond products
};

// Every number the game's rules use. Read from the [rules.*] settings; the box level
// table is generated from its first and last rows so that it stays monotonic.
struct GameRules {
    // New player.
    int startLevel = 1;
    int startCoin = 500;
    int startDiamond = 100;
    int startBoxCount = 30;

    // Box stock refills one box every `boxRegenSeconds` up to `boxRegenCap`.
    int boxRegenSeconds = 180;
    int boxRegenCap = 30;

    std::vector<BoxLevelRow> boxLevels;

    // Equipment generation.
    int levelSpread = 2;                          // piece level = player level +- spread, at least 1
    std::array<int, 4> baseStats{};               // speed, health, attack, defence at rarity 1, level 1
    double statGrowthPerLevel = 0.05;             // +5% per level
    double statGrowthPerRarity = 0.35;            // +35% per rarity step
    std::array<int, RarityCount> combatAttrMax{}; // most combat attributes per rarity
    int combatValueMin = 50;                      // hundredths of a percent point
    int combatValuePerRarity = 60;

    // Sale economy.
    std::array<int, RarityCount> saleCoin{};
    int saleCoinPerLevel = 2;
    std::array<int, RarityCount> saleExp{};
    int saleExpPerLevel = 1;

    std::vector<MainlineTaskRow> tasks;
    int taskVersion = 1;
    std::vector<BenefitRule> benefits;
    int dailyRewardDiamond = 25;
    int dailyRewardMinLevel = 20;
    int64_t advertSpeedupMs = 1800000;
    int advertSkipDiamond = 5;
    // The game day starts at the server's midnight: UTC plus this offset.
    int dayOffsetMinutes = 0;

    // Box countdown speed-up with diamonds ("boxLvAcc").
    int speedupDiamondPerTime = 5;
    int64_t speedupMsPerTime = 1800000;

    // Adventure: levels in chapter order, chapter rewards by chapter (1-based).
    std::vector<AdventureLevelRow> adventureLevels;
    std::vector<std::vector<AdventureReward>> chapterRewards;
    std::array<double, 4> strengthWeights{}; // per point of speed, health, attack, defence
    int sweepsPerDay = 5;
    std::vector<int> sweepPrices;

    std::vector<GiftPackRule> giftPacks;

    std::vector<CoinProduct> coinProducts;
    std::vector<StoreProduct> storeProducts;
    std::map<std::string, std::string> placements; // payment placement -> store product id
    int64_t orderWindowSeconds = 300;

    const BoxLevelRow& BoxLevel(int level) const;
    int TopBoxLevel() const { return static_cast<int>(boxLevels.size()); }
    const BenefitRule* Benefit(int id) const;
    const GiftPackRule* GiftPack(const std::string& name) const;
    const CoinProduct* FindCoinProduct(const std::string& id) const;
    const StoreProduct* FindStoreProduct(const std::string& id) const;
    // The number of the game day `nowMs` falls in.
    int64_t Day(int64_t nowMs) const;
    // Diamond price of the sweep after `used` sweeps today.
    int SweepPrice(int used) const;

    static GameRules FromSettings(const KorvFramework::Utility::Settings& settings);
};

} // namespace KestroCatServer
