/*
 * Applies the rules of boxes, equipment, tasks and levels to a player record that the caller owns.
 * A command first tests its preconditions; a refusal returns an error message and leaves the
 * record as it was, while a success edits the record, sets `changed` and lists its messages in
 * sending order. Task progress is a side effect of the commands and goes through Progress and
 * RefreshStateProgress. Time takes effect only through Advance, so callers bring a record up to
 * date with it before they rely on box counts or the countdown.
 */
#include "server/rules/CoreLoop.h"

#include "game/model/EquipmentRarity.h"
#include "game/model/GameDefine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KestroCatServer {

using KestroCat::Model::Equipment;
using KestroCat::Protocol::Message;
using KestroCat::Protocol::MessageType;

namespace {

// These numbers are matched against `conditionType` in the task table. The level condition and the
// three wearing conditions are read from the record by RefreshStateProgress; the others are
// counted as actions happen.
constexpr int ConditionOpenBox = 1;
constexpr int ConditionWear = 2;
constexpr int ConditionSale = 3;
constexpr int ConditionGetGold = 4;
constexpr int ConditionWearingExcellent = 5;
constexpr int ConditionPlayerLevel = 6;
constexpr int ConditionBuyBoxUpgrade = 9;
constexpr int ConditionWearingFine = 15;
constexpr int ConditionWearingRare = 16;
constexpr int ConditionBuyBoxUpgradeAccumulated = 22;
constexpr int SrcTypeDiamond = 1;
// Reward types are keys in text form in the task table, so FinishTask compares them through
// std::to_string.
constexpr int RewardBox = 1;
constexpr int RewardDiamond = 11;

// Adds in 64 bits and clamps to 0..2,147,483,647, so neither a large reward nor a negative amount
// can wrap a counter: 5 + (-8) gives 0.
int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// The level is derived from the total experience by the shared model, so the server does not keep
// a second formula for it.
int LevelOf(int exp) {
    KestroCat::Model::UserBaseInfo info;
    info.AllExp = exp;
    info.GetLevelExp();
    return info.Level;
}

} // namespace

PlayerRecord CoreLoop::NewPlayer(const std::string& unionId, const std::string& casId, int64_t nowMs) const {
    PlayerRecord r;
    r.unionId = unionId;
    r.casId = casId;
    // The experience of the start level's first point, so the level follows from it as always.
    r.exp = 0;
    // Sums the experience of all levels below the start level: for start level 3 it adds entries 0
    // and 1, for level 1 nothing.
    for (int level = 1; level < _rules.startLevel; ++level) {
        r.exp += KestroCat::Define::GameDefine::LevelExpList[static_cast<size_t>(level - 1)];
    }
    r.level = LevelOf(r.exp);
    r.coin = _rules.startCoin;
    r.diamond = _rules.startDiamond;
    r.boxLevel = 1;
    r.boxCount = _rules.startBoxCount;
    r.boxRegenMs = nowMs;
    // The chain starts at the first row, so the task table must not be empty.
    r.taskId = _rules.tasks.front().taskId;
    r.taskFinish = 0;
    r.createdMs = nowMs;
    return r;
}

bool CoreLoop::Advance(PlayerRecord& r, int64_t nowMs) const {
    bool changed = false;
    const int64_t interval = static_cast<int64_t>(_rules.boxRegenSeconds) * 1000;
    // Whole intervals are paid at once. With 60 s per box, a cap of 10 and 250 s passed, 4 boxes
    // are due: a count of 3 becomes 7 and the clock moves on 240 s, keeping the 10 s already
    // waited. A count of 8 only has room for 2, and the clock restarts at now. Stocks at or above
    // the cap, which task rewards can cause, are not touched.
    if (r.boxCount < _rules.boxRegenCap && nowMs - r.boxRegenMs >= interval) {
        const int64_t due = (nowMs - r.boxRegenMs) / interval;
        const int64_t room = _rules.boxRegenCap - r.boxCount;
        r.boxCount += static_cast<int>(std::min(due, room));
        r.boxRegenMs = r.boxCount >= _rules.boxRegenCap ? nowMs : r.boxRegenMs + due * interval;
        changed = true;
    }
    // One countdown gives one level. Going back to idle stops the next call from raising it again,
    // and the bought steps restart at 0 for the new level.
    if (r.boxStatus == KestroCat::Model::BoxInfo::StatusUpgrading && nowMs >= r.boxUpgradeEndMs) {
        r.boxLevel = std::min(r.boxLevel + 1, static_cast<int>(_rules.boxLevels.size()));
        r.boxStatus = KestroCat::Model::BoxInfo::StatusIdle;
        r.boxExp = 0;
        r.boxUpgradeEndMs = 0;
        changed = true;
    }
    return changed;
}

