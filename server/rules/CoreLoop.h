#pragma once

#include "server/rules/EquipmentGenerator.h"
#include "server/rules/GameRules.h"
#include "server/storage/PlayerRecord.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace KestroCatServer {

// The answer to one command: the messages to send, in order, and whether the record
// changed (and so must be committed before they go out).
struct CommandResult {
    std::vector<nlohmann::ordered_json> messages;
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
    nlohmann::ordered_json SpeedUp(PlayerRecord& record, int64_t nowMs, int64_t ms, int srcType) const;

    // Counts `amount` of a game action (a task condition type) on the current task, and
    // re-reads the conditions that depend on the record (player level, worn rarities).
    // Returns true when the shown progress changed, so a "task" push is due.
    bool CountProgress(PlayerRecord& record, int conditionType, int amount) const;

    // The worn strength the adventure compares with a level's strength.
    int64_t Strength(const PlayerRecord& record) const;

    nlohmann::ordered_json PlayerInfoMessage(const PlayerRecord& record, int64_t nowMs) const;
    nlohmann::json UserInfoJson(const PlayerRecord& record, int64_t nowMs) const;
    nlohmann::json TaskJson(const PlayerRecord& record) const;
    nlohmann::json BoxJson(const PlayerRecord& record, int64_t nowMs) const;
    nlohmann::json PlayerJson(const PlayerRecord& record) const;
    nlohmann::json EquipJson(const PlayerRecord& record) const;

    static nlohmann::ordered_json Message(const std::string& type);
    static nlohmann::ordered_json Message(const std::string& type, nlohmann::json body);

    const GameRules& Rules() const { return _rules; }
    const EquipmentGenerator& Generator() const { return _generator; }

private:
    nlohmann::ordered_json Error(const std::string& requestType, const std::string& msg) const;
    // Counts progress on the current task; returns true when the shown progress changed.
    bool Progress(PlayerRecord& record, int conditionType, int amount, bool absolute) const;
    // Progress that follows from the record itself: level and worn pieces of a rarity.
    bool RefreshStateProgress(PlayerRecord& record) const;
    const MainlineTaskRow* Task(int taskId) const;

    const GameRules& _rules;
    EquipmentGenerator _generator;
};

} // namespace KestroCatServer
