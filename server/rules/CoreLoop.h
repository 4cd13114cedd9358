#pragma once

#include "game/model/BoxInfo.h"
#include "game/model/CurMainlineTaskMsg.h"
#include "game/model/UserBaseInfo.h"
#include "game/model/UserInfo.h"
#include "game/protocol/ServerMessage.h"
#include "server/rules/EquipmentGenerator.h"
#include "server/rules/GameRules.h"
#include "server/storage/PlayerRecord.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace KestroCatServer {

// The answer to one command: the messages to send, in order, and whether the record
// changed (and so must be committed before they go out).
struct CommandResult {
    std::vector<KestroCat::Protocol::ServerMessage> messages;
    bool changed = false;
};

// The rules of the core loop on one player's record. Pure: no I/O, time and randomness
// come in as arguments.
class CoreLoop {
public:
    explicit CoreLoop(const GameRules& rules) : _rules(rules), _generator(rules) {}

    PlayerRecord NewPlayer(const std::string& unionId, const std::string& casId, int64_t nowMs) const;

    // Applies what time does on its own: boxes coming back, a finished box countdown.
    bool Advance(PlayerRecord& record, int64_t nowMs) const;

    CommandResult OpenBox(PlayerRecord& record, int64_t nowMs, std::mt19937_64& rng) const;
    CommandResult Wear(PlayerRecord& record, int64_t nowMs) const;
    CommandResult Sale(PlayerRecord& record, int64_t nowMs) const;
    CommandResult FinishTask(PlayerRecord& record) const;
    CommandResult BoxExp(PlayerRecord& record, int64_t nowMs) const;
    CommandResult BoxLvUp(PlayerRecord& record, int64_t nowMs) const;
    CommandResult BoxLvAcc(PlayerRecord& record, int64_t nowMs, int64_t times) const;

    // Takes `ms` off a running box countdown, finishing the level when it runs out. Returns
    // the "boxLvAcc" message (remain in seconds, 0 or below when the level is done).
    KestroCat::Protocol::ServerMessage SpeedUp(PlayerRecord& record, int64_t nowMs, int64_t ms,
                                               int srcType) const;

    // Counts `amount` of a game action (a task condition type) on the current task, and
    // re-reads the conditions that depend on the record (player level, worn rarities).
    // Returns true when the shown progress changed, so a "task" push is due.
    bool CountProgress(PlayerRecord& record, int conditionType, int amount) const;

    // The worn strength the adventure compares with a level's strength.
    int64_t Strength(const PlayerRecord& record) const;

    // The records the client keeps, as the server's copy of them.
    KestroCat::Protocol::ServerMessage PlayerInfoMessage(const PlayerRecord& record, int64_t nowMs) const;
    // The "task" push with the current task.
    KestroCat::Protocol::ServerMessage TaskMessage(const PlayerRecord& record) const;
    KestroCat::Model::UserInfo UserInfo(const PlayerRecord& record, int64_t nowMs) const;
    KestroCat::Model::CurMainlineTaskMsg TaskMsg(const PlayerRecord& record) const;
    KestroCat::Model::BoxInfo Box(const PlayerRecord& record, int64_t nowMs) const;
    KestroCat::Model::UserBaseInfo BaseInfo(const PlayerRecord& record) const;
    // Worn pieces by slot, "*" for an empty one.
    std::vector<std::string> Equip(const PlayerRecord& record) const;

    const GameRules& Rules() const { return _rules; }
    const EquipmentGenerator& Generator() const { return _generator; }

private:
    static KestroCat::Model::ErrorMsg Refusal(KestroCat::Protocol::MessageType requestType,
                                              const std::string& msg);
    // Counts progress on the current task; returns true when the shown progress changed.
    bool Progress(PlayerRecord& record, int conditionType, int amount, bool absolute) const;
    // Progress that follows from the record itself: level and worn pieces of a rarity.
    bool RefreshStateProgress(PlayerRecord& record) const;
    const MainlineTaskRow* Task(int taskId) const;

    const GameRules& _rules;
    EquipmentGenerator _generator;
};

} // namespace KestroCatServer
