#pragma once

#include "game/model/BoxInfo.h"
#include "game/model/Equipment.h"
#include "game/model/RewardCountMap.h"
#include "game/model/UserBaseInfo.h"
#include "game/model/UserInfo.h"
#include "game/protocol/BoxLvAcc.h"
#include "game/protocol/PayResultInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How each answer of the game server changes the client's copy of the player: the client side
// of the server's rules. Pure functions over the records; the state store applies them to its
// own state and announces the result.
namespace KestroCat::Manager::Rules {

// `value` + `range` when the result stays within 0..INT32_MAX, else none.
std::optional<int32_t> Shifted(int32_t value, int32_t range);

// The first worn entry (maybe an empty-slot placeholder) of the piece's slot, or null.
Model::EquipmentPtr FindWorn(const std::vector<Model::EquipmentPtr>& worn, const Model::EquipmentPtr& piece);

// Puts the piece into the first entry of its slot; its index, or -1 for no piece, slot
// `Unknown` or a slot the list lacks.
int PutOn(std::vector<Model::EquipmentPtr>& worn, const Model::EquipmentPtr& piece);

// "openBox": the piece that came out is pending and one box is used (never below 0).
void OpenBox(Model::BoxInfo& box, Model::EquipmentPtr& pending, Model::EquipmentPtr piece);

// "wear": the piece is worn in its slot; the piece it replaced is pending, or nothing is when
// the slot was empty. Returns the slot's index, or -1 when the piece has no slot in the list.
int Wear(std::vector<Model::EquipmentPtr>& worn, Model::EquipmentPtr& pending,
         const Model::EquipmentPtr& piece);

// "sale": gold and total experience as the server counted them; the sold piece is no longer
// pending. Returns the gold the sale brought.
int32_t Sale(Model::UserBaseInfo& base, Model::EquipmentPtr& pending, const Model::UserBaseInfo& answer);

// "levelUp": level and total experience as the server counted them.
void LevelUp(Model::UserBaseInfo& base, const Model::UserBaseInfo& answer);

// Box count and diamonds as the server counted them (totals, not changes); a negative value
// leaves its total as it is. Returns whether either was set.
bool Totals(Model::UserInfo& info, int32_t box, int32_t diamond);

// A task's rewards, each reward type of `rewardTypes` in order with its amount in `counts`
// (0 when missing): diamonds and boxes are granted, a balance never leaves 0..INT32_MAX.
// Returns the reward types the client cannot grant, in order.
std::vector<int32_t> TaskRewards(Model::UserInfo& info, const std::vector<int32_t>& rewardTypes,
                                 const Model::RewardCountMap& counts);

// A purchase's result: the gold and diamond totals it carries replace the player's (nothing is
// added). Returns whether it carried either.
bool PayResult(Model::UserBaseInfo& base, const Model::PayResultInfo& result);

// The top box level; no level-up goes past it.
inline constexpr int32_t TopBoxLevel = 30;

// "boxExp" accepted: one more step is bought (`steps`, the count the buyer saw, plus one) and
// its price is taken from the gold (never below 0).
void BoxStepBought(Model::UserInfo& info, int32_t steps, int32_t price);

// "boxLvUp" accepted: the level-up countdown of `seconds` runs.
void BoxCountdownStarted(Model::BoxInfo& box, int32_t seconds);

// The countdown is over: one level up (never past TopBoxLevel), no steps, no countdown. Only a
// running countdown finishes; false, and nothing changes, when none runs (a speed-up or a
// pushed record already finished it).
bool BoxLevelFinished(Model::BoxInfo& box);

// "boxLvAcc": the countdown left (never below 0) and the diamond balance, both as the server
// counted them. True when the countdown is over.
bool BoxSpedUp(Model::UserInfo& info, const Model::BoxLvAcc& acc);

} // namespace KestroCat::Manager::Rules
