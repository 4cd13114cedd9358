#pragma once

#include "game/model/RewardInfo.h"

#include <array>
#include <cstdint>
#include <vector>

namespace KestroCat::Define {

// Game rules the client applies on its own.
class GameDefine {
public:
    GameDefine() = delete;

    // Entry k is the experience needed to go from level k+1 to level k+2.
    static constexpr std::array<int32_t, 102> LevelExpList{
        65,     75,     85,   95,   100,  110,  120,   130,   135,   140,   // 1-10
        145,    150,    155,  160,  170,  170,  175,   180,   185,   195,   // 11-20
        200,    210,    220,  230,  245,  255,  265,   275,   280,   295,   // 21-30
        310,    325,    335,  350,  365,  375,  425,   440,   450,   470,   // 31-40
        490,    510,    530,  550,  570,  590,  610,   630,   650,   705,   // 41-50
        730,    755,    780,  805,  830,  855,  880,   910,   935,   965,   // 51-60
        995,    1025,   1055, 1130, 1160, 1195, 1225,  1255,  1290,  1325,  // 61-70
        1365,   1400,   1440, 1475, 1510, 1550, 1585,  1625,  1725,  1770,  // 71-80
        1810,   1855,   1900, 1945, 1990, 2035, 2080,  2155,  2295,  2540,  // 81-90
        2935,   3530,   4380, 5545, 7090, 9085, 11600, 14730, 18545, 99280, // 91-100
        144940, 208710,                                                     // 101-102
    };

    static constexpr int32_t ShowShopLevel = 10;
    static constexpr int32_t ShowBirdLevel = 20;
    static constexpr int32_t WipeOutCount = 5;
    // Diamond price of the 1st..5th sweep of a day.
    static constexpr std::array<int32_t, 5> WipeOutGemList{20, 40, 80, 160, 320};

    // Price of the next sweep when `times` sweeps are left today; out-of-range counts clamp.
    static int32_t GetWipeOutNeedGemByLeftTimes(int32_t times);

    // The box (1) and diamond (3) entries, in order; the input is left alone.
    static std::vector<Model::RewardInfo> FilterRewards(const std::vector<Model::RewardInfo>& rewardList);
};

} // namespace KestroCat::Define