// Returns a pointer into the rules, or null when no row has this id, as after the last task, when
// FinishTask stores 0.
const MainlineTaskRow* CoreLoop::Task(int taskId) const {
    for (const auto& task : _rules.tasks) {
        if (task.taskId == taskId) {
            return &task;
        }
    }
    return nullptr;
}

// Moves progress only if the current task waits for this condition and is not complete yet.
// `absolute` sets the value instead of adding to it. The result stops at the goal: with a goal of
// 10, progress 8 and amount 5 it becomes 10.
bool CoreLoop::Progress(PlayerRecord& r, int conditionType, int amount, bool absolute) const {
    const auto* task = Task(r.taskId);
    if (!task || task->conditionType != conditionType || r.taskFinish >= task->conditionValue) {
        return false;
    }
    const int next = std::min(task->conditionValue, absolute ? amount : SaturatingAdd(r.taskFinish, amount));
    if (next == r.taskFinish) {
        return false;
    }
    r.taskFinish = next;
    return true;
}

bool CoreLoop::RefreshStateProgress(PlayerRecord& r) const {
    const auto* task = Task(r.taskId);
    if (!task) {
        return false;
    }
    int rarity = 0;
    switch (task->conditionType) {
    case ConditionPlayerLevel:
        // The level goes through Progress, so once the goal is reached this task stays complete.
        return Progress(r, ConditionPlayerLevel, r.level, true);
    case ConditionWearingExcellent:
        rarity = static_cast<int>(KestroCat::Model::EquipmentRarity::Excellent);
        break;
    case ConditionWearingFine:
        rarity = static_cast<int>(KestroCat::Model::EquipmentRarity::Fine);
        break;
    case ConditionWearingRare:
        rarity = static_cast<int>(KestroCat::Model::EquipmentRarity::Rare);
        break;
    default:
        return false;
    }
    int count = 0;
    for (const auto& piece : r.worn) {
        // Only pieces of exactly the task's rarity count; a piece of another rarity, higher or
        // lower, does not.
        if (!piece.empty() && static_cast<int>(Equipment::ParseEquipment(piece).Rarity()) == rarity) {
            ++count;
        }
    }
    // The count of worn pieces can also go down; the shown progress follows it.
    const int next = std::min(task->conditionValue, count);
    if (next == r.taskFinish) {
        return false;
    }
    r.taskFinish = next;
    return true;
}

// Both calls are made before their results are joined. A direct `||` would skip the refresh
// whenever the action itself had counted.
bool CoreLoop::CountProgress(PlayerRecord& r, int conditionType, int amount) const {
    const bool counted = amount > 0 && Progress(r, conditionType, amount, false);
    const bool refreshed = RefreshStateProgress(r);
    return counted || refreshed;
}

int64_t CoreLoop::Strength(const PlayerRecord& r) const {
    // Fractions are kept across all pieces and cut once at the end: two pieces worth 1.6 each give
    // 3, where rounding each piece would give 2.
    double strength = 0;
    for (const auto& piece : r.worn) {
        if (piece.empty()) {
            continue;
        }
        const Equipment e = Equipment::ParseEquipment(piece);
        const auto& w = _rules.strengthWeights;
        strength += w[0] * e.Speed() + w[1] * e.Health() + w[2] * e.Attack() + w[3] * e.Defense();
    }
    return static_cast<int64_t>(std::floor(strength));
}

