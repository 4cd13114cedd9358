#include "server/GameService.h"

#include "server/RandomToken.h"
#include "server/rest/ApiError.h"
#include "server/storage/PlayerTable.h"
#include "server/storage/StatementCache.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <spdlog/spdlog.h>

namespace KestroCatServer {

GameService::GameService(Database& database, const GameRules& rules, Clock clock, uint64_t seed)
    : _database(database), _loop(rules), _clock(std::move(clock)), _rng(seed) {}

PlayerRecord GameService::LoadOrCreate(SQLite::Database& db, const std::string& unionId, int64_t nowMs,
                                       bool& changed) {
    if (auto existing = PlayerTable::Load(db, unionId)) {
        changed = _loop.Advance(*existing, nowMs);
        return *existing;
    }
    changed = true;
    spdlog::info("new player {}", unionId);
    return _loop.NewPlayer(unionId, RandomToken::Hex(16), nowMs);
}

GameService::Answers GameService::Run(SQLite::Database& db, const Command& command) {
    using KestroCat::Protocol::MessageType;
    const int64_t now = _clock();
    bool changed = false;
    PlayerRecord record = LoadOrCreate(db, command.unionId, now, changed);
    CommandResult result;
    switch (command.message.type) {
    case MessageType::OpenBox:
        result = _loop.OpenBox(record, now, _rng);
        break;
    case MessageType::WearEquipment:
        result = _loop.Wear(record, now);
        break;
    case MessageType::SaleEquipment:
        result = _loop.Sale(record, now);
        break;
    case MessageType::FinishTask:
        result = _loop.FinishTask(record);
        break;
    case MessageType::BoxExp:
        result = _loop.BoxExp(record, now);
        break;
    case MessageType::BoxLvUp:
        result = _loop.BoxLvUp(record, now);
        break;
    case MessageType::BoxLvAcc:
        // Anything but a whole number of times reads as 0, which the rule refuses.
        result = _loop.BoxLvAcc(record, now, command.message.boxLvAcc.times);
        break;
    case MessageType::HandShake:
        break;
    default:
        spdlog::debug("socket command {} not handled", command.message.typeText);
        break;
    }
    if (changed || result.changed) {
        PlayerTable::Save(db, record);
    }
    if (command.pushPlayerInfo) {
        result.messages.push_back(_loop.PlayerInfoMessage(record, now));
    }
    return std::move(result.messages);
}

void GameService::Submit(Command command, CommandDone done) {
    auto answers = std::make_shared<Answers>();
    _database.Submit(
        [this, answers, command = std::move(command)](SQLite::Database& db) { *answers = Run(db, command); },
        [answers, done = std::move(done)](std::exception_ptr error) {
            if (error) {
                answers->clear();
            }
            done(std::move(*answers), error);
        });
}

PlayerRecord GameService::Player(const std::string& unionId) {
    return _database.Transaction([&](SQLite::Database& db) {
        bool changed = false;
        PlayerRecord record = LoadOrCreate(db, unionId, _clock(), changed);
        if (changed) {
            PlayerTable::Save(db, record);
        }
        return record;
    });
}

nlohmann::json GameService::Update(const std::string& unionId,
                                   const std::function<nlohmann::json(PlayerWork&)>& fn) {
    PushHub::Messages pushes;
    // A refusal is undone by its own savepoint and raised again on the caller's thread, so
    // the exception object never crosses threads.
    std::optional<ApiError> refusal;
    auto answer = _database.Transaction([&](SQLite::Database& db) {
        const int64_t now = _clock();
        bool changed = false;
        PlayerRecord record = LoadOrCreate(db, unionId, now, changed);
        PlayerWork work{db, record, now, false, {}};
        nlohmann::json result;
        StatementCache::Prepare(db, "SAVEPOINT player_work")->exec();
        try {
            result = fn(work);
            StatementCache::Prepare(db, "RELEASE player_work")->exec();
        } catch (const ApiError& e) {
            StatementCache::Prepare(db, "ROLLBACK TO player_work")->exec();
            StatementCache::Prepare(db, "RELEASE player_work")->exec();
            // Nothing is kept, not even what time did to the record: the next read
            // applies it again the same way.
            refusal.emplace(e.Code(), e.what());
            return result;
        }
        if (changed || work.changed) {
            PlayerTable::Save(db, record);
        }
        pushes = std::move(work.pushes);
        return result;
    });
    if (refusal) {
        throw ApiError(refusal->Code(), refusal->what());
    }
    if (!pushes.empty()) {
        _pushes.Push(unionId, pushes);
    }
    return answer;
}

std::optional<PlayerRecord> GameService::FindPlayer(const std::string& unionId) {
    return _database.Transaction([&](SQLite::Database& db) { return PlayerTable::Load(db, unionId); });
}

PlayerRecord GameService::Register(const std::string& unionId, const std::string& openId) {
    return _database.Transaction([&](SQLite::Database& db) {
        bool changed = false;
        PlayerRecord record = LoadOrCreate(db, unionId, _clock(), changed);
        if (record.openId != openId) {
            record.openId = openId;
            changed = true;
        }
        if (changed) {
            PlayerTable::Save(db, record);
        }
        return record;
    });
}

void GameService::PushRegeneratedBoxes() {
    constexpr int64_t Never = std::numeric_limits<int64_t>::max();
    const std::vector<std::string> players = _pushes.Players();
    const int64_t now = _clock();
    std::vector<std::string> due;
    {
        std::lock_guard lock(_regenMutex);
        std::erase_if(_regenDue, [&](const auto& entry) {
            return std::find(players.begin(), players.end(), entry.first) == players.end();
        });
        for (const auto& player : players) {
            auto [it, added] = _regenDue.try_emplace(player, 0);
            if (it->second <= now) {
                it->second = Never;
                due.push_back(player);
            }
        }
    }
    const int64_t interval = static_cast<int64_t>(_loop.Rules().boxRegenSeconds) * 1000;
    for (const auto& player : due) {
        struct Look {
            int64_t nextDue = 0;
            std::optional<KestroCat::Protocol::ServerMessage> info;
        };
        auto look = std::make_shared<Look>();
        auto work = [this, player, look, interval](SQLite::Database& db) {
            const int64_t at = _clock();
            auto record = PlayerTable::Load(db, player);
            if (!record) {
                look->nextDue = at + interval;
                return;
            }
            const int before = record->boxCount;
            if (_loop.Advance(*record, at)) {
                PlayerTable::Save(db, *record);
            }
            if (record->boxCount > before) {
                look->info = _loop.PlayerInfoMessage(*record, at);
            }
            // A full stock starts counting again from the next opening, which a later look
            // finds; until then one look per interval.
            look->nextDue =
                record->boxCount < _loop.Rules().boxRegenCap ? record->boxRegenMs + interval : at + interval;
        };
        auto done = [this, player, look](std::exception_ptr error) {
            {
                std::lock_guard lock(_regenMutex);
                if (auto it = _regenDue.find(player); it != _regenDue.end()) {
                    it->second = error ? 0 : look->nextDue;
                }
            }
            if (!error && look->info) {
                _pushes.Push(player, {*look->info});
            }
        };
        try {
            _database.Submit(std::move(work), std::move(done));
        } catch (const std::exception& e) {
            // The database is stopping: nothing more to look at.
            spdlog::debug("box regeneration look skipped: {}", e.what());
            return;
        }
    }
}

} // namespace KestroCatServer
