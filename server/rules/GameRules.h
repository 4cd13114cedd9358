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
};

// Every number the game's rules use. Read from the [rules.*] settings; the box level
// table is generated from its first and last rows so that it stays monotonic.
struct GameRules {
    // New player.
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

    const BoxLevelRow& BoxLevel(int level) const;

    static GameRules FromSettings(const KorvFramework::Utility::Settings& settings);
};

} // namespace KestroCatServer