KestroCat::Model::CurMainlineTaskMsg CoreLoop::TaskMsg(const PlayerRecord& r) const {
    KestroCat::Model::CurMainlineTaskMsg msg;
    const auto* task = Task(r.taskId);
    if (task) {
        msg.id = task->taskId;
        msg.req = task->conditionValue;
        msg.finish = r.taskFinish;
        // Task returns a row but not its position, so the row is found again as an iterator to
        // reach its neighbour. On the last row `next` stays unset.
        auto it = std::find_if(_rules.tasks.begin(), _rules.tasks.end(),
                               [&](const MainlineTaskRow& row) { return row.taskId == task->taskId; });
        if (it != _rules.tasks.end() && std::next(it) != _rules.tasks.end()) {
            msg.next =
                KestroCat::Model::NextMainlineTask{std::next(it)->taskId, std::next(it)->conditionValue, 0};
        }
    }
    return msg;
}

KestroCat::Model::BoxInfo CoreLoop::Box(const PlayerRecord& r, int64_t nowMs) const {
    KestroCat::Model::BoxInfo box;
    box.Level = r.boxLevel;
    box.Count = r.boxCount;
    box.Equipment = r.pending;
    box.status = r.boxStatus;
    // Rounded up to whole seconds and never below 0: 1,001 ms left shows as 2, and a countdown
    // that has passed but was not yet applied by Advance shows as 0.
    box.et = r.boxStatus == KestroCat::Model::BoxInfo::StatusUpgrading
                 ? static_cast<int32_t>(std::max<int64_t>(0, (r.boxUpgradeEndMs - nowMs + 999) / 1000))
                 : 0;
    box.exp = r.boxExp;
    return box;
}

KestroCat::Model::UserBaseInfo CoreLoop::BaseInfo(const PlayerRecord& r) const {
    KestroCat::Model::UserBaseInfo base;
    base.Level = r.level;
    base.AllExp = r.exp;
    base.Coin = r.coin;
    base.Gem = r.diamond;
    return base;
}

std::vector<std::string> CoreLoop::Equip(const PlayerRecord& r) const {
    std::vector<std::string> list;
    list.reserve(r.worn.size());
    for (const auto& piece : r.worn) {
        list.push_back(piece.empty() ? std::string(KestroCat::Model::UserInfo::EmptySlot) : piece);
    }
    return list;
}

KestroCat::Model::UserInfo CoreLoop::UserInfo(const PlayerRecord& r, int64_t nowMs) const {
    KestroCat::Model::UserInfo info;
    info.BaseInfo = BaseInfo(r);
    // Sent even when the chain of tasks is done, with id 0.
    info.CurMainlineTaskMsg = TaskMsg(r);
    info.BoxInfo = Box(r, nowMs);
    info.EquipmentsStr = Equip(r);
    return info;
}

KestroCat::Protocol::ServerMessage CoreLoop::PlayerInfoMessage(const PlayerRecord& r, int64_t nowMs) const {
    return Message<MessageType::PlayerInfo>{UserInfo(r, nowMs)};
}

KestroCat::Protocol::ServerMessage CoreLoop::TaskMessage(const PlayerRecord& r) const {
    return Message<MessageType::CurTask>{TaskMsg(r)};
}

// Callers add the current parts of the record, such as Box or Player, before the error is sent.
KestroCat::Model::ErrorMsg CoreLoop::Refusal(MessageType requestType, const std::string& msg) {
    KestroCat::Model::ErrorMsg error;
    error.RequestType = std::string(KestroCat::Protocol::WireName(requestType));
    error.Msg = msg;
    return error;
}

CommandResult CoreLoop::OpenBox(PlayerRecord& r, int64_t nowMs, std::mt19937_64& rng) const {
    CommandResult result;
    // The record has room for one waiting piece only, so another opening would overwrite it.
    if (r.boxCount <= 0 || !r.pending.empty()) {
        auto error = Refusal(MessageType::OpenBox,
                             r.boxCount <= 0 ? "no box left" : "a piece is waiting to be worn or sold");
        error.Box = Box(r, nowMs);
        result.messages.push_back(Message<MessageType::Error>{std::move(error)});
        return result;
    }
    if (r.boxCount >= _rules.boxRegenCap) {
        // The stock was full, so regeneration starts counting from this opening.
        r.boxRegenMs = nowMs;
    }
    // The piece is stored as text in `pending` and stays there until Wear or Sale takes it.
    const Equipment piece = _generator.Draw(r.boxLevel, r.level, rng);
    r.pending = piece.ToEquipmentString();
    r.boxCount -= 1;
    result.changed = true;
    result.messages.push_back(Message<MessageType::OpenBox>{{.equipId = r.pending}});
    if (Progress(r, ConditionOpenBox, 1, false)) {
        result.messages.push_back(TaskMessage(r));
    }
    return result;
}

