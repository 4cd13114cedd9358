#include "server/GameService.h"

#include "server/RandomToken.h"
#include "server/rest/ApiError.h"
#include "server/storage/PlayerTable.h"
#include "server/storage/StatementCache.h"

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

namespace {

// "times" of "boxLvAcc" travels at the top level of the message; anything but a whole number
// reads as 0, which the rule refuses.
int64_t TimesOf(const nlohmann::json& envelope) {
    const auto it = envelope.find("times");
    if (it == envelope.end() || !it->is_number_integer()) {
        return 0;
    }
    return it->get<int64_t>();
}

} // namespace

GameService::Answers GameService::Run(SQLite::Database& db, const Command& command) {
    const int64_t now = _clock();
    bool changed = false;
    PlayerRecord record = LoadOrCreate(db, command.unionId, now, changed);
    CommandResult result;
    const std::string& type = command.type;
    if (type == "openBox") {
        result = _loop.OpenBox(record, now, _rng);
    } else if (type == "wear") {
        result = _loop.Wear(record, now);
    } else if (type == "sale") {
        result = _loop.Sale(record, now);
    } else if (type == "finishTask") {
        result = _loop.FinishTask(record);
    } else if (type == "boxExp") {
        result = _loop.BoxExp(record, now);
    } else if (type == "boxLvUp") {
        result = _loop.BoxLvUp(record, now);
    } else if (type == "boxLvAcc") {
        result = _loop.BoxLvAcc(record, now, TimesOf(command.envelope));
    } else if (type != "handshake") {
        spdlog::debug("socket command {} not handled", type);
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

} // namespace KestroCatServer
