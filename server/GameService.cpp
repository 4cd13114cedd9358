#include "server/GameService.h"

#include "server/RandomToken.h"
#include "server/rest/ApiError.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_set>

#include <spdlog/spdlog.h>

namespace KestroCatServer {

namespace {

// Thrown out of a piece of work that the game API refused, so that none of it is kept.
struct Refused {};

} // namespace

GameService::GameService(Storage& storage, const GameRules& rules, Clock clock, uint64_t seed)
    : _storage(storage), _loop(rules), _clock(std::move(clock)), _rng(seed) {}

PlayerRecord GameService::LoadOrCreate(Tables& tables, const std::string& unionId, int64_t nowMs,
                                       bool& changed) {
    if (auto existing = tables.LoadPlayer(unionId)) {
        changed = _loop.Advance(*existing, nowMs);
        return *existing;
    }
    // Stored at once, so that when another instance creates the same player at the same
    // moment one of the two records wins and the other instance works on it (locked).
    PlayerRecord created = _loop.NewPlayer(unionId, RandomToken::Hex(16), nowMs);
    if (tables.InsertPlayer(created)) {
        spdlog::info("new player {}", unionId);
        changed = false;
        return created;
    }
    auto existing = tables.LoadPlayer(unionId);
    if (!existing) {
        throw std::runtime_error("player " + unionId + " neither created nor found");
    }
    changed = _loop.Advance(*existing, nowMs);
    return *existing;
}

GameService::Answers GameService::Run(Tables& tables, const Command& command) {
    using KestroCat::Protocol::MessageType;
    const int64_t now = _clock();
    bool changed = false;
    PlayerRecord record = LoadOrCreate(tables, command.unionId, now, changed);
    CommandResult result;
    switch (command.message.type) {
    case MessageType::OpenBox: {
        std::lock_guard lock(_rngMutex);
        result = _loop.OpenBox(record, now, _rng);
    } break;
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
        tables.SavePlayer(record);
    }
    if (command.pushPlayerInfo) {
        result.messages.push_back(_loop.PlayerInfoMessage(record, now));
    }
    return std::move(result.messages);
}

void GameService::Submit(Command command, CommandDone done) {
    auto answers = std::make_shared<Answers>();
    const std::string player = command.unionId;
    _storage.Submit(
        player,
        [this, answers, command = std::move(command)](Tables& tables) { *answers = Run(tables, command); },
        [answers, done = std::move(done)](std::exception_ptr error) {
            if (error) {
                answers->clear();
            }
            done(std::move(*answers), error);
        });
}

PlayerRecord GameService::Player(const std::string& unionId) {
    return _storage.Transaction(
        [&](Tables& tables) {
            bool changed = false;
            PlayerRecord record = LoadOrCreate(tables, unionId, _clock(), changed);
            if (changed) {
                tables.SavePlayer(record);
            }
            return record;
        },
        unionId);
}

nlohmann::json GameService::Update(const std::string& unionId,
                                   const std::function<nlohmann::json(PlayerWork&)>& fn) {
    PushHub::Messages pushes;
    // A refusal undoes the piece of work (the storage undoes a piece that throws) and is
    // raised again on the caller's thread from this copy.
    std::optional<ApiError> refusal;
    nlohmann::json answer;
    try {
        // The work may run again (a retried transaction), so it sets its results afresh.
        answer = _storage.Transaction(
            [&](Tables& tables) {
                refusal.reset();
                pushes.clear();
                const int64_t now = _clock();
                bool changed = false;
                PlayerRecord record = LoadOrCreate(tables, unionId, now, changed);
                PlayerWork work{tables, record, now, false, {}};
                nlohmann::json result;
                try {
                    result = fn(work);
                } catch (const ApiError& e) {
                    // Nothing is kept, not even what time did to the record: the next read
                    // applies it again the same way. Thrown on as a marker, so the storage undoes
                    // this piece of work; the refusal itself goes back to the caller below.
                    refusal.emplace(e.Code(), e.what());
                    throw Refused{};
                }
                if (changed || work.changed) {
                    tables.SavePlayer(record);
                }
                pushes = std::move(work.pushes);
                return result;
            },
            unionId);
    } catch (const Refused&) {
        // `refusal` holds it
    }
    if (refusal) {
        throw ApiError(refusal->Code(), refusal->what());
    }
    if (!pushes.empty()) {
        _pushes.Push(unionId, pushes);
    }
    return answer;
}

std::optional<PlayerRecord> GameService::FindPlayer(const std::string& unionId) {
    return _storage.Transaction([&](Tables& tables) { return tables.LoadPlayer(unionId); }, unionId);
}

PlayerRecord GameService::Register(const std::string& unionId, const std::string& openId) {
    return _storage.Transaction(
        [&](Tables& tables) {
            bool changed = false;
            PlayerRecord record = LoadOrCreate(tables, unionId, _clock(), changed);
            if (record.openId != openId) {
                record.openId = openId;
                changed = true;
            }
            if (changed) {
                tables.SavePlayer(record);
            }
            return record;
        },
        unionId);
}

void GameService::PushRegeneratedBoxes() {
    constexpr int64_t Never = std::numeric_limits<int64_t>::max();
    const std::vector<std::string> players = _pushes.Players();
    // Looked up once per entry: with thousands of players connected, a scan of the list per
    // entry would take the whole second.
    const std::unordered_set<std::string_view> connected(players.begin(), players.end());
    const int64_t now = _clock();
    std::vector<std::string> due;
    {
        std::lock_guard lock(_regenMutex);
        std::erase_if(_regenDue, [&](const auto& entry) { return !connected.contains(entry.first); });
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
        auto work = [this, player, look, interval](Tables& tables) {
            look->info.reset();
            const int64_t at = _clock();
            auto record = tables.LoadPlayer(player);
            if (!record) {
                look->nextDue = at + interval;
                return;
            }
            const int before = record->boxCount;
            if (_loop.Advance(*record, at)) {
                tables.SavePlayer(*record);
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
                _pushes.PushHere(player, {*look->info});
            }
        };
        try {
            _storage.Submit(player, std::move(work), std::move(done));
        } catch (const std::exception& e) {
            // The storage is stopping: nothing more to look at.
            spdlog::debug("box regeneration look skipped: {}", e.what());
            return;
        }
    }
}

} // namespace KestroCatServer