CommandResult CoreLoop::Wear(PlayerRecord& r, int64_t nowMs) const {
    CommandResult result;
    if (r.pending.empty()) {
        auto error = Refusal(MessageType::WearEquipment, "nothing to wear");
        error.Box = Box(r, nowMs);
        error.Equip = Equip(r);
        result.messages.push_back(Message<MessageType::Error>{std::move(error)});
        return result;
    }
    const Equipment piece = Equipment::ParseEquipment(r.pending);
    const int slot = static_cast<int>(piece.Slot());
    // Slots count from 1 while the array starts at 0. The check runs before anything is changed,
    // so a throw leaves the record intact.
    if (slot < 1 || slot > SlotCount) {
        throw std::logic_error("pending piece has no slot: " + r.pending);
    }
    std::string& worn = r.worn[static_cast<size_t>(slot - 1)];
    // The pieces trade places: the one taken off becomes the waiting piece and must be worn or
    // sold before the next box. If the slot was empty, `pending` becomes empty and boxes can be
    // opened again.
    std::string previous = std::move(worn);
    worn = r.pending;
    r.pending = std::move(previous);
    result.changed = true;
    result.messages.push_back(Message<MessageType::WearEquipment>{{.equipId = worn}});
    // CountProgress is used instead of Progress because a swap can also change how many pieces of
    // a rarity are worn, up or down.
    if (CountProgress(r, ConditionWear, 1)) {
        result.messages.push_back(TaskMessage(r));
    }
    return result;
}

CommandResult CoreLoop::Sale(PlayerRecord& r, int64_t nowMs) const {
    CommandResult result;
    if (r.pending.empty()) {
        auto error = Refusal(MessageType::SaleEquipment, "nothing to sell");
        error.Player = BaseInfo(r);
        error.Box = Box(r, nowMs);
        result.messages.push_back(Message<MessageType::Error>{std::move(error)});
        return result;
    }
    const Equipment piece = Equipment::ParseEquipment(r.pending);
    const int coinBefore = r.coin;
    r.coin = SaturatingAdd(r.coin, _generator.SaleCoin(piece));
    r.exp = SaturatingAdd(r.exp, _generator.SaleExp(piece));
    r.pending.clear();
    result.changed = true;
    result.messages.push_back(Message<MessageType::SaleEquipment>{{.coin = r.coin, .exp = r.exp}});
    const bool saleProgress = Progress(r, ConditionSale, 1, false);
    // Counts the gold really gained, which is less than the sale price when the balance hits its
    // cap.
    const bool goldProgress = Progress(r, ConditionGetGold, r.coin - coinBefore, false);
    const int level = LevelOf(r.exp);
    bool levelProgress = false;
    // A sale that passes several levels sends one message with the final level. The refresh
    // follows the new `level`, since a level task reads it from the record.
    if (level > r.level) {
        r.level = level;
        result.messages.push_back(Message<MessageType::LevelUp>{{.lv = r.level, .exp = r.exp}});
        levelProgress = RefreshStateProgress(r);
    }
    if (saleProgress || goldProgress || levelProgress) {
        result.messages.push_back(TaskMessage(r));
    }
    return result;
}

