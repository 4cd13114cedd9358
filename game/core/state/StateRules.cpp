/*
 * Writes server answers into the player records passed in by reference. Some rules copy totals the
 * server has counted, while others work out a change locally and send it through Shifted, which
 * refuses a result outside the valid range. FindWorn and PutOn do the slot lookup that Wear builds
 * on. No state is kept between calls.
 */
#include "game/core/state/StateRules.h"

#include "game/features/tasks/MainlineTaskRewardType.h"

#include <algorithm>
#include <limits>

namespace KestroCat::Manager::Rules {

std::optional<int32_t> Shifted(int32_t value, int32_t range) {
    // Added in 64 bits so the sum cannot overflow before it is tested: INT32_MAX plus 1 gives
    // 2147483648 and is refused, as is 5 with a range of -6.
    const int64_t result = static_cast<int64_t>(value) + range;
    if (result < 0 || result > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(result);
}

Model::EquipmentPtr FindWorn(const std::vector<Model::EquipmentPtr>& worn, const Model::EquipmentPtr& piece) {
    if (!piece) {
        return nullptr;
    }
    for (const auto& entry : worn) {
        // Every entry is dereferenced, so the list must hold no null pointers; an empty slot needs
        // a placeholder.
        if (entry->Slot() == piece->Slot()) {
            return entry;
        }
    }
    return nullptr;
}

int PutOn(std::vector<Model::EquipmentPtr>& worn, const Model::EquipmentPtr& piece) {
    if (!piece || piece->Slot() == Model::EquipmentType::Unknown) {
        return -1;
    }
    for (size_t i = 0; i < worn.size(); ++i) {
        if (worn[i]->Slot() == piece->Slot()) {
            worn[i] = piece;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void OpenBox(Model::BoxInfo& box, Model::EquipmentPtr& pending, Model::EquipmentPtr piece) {
    pending = std::move(piece);
    // With a count of 0 the shift is refused and the count stays 0, yet the piece still becomes
    // pending.
    if (const auto count = Shifted(box.Count, -1)) {
        box.Count = *count;
    }
}

int Wear(std::vector<Model::EquipmentPtr>& worn, Model::EquipmentPtr& pending,
         const Model::EquipmentPtr& piece) {
    // Looked up before PutOn overwrites the entry; afterwards the old piece could no longer be
    // found in the list.
    const Model::EquipmentPtr previous = FindWorn(worn, piece);
    pending = previous;
    const int index = PutOn(worn, piece);
    // A previous entry of level 0 or less is an empty-slot placeholder, so nothing is left pending
    // for the player to deal with.
    if (index >= 0 && (!previous || previous->Level() <= 0)) {
        pending = nullptr;
    }
    return index;
}

int32_t Sale(Model::UserBaseInfo& base, Model::EquipmentPtr& pending, const Model::UserBaseInfo& answer) {
    // Saved before the overwrite, since the gain is the difference of two totals: 500 before and
    // 620 in the answer returns 120.
    const int64_t before = base.Coin;
    base.Coin = answer.Coin;
    base.AllExp = answer.AllExp;
    pending = nullptr;
    return static_cast<int32_t>(answer.Coin - before);
}

void LevelUp(Model::UserBaseInfo& base, const Model::UserBaseInfo& answer) {
    base.Level = answer.Level;
    base.AllExp = answer.AllExp;
}

bool Totals(Model::UserInfo& info, int32_t box, int32_t diamond) {
    // Zero is a real total and is applied. A box of -1 with a diamond of 40 changes only the gems
    // and returns true.
    if (box >= 0) {
        info.BoxInfo.Count = box;
    }
    if (diamond >= 0) {
        info.BaseInfo.Gem = diamond;
    }
    return box >= 0 || diamond >= 0;
}

std::vector<int32_t> TaskRewards(Model::UserInfo& info, const std::vector<int32_t>& rewardTypes,
                                 const Model::RewardCountMap& counts) {
    const auto countOf = [&counts](Model::MainlineTaskRewardType type) {
        const auto found = counts.find(Model::RewardMapKey(type));
        return found == counts.end() ? 0 : found->second;
    };
    std::vector<int32_t> ungranted;
    // A type listed twice is granted twice with its full amount: two diamond entries with a count
    // of 5 add 10. A grant that would pass INT32_MAX is dropped whole and is not reported as
    // ungranted.
    for (const int32_t rewardType : rewardTypes) {
        switch (static_cast<Model::MainlineTaskRewardType>(rewardType)) {
        case Model::MainlineTaskRewardType::Diamond:
            if (const auto gem =
                    Shifted(info.BaseInfo.Gem, countOf(Model::MainlineTaskRewardType::Diamond))) {
                info.BaseInfo.Gem = *gem;
            }
            break;
        case Model::MainlineTaskRewardType::Box:
            if (const auto count = Shifted(info.BoxInfo.Count, countOf(Model::MainlineTaskRewardType::Box))) {
                info.BoxInfo.Count = *count;
            }
            break;
        default:
            ungranted.push_back(rewardType);
            break;
        }
    }
    return ungranted;
}

bool PayResult(Model::UserBaseInfo& base, const Model::PayResultInfo& result) {
    // Presence decides, not the value, so a carried total of 0 does replace the balance.
    if (result.coin) {
        base.Coin = *result.coin;
    }
    if (result.diamond) {
        base.Gem = *result.diamond;
    }
    return result.coin.has_value() || result.diamond.has_value();
}

void BoxStepBought(Model::UserInfo& info, int32_t steps, int32_t price) {
    info.BoxInfo.exp = steps < INT32_MAX ? steps + 1 : steps;
    // A price above the balance leaves the gold as it is instead of cutting it to 0: with 100 gold
    // and a price of 150, 100 remain.
    if (const auto coin = Shifted(info.BaseInfo.Coin, -price)) {
        info.BaseInfo.Coin = *coin;
    }
}

void BoxCountdownStarted(Model::BoxInfo& box, int32_t seconds) {
    box.status = Model::BoxInfo::StatusUpgrading;
    box.et = seconds;
}

bool BoxLevelFinished(Model::BoxInfo& box) {
    if (!box.IsUpgrading()) {
        return false;
    }
    // At level 30 the minimum of 31 and 30 keeps 30, but the steps and countdown are still cleared
    // and true is returned.
    box.Level = std::min(box.Level + 1, TopBoxLevel);
    box.exp = 0;
    box.status = Model::BoxInfo::StatusIdle;
    box.et = 0;
    return true;
}

bool BoxSpedUp(Model::UserInfo& info, const Model::BoxLvAcc& acc) {
    info.BoxInfo.et = std::max(acc.remain, 0);
    info.BaseInfo.Gem = acc.diamond;
    // Judged on the raw value: a remainder of -3 stores 0 and returns true. The level itself is
    // raised only in BoxLevelFinished.
    return acc.remain <= 0;
}

} // namespace KestroCat::Manager::Rules
