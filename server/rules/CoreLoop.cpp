#include "server/rules/CoreLoop.h"

#include "game/model/BoxInfo.h"
#include "game/model/CurMainlineTaskMsg.h"
#include "game/model/UserBaseInfo.h"
#include "game/model/UserInfo.h"

#include <algorithm>
#include <limits>

namespace KestroCatServer {

using KestroCat::Model::Equipment;

namespace {

constexpr int ConditionOpenBox = 1;
constexpr int ConditionWear = 2;
constexpr int ConditionSale = 3;
constexpr int ConditionPlayerLevel = 6;
constexpr int RewardBox = 1;
constexpr int RewardDiamond = 11;

int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

int LevelOf(int exp) {
    KestroCat::Model::UserBaseInfo info;
    info.AllExp = exp;
    info.GetLevelExp();
    return info.Level;
}

} // namespace

nlohmann::ordered_json CoreLoop::Message(const std::string& type) {
    nlohmann::ordered_json message;
    message["type"] = type;
    return message;
}

nlohmann::ordered_json CoreLoop::Message(const std::string& type, nlohmann::json body) {
    auto message = Message(type);
    message["body"] = std::move(body);
    return message;
}

PlayerRecord CoreLoop::NewPlayer(const std::string& unionId, const std::string& casId, int64_t nowMs) const {
    PlayerRecord r;
    r.unionId = unionId;
    r.casId = casId;
    r.level = 1;
    r.exp = 0;
    r.coin = _rules.startCoin;
    r.diamond = _rules.startDiamond;
    r.boxLevel = 1;
    r.boxCount = _rules.startBoxCount;
    r.boxRegenMs = nowMs;
    r.taskId = _rules.tasks.front().taskId;
    r.taskFinish = 0;
    r.createdMs = nowMs;
    return r;
}

bool CoreLoop::Advance(PlayerRecord& r, int64_t nowMs) const {
    bool changed = false;
    const int64_t interval = static_cast<int64_t>(_rules.boxRegenSeconds) * 1000;
    if (r.boxCount < _rules.boxRegenCap && nowMs - r.boxRegenMs >= interval) {
        const int64_t due = (nowMs - r.boxRegenMs) / interval;
        const int64_t room = _rules.boxRegenCap - r.boxCount;
        r.boxCount += static_cast<int>(std::min(due, room));
        r.boxRegenMs = r.boxCount >= _rules.boxRegenCap ? nowMs : r.boxRegenMs + due * interval;
        changed = true;
    }
    if (r.boxStatus == 1 && nowMs >= r.boxUpgradeEndMs) {
        r.boxLevel = std::min(r.boxLevel + 1, static_cast<int>(_rules.boxLevels.size()));
        r.boxStatus = 0;
        r.boxExp = 0;
        r.boxUpgradeEndMs = 0;
        changed = true;
    }
    return changed;
}

const MainlineTaskRow* CoreLoop::Task(int taskId) const {
    for (const auto& task : _rules.tasks) {
        if (task.taskId == taskId) {
            return &task;
        }
    }
    return nullptr;
}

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

nlohmann::json CoreLoop::TaskJson(const PlayerRecord& r) const {
    KestroCat::Model::CurMainlineTaskMsg msg;
    const auto* task = Task(r.taskId);
    if (task) {
        msg.id = task->taskId;
        msg.req = task->conditionValue;
        msg.finish = r.taskFinish;
        auto it = std::find_if(_rules.tasks.begin(), _rules.tasks.end(),
                               [&](const MainlineTaskRow& row) { return row.taskId == task->taskId; });
        if (it != _rules.tasks.end() && std::next(it) != _rules.tasks.end()) {
            msg.next =
                KestroCat::Model::NextMainlineTask{std::next(it)->taskId, std::next(it)->conditionValue, 0};
        }
    }
    return msg.ToJson();
}

nlohmann::json CoreLoop::BoxJson(const PlayerRecord& r, int64_t nowMs) const {
    KestroCat::Model::BoxInfo box;
    box.Level = r.boxLevel;
    box.Count = r.boxCount;
    box.Equipment = r.pending;
    box.status = r.boxStatus;
    box.et = r.boxStatus == 1
                 ? static_cast<int32_t>(std::max<int64_t>(0, (r.boxUpgradeEndMs - nowMs + 999) / 1000))
                 : 0;
    box.exp = r.boxExp;
    return box.ToJson();
}

nlohmann::json CoreLoop::PlayerJson(const PlayerRecord& r) const {
    KestroCat::Model::UserBaseInfo base;
    base.Level = r.level;
    base.AllExp = r.exp;
    base.Coin = r.coin;
    base.Gem = r.diamond;
    return base.ToJson();
}

nlohmann::json CoreLoop::EquipJson(const PlayerRecord& r) const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& piece : r.worn) {
        list.push_back(piece.empty() ? std::string(KestroCat::Model::UserInfo::EmptySlot) : piece);
    }
    return list;
}

