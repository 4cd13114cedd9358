#pragma once

#include "game/protocol/ClientCommand.h"
#include "server/Clock.h"
#include "server/net/PushHub.h"
#include "server/rules/CoreLoop.h"
#include "server/storage/Storage.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace KestroCatServer {

// The player-facing game logic over the storage. Every call is one piece of storage work:
// the record is loaded (and, on a shared back end, locked), time is applied, the command
// runs, and the change is committed before the answer is handed out. The storage runs one
// player's work in arrival order, and the row lock keeps other instances out meanwhile, so
// commands of one player from several connections apply one after the other.
class GameService {
public:
    GameService(Storage& storage, const GameRules& rules, Clock clock, uint64_t seed);

    struct Command {
        std::string unionId;
        // "handshake" runs no rule, it only loads (and creates) the player; an unknown type
        // does the same and is logged.
        KestroCat::Protocol::ClientCommand message;
        bool pushPlayerInfo = false; // append "playerInfo" with the record after the command
    };
    // The messages to send, in order; empty when `error` is set (nothing was kept).
    using Answers = std::vector<KestroCat::Protocol::ServerMessage>;
    using CommandDone = std::function<void(Answers answers, std::exception_ptr error)>;

    // Queues one socket command. `done` runs on a storage thread after the commit; it must only hand the
    // answers over to the connection's thread.
    void Submit(Command command, CommandDone done);

    // The record as committed (after applying time), creating the player on first sight.
    PlayerRecord Player(const std::string& unionId);
    std::optional<PlayerRecord> FindPlayer(const std::string& unionId);

    // Creates the player of `unionId` for the account `openId` when new; returns its record.
    PlayerRecord Register(const std::string& unionId, const std::string& openId);

    // One piece of work on a player's record for the game API: the record is loaded (or
    // created) with time applied, `fn` runs, the record is saved when `changed` was set (or
    // time changed it), and everything commits together. `fn` may throw to refuse; then
    // nothing of it is kept. After the commit, `pushes` go to the player's connections.
    struct PlayerWork {
        Tables& tables;
        PlayerRecord& record;
        const int64_t now;
        bool changed = false;
        PushHub::Messages pushes;
    };
    nlohmann::json Update(const std::string& unionId, const std::function<nlohmann::json(PlayerWork&)>& fn);

    // Brings every connected player's box stock up to date and pushes "playerInfo" to the
    // players whose boxes came back since the last look, once per regeneration step. A
    // player's record is read only once a box is due. Any thread; returns at once (the work
    // runs on a storage thread). The server calls it about once a second.
    void PushRegeneratedBoxes();

    PushHub& Pushes() { return _pushes; }
    const CoreLoop& Loop() const { return _loop; }
    int64_t Now() const { return _clock(); }

private:
    PlayerRecord LoadOrCreate(Tables& tables, const std::string& unionId, int64_t nowMs, bool& changed);

    Answers Run(Tables& tables, const Command& command);

    Storage& _storage;
    PushHub _pushes;
    CoreLoop _loop;
    Clock _clock;
    // Per connected player: when its next box is due (server time, ms); absent until first
    // looked at, kept at "never" while a look is under way.
    std::mutex _regenMutex;
    std::map<std::string, int64_t> _regenDue;
    std::mutex _rngMutex; // storage work of several players can run at once
    std::mt19937_64 _rng;
};

} // namespace KestroCatServer