CommandResult CoreLoop::FinishTask(PlayerRecord& r) const {
    CommandResult result;
    const auto* task = Task(r.taskId);
    if (!task || r.taskFinish < task->conditionValue) {
        auto error = Refusal(MessageType::FinishTask, task ? "task not complete" : "no task");
        error.Task = TaskMsg(r);
        result.messages.push_back(Message<MessageType::Error>{std::move(error)});
        return result;
    }
    // `boxes` only collects the number for the answer. Reward boxes may lift the stock above the
    // regeneration cap; Advance then adds none until it falls below again. Reward types other than
    // these two change nothing here.
    int boxes = 0;
    for (const auto& [type, count] : task->rewardMapCount) {
        if (type == std::to_string(RewardBox)) {
            boxes += count;
            r.boxCount = SaturatingAdd(r.boxCount, count);
        } else if (type == std::to_string(RewardDiamond)) {
            r.diamond = SaturatingAdd(r.diamond, count);
        }
    }
    auto it = std::find_if(_rules.tasks.begin(), _rules.tasks.end(),
                           [&](const MainlineTaskRow& row) { return row.taskId == task->taskId; });
    // The next task is the next row of the table, not the next higher id. After the last row the
    // id becomes 0, for which Task finds no row.
    r.taskId = std::next(it) != _rules.tasks.end() ? std::next(it)->taskId : 0;
    // Must come before the refresh: Progress skips a task whose progress is at its goal, so a
    // leftover 10 would block a level task with a goal of 5.
    r.taskFinish = 0;
    // A level or wearing task already reached counts at once.
    RefreshStateProgress(r);
    result.changed = true;
    result.messages.push_back(Message<MessageType::FinishTask>{{.exp = 0, .coin = 0, .boxCount = boxes}});
    // The client adds the reward from its copy of the task table; this is the next task.
    result.messages.push_back(TaskMessage(r));
    return result;
}

} // namespace KestroCatServer