nlohmann::json CoreLoop::UserInfoJson(const PlayerRecord& r, int64_t nowMs) const {
    nlohmann::json info;
    info["player"] = PlayerJson(r);
    info["task"] = TaskJson(r);
    info["box"] = BoxJson(r, nowMs);
    info["equip"] = EquipJson(r);
    return info;
}

nlohmann::ordered_json CoreLoop::PlayerInfoMessage(const PlayerRecord& r, int64_t nowMs) const {
    return Message("playerInfo", UserInfoJson(r, nowMs));
}

nlohmann::ordered_json CoreLoop::Error(const std::string& requestType, const std::string& msg) const {
    nlohmann::json body;
    body["requestType"] = requestType;
    body["msg"] = msg;
    return Message("error", std::move(body));
}

CommandResult CoreLoop::OpenBox(PlayerRecord& r, int64_t nowMs, std::mt19937_64& rng) const {
    CommandResult result;
    if (r.boxCount <= 0 || !r.pending.empty()) {
        auto error =
            Error("openBox", r.boxCount <= 0 ? "no box left" : "a piece is waiting to be worn or sold");
        error["body"]["box"] = BoxJson(r, nowMs);
        result.messages.push_back(std::move(error));
        return result;
    }
    if (r.boxCount >= _rules.boxRegenCap) {
        // The stock was full, so regeneration starts counting from this opening.
        r.boxRegenMs = nowMs;
    }
    const Equipment piece = _generator.Draw(r.boxLevel, r.level, rng);
    r.pending = piece.ToEquipmentString();
    r.boxCount -= 1;
    result.changed = true;
    result.messages.push_back(Message("openBox", nlohmann::json{{"equipId", r.pending}}));
    if (Progress(r, ConditionOpenBox, 1, false)) {
        result.messages.push_back(Message("task", TaskJson(r)));
    }
    return result;
}

CommandResult CoreLoop::Wear(PlayerRecord& r, int64_t nowMs) const {
    CommandResult result;
    if (r.pending.empty()) {
        auto error = Error("wear", "nothing to wear");
        error["body"]["box"] = BoxJson(r, nowMs);
        error["body"]["equip"] = EquipJson(r);
        result.messages.push_back(std::move(error));
        return result;
    }
    const Equipment piece = Equipment::ParseEquipment(r.pending);
    const int slot = static_cast<int>(piece.Slot());
    if (slot < 1 || slot > SlotCount) {
        throw std::logic_error("pending piece has no slot: " + r.pending);
    }
    std::string& worn = r.worn[static_cast<size_t>(slot - 1)];
    std::string previous = std::move(worn);
    worn = r.pending;
    r.pending = std::move(previous);
    result.changed = true;
    result.messages.push_back(Message("wear", nlohmann::json{{"equipId", worn}}));
    if (Progress(r, ConditionWear, 1, false)) {
        result.messages.push_back(Message("task", TaskJson(r)));
    }
    return result;
}

CommandResult CoreLoop::Sale(PlayerRecord& r, int64_t nowMs) const {
    CommandResult result;
    if (r.pending.empty()) {
        auto error = Error("sale", "nothing to sell");
        error["body"]["player"] = PlayerJson(r);
        error["body"]["box"] = BoxJson(r, nowMs);
        result.messages.push_back(std::move(error));
        return result;
    }
    const Equipment piece = Equipment::ParseEquipment(r.pending);
    r.coin = SaturatingAdd(r.coin, _generator.SaleCoin(piece));
    r.exp = SaturatingAdd(r.exp, _generator.SaleExp(piece));
    r.pending.clear();
    result.changed = true;
    result.messages.push_back(Message("sale", nlohmann::json{{"coin", r.coin}, {"exp", r.exp}}));
    const bool saleProgress = Progress(r, ConditionSale, 1, false);
    const int level = LevelOf(r.exp);
    bool levelProgress = false;
    if (level > r.level) {
        r.level = level;
        result.messages.push_back(Message("levelUp", nlohmann::json{{"lv", r.level}, {"exp", r.exp}}));
        levelProgress = Progress(r, ConditionPlayerLevel, r.level, true);
    }
    if (saleProgress || levelProgress) {
        result.messages.push_back(Message("task", TaskJson(r)));
    }
    return result;
}

CommandResult CoreLoop::FinishTask(PlayerRecord& r) const {
    CommandResult result;
    const auto* task = Task(r.taskId);
    if (!task || r.taskFinish < task->conditionValue) {
        auto error = Error("finishTask", task ? "task not complete" : "no task");
        error["body"]["task"] = TaskJson(r);
        result.messages.push_back(std::move(error));
        return result;
    }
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
    r.taskId = std::next(it) != _rules.tasks.end() ? std::next(it)->taskId : 0;
    r.taskFinish = 0;
    // A level task already reached counts at once.
    Progress(r, ConditionPlayerLevel, r.level, true);
    result.changed = true;
    result.messages.push_back(
        Message("finishTask", nlohmann::json{{"exp", 0}, {"coin", 0}, {"boxCount", boxes}}));
    // The client adds the reward from its copy of the task table; this is the next task.
    result.messages.push_back(Message("task", TaskJson(r)));
    return result;
}

} // namespace KestroCatServer
