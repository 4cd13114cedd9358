#pragma once

#include "game/features/boxlevel/BoxUpgradeState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KestroCat::Model {

// What the box level screen shows. The box level manager owns one instance and refills it in
// place; the screen keeps a pointer to it.
struct BoxLevelUIData {
    int32_t CurLevel = 0;
    // Exactly nine odds (0..1), Normal to Origin, missing ones 0.
    std::vector<float> CurLevelRarityList;
    // Not refreshed at the top level.
    int32_t NextLevel = 0;
    std::vector<float> NextLevelRarityList;
    std::string UpgradeStateDesc;
    BoxUpgradeState UpgradeState = BoxUpgradeState::None;
    int32_t ReqProgress = 1;
    int32_t CurProgress = 0;
    // Seconds.
    int64_t UpgradeTime = 0;
    int32_t UpgradeCostGold = 0;
    // Seconds left of the running countdown.
    int32_t Countdown = 0;
    int32_t ADSpeedupDailyNum = 0;
    int32_t ADSpeedupUsedTimes = 0;
    // Unix milliseconds of the last advert speed-up.
    int64_t ADSpeedupLastTime = 0;

    // "CurLevel:{0} UpgradeState:{1} Countdown:{2} ADSpeedupLastTime:{3}" directly followed by
    // "ADSpeedupUsedTimes:{0} UpgradeTime:{1}".
    std::string ToString() const;
};

} // namespace KestroCat::Model