namespace KestroCatServer {

namespace {

// Positive values round up and negative ones round toward 0: 1,500 ms gives 2, -500 gives 0 and
// -1,500 gives -1. A result of 0 or below means the countdown is over.
int64_t SecondsLeft(const PlayerRecord& r, int64_t nowMs) {
    // Whole seconds, rounded up, so a countdown shown as 0 has really ended.
    const int64_t ms = r.boxUpgradeEndMs - nowMs;
    return ms > 0 ? (ms + 999) / 1000 : -((-ms) / 1000);
}

} // namespace

// Buys one step of the current box level with gold. The level itself rises only later, through
// BoxLvUp and Advance.
CommandResult CoreLoop::BoxExp(PlayerRecord& r, int64_t nowMs) const {
    CommandResult result;
    const BoxLevelRow& row = _rules.BoxLevel(r.boxLevel);
    // The first reason that applies is the one reported, and an empty text means the step may be
    // bought.
    std::string refusal;
    if (r.boxLevel >= _rules.TopBoxLevel()) {
        refusal = "the box is at the top level";
    } else if (r.boxStatus == KestroCat::Model::BoxInfo::StatusUpgrading) {
        refusal = "the level-up countdown is running";
    } else if (r.boxExp >= row.step) {
        refusal = "every step of this level is bought";
    } else if (r.coin < row.coin) {
        refusal = "not enough gold";
    }
    if (!refusal.empty()) {
        auto error = Refusal(MessageType::BoxExp, refusal);
        error.Player = BaseInfo(r);
        error.Box = Box(r, nowMs);
        result.messages.push_back(Message<MessageType::Error>{std::move(error)});
        return result;
    }
    r.coin -= row.coin;
    r.boxExp += 1;
    result.changed = true;
    result.messages.push_back(Message<MessageType::BoxExp>{{.exp = r.boxExp, .coin = r.coin}});
    // Stored first so that both conditions are tried; the task waits for one condition, so at most
    // one of the calls counts.
    const bool counted = Progress(r, ConditionBuyBoxUpgrade, 1, false);
    if (Progress(r, ConditionBuyBoxUpgradeAccumulated, 1, false) || counted) {
        result.messages.push_back(TaskMessage(r));
    }
    return result;
}

// Starts the countdown once all steps are bought. No gold is taken here, as BoxExp charged each
// step.
CommandResult CoreLoop::BoxLvUp(PlayerRecord& r, int64_t nowMs) const {
    CommandResult result;
    const BoxLevelRow& row = _rules.BoxLevel(r.boxLevel);
    std::string refusal;
    if (r.boxLevel >= _rules.TopBoxLevel()) {
        refusal = "the box is at the top level";
    } else if (r.boxStatus == KestroCat::Model::BoxInfo::StatusUpgrading) {
        refusal = "the level-up countdown is running";
    } else if (r.boxExp < row.step) {
        refusal = "steps of this level are missing";
    }
    if (!refusal.empty()) {
        auto error = Refusal(MessageType::BoxLvUp, refusal);
        error.Box = Box(r, nowMs);
        result.messages.push_back(Message<MessageType::Error>{std::move(error)});
        return result;
    }
    r.boxStatus = KestroCat::Model::BoxInfo::StatusUpgrading;
    // `upgradePeriods` is added to a millisecond clock, so it counts milliseconds. `boxLevel`
    // stays as it is until Advance sees this end time pass.
    r.boxUpgradeEndMs = nowMs + row.upgradePeriods;
    result.changed = true;
    result.messages.push_back(
        Message<MessageType::BoxLvUp>{{.status = r.boxStatus, .et = SecondsLeft(r, nowMs)}});
    return result;
}

KestroCat::Protocol::ServerMessage CoreLoop::SpeedUp(PlayerRecord& r, int64_t nowMs, int64_t ms,
                                                     int srcType) const {
    r.boxUpgradeEndMs -= ms;
    // Read before Advance, which sets the end time to 0 when the level is done; afterwards the
    // difference would be the whole clock value. With 30,000 ms left and 60,000 taken off,
    // `remain` is -30.
    const int64_t remain = SecondsLeft(r, nowMs);
    // The level is done when the countdown ran out; applied here so the answer and the
    // record agree.
    Advance(r, nowMs);
    // The client reads whole seconds of 32 bits; a countdown never comes near the bounds.
    const auto seconds = static_cast<int32_t>(std::clamp<int64_t>(remain, std::numeric_limits<int32_t>::min(),
                                                                  std::numeric_limits<int32_t>::max()));
    // The diamond balance is read from the record, so a caller that charges for the speed-up must
    // do so before this call.
    return Message<MessageType::BoxLvAcc>{{.remain = seconds, .srcType = srcType, .diamond = r.diamond}};
}

CommandResult CoreLoop::BoxLvAcc(PlayerRecord& r, int64_t nowMs, int64_t times) const {
    CommandResult result;
    std::string refusal;
    // Only the times that still shorten the countdown are charged.
    const int64_t left = r.boxUpgradeEndMs - nowMs;
    // Rounds up to whole uses: with 60,000 ms per use and 150,000 ms left, 3 are needed, so a
    // request for 10 is charged as 3.
    const int64_t needed = (left + _rules.speedupMsPerTime - 1) / _rules.speedupMsPerTime;
    // The upper bound is at least 1 because std::clamp requires it not to lie below the lower one,
    // and `needed` can be negative once the end has passed. A countdown that is over but not yet
    // applied thus costs one use.
    const int64_t charged = std::clamp<int64_t>(times, 0, std::max<int64_t>(needed, 1));
    const int64_t price = charged * _rules.speedupDiamondPerTime;
    if (r.boxStatus != KestroCat::Model::BoxInfo::StatusUpgrading) {
        refusal = "no level-up countdown is running";
    } else if (times <= 0) {
        refusal = "\"times\" must be a whole number above 0";
    } else if (r.diamond < price) {
        refusal = "not enough diamonds";
    }
    if (!refusal.empty()) {
        auto error = Refusal(MessageType::BoxLvAcc, refusal);
        error.Player = BaseInfo(r);
        error.Box = Box(r, nowMs);
        result.messages.push_back(Message<MessageType::Error>{std::move(error)});
        return result;
    }
    // The cast cannot lose anything, since the price was just found to be no higher than the int
    // balance. The charge comes before SpeedUp so that its message shows the new balance.
    r.diamond -= static_cast<int>(price);
    result.changed = true;
    result.messages.push_back(SpeedUp(r, nowMs, charged * _rules.speedupMsPerTime, SrcTypeDiamond));
    return result;
}

} // namespace KestroCatServer
