#pragma once

#include "server/rules/GameRules.h"

#include <array>
#include <cstdint>
#include <string>

namespace KestroCatServer {

// The server's copy of one player, as stored in the players table.
struct PlayerRecord {
    std::string unionId;
    std::string casId;
    std::string openId;
    int level = 1;
    int exp = 0; // total experience since level 1
    int coin = 0;
    int diamond = 0;

    int boxLevel = 1;
    int boxCount = 0;
    int boxExp = 0;    // progress steps bought at this box level
    int boxStatus = 0; // BoxInfo::StatusUpgrading while the box level-up countdown runs, else StatusIdle
    int64_t boxUpgradeEndMs = 0;
    std::string pending;    // equipment string of the opened piece awaiting wear/sale
    int64_t boxRegenMs = 0; // the time from which the next regenerated box is counted

    std::array<std::string, SlotCount> worn{}; // by slot 1..12; empty = nothing worn

    int taskId = 1;
    int taskFinish = 0;

    int64_t createdMs = 0;

    bool operator==(const PlayerRecord&) const = default;
};

} // namespace KestroCatServer
