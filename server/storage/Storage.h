#pragma once

#include "server/storage/PlayerRecord.h"
#include "server/storage/StoredRecords.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace KestroCatServer {

struct ServerSettings;

// One transaction's access to the stored rows. A Tables is handed to a piece of storage work
// and is valid only inside it; every call throws (std::exception) when the back end fails,
// and the work then undoes itself. Whatever a call changed becomes visible to other
// connections and instances only with the commit that follows the work.
class Tables {
public:
    virtual ~Tables() = default;

    // The player's record. On a back end shared by several instances this also locks the
    // player's row until the commit, so no other instance changes the player meanwhile.
    virtual std::optional<PlayerRecord> LoadPlayer(const std::string& unionId) = 0;
    // Adds a new player; false (and nothing changed) when the player exists already, for
    // example because another instance created it first: load it then.
    virtual bool InsertPlayer(const PlayerRecord& record) = 0;
    // Writes the whole record of a player that exists.
    virtual void SavePlayer(const PlayerRecord& record) = 0;

    // Devices known to the account service.
    virtual std::optional<std::string> OpenIdOfDevice(const std::string& deviceId) = 0;
    virtual std::optional<std::string> DeviceOfOpenId(const std::string& openId) = 0;
    // Adds the device with `openId` unless it is known; returns the device's open id either
    // way (the one stored first when two logins of a new device race).
    virtual std::string AddDevice(const std::string& deviceId, const std::string& openId, int64_t nowMs) = 0;

    // Request tokens of the account service.
    virtual void AddRequestToken(const std::string& token, int64_t nowMs) = 0;
    // Marks the token used when it was issued, unused and issued within `ttlMs`; a token is
    // accepted once even when two instances are handed it at the same moment.
    virtual RequestTokenUse UseRequestToken(const std::string& token, int64_t nowMs, int64_t ttlMs) = 0;
    // Drops tokens that can no longer be accepted (issued before now - 2 ttl).
    virtual void PruneRequestTokens(int64_t nowMs, int64_t ttlMs) = 0;

    // `day` is the game day (GameRules::Day) the counter is read or written for; uses of an
    // earlier day read as 0.
    virtual BenefitCounter LoadBenefit(const std::string& unionId, int benefitId, int64_t day) = 0;
    virtual void SaveBenefit(const std::string& unionId, int benefitId, const BenefitCounter& counter,
                             int64_t day) = 0;

    virtual AdventureProgress LoadAdventure(const std::string& unionId) = 0;
    virtual void SaveAdventure(const std::string& unionId, const AdventureProgress& progress) = 0;

    // Rows beyond what was stored read as not collected, so a pack can gain rows.
    virtual GiftPackState LoadGiftPack(const std::string& unionId, const std::string& pack, size_t rows) = 0;
    virtual void SaveGiftPack(const std::string& unionId, const std::string& pack,
                              const GiftPackState& state) = 0;

    virtual void CreateOrder(const StoredOrder& order) = 0;
    virtual std::optional<StoredOrder> FindOrder(const std::string& orderNum) = 0;

    // Records the order's credit to the player; false, and nothing written, when the order was
    // credited before. The order number is the credit's primary key, so this holds for any
    // number of concurrent verifications of one order, also on several instances.
    virtual bool CreditOrder(const std::string& orderNum, const std::string& unionId,
                             const std::string& productId, int64_t nowMs) = 0;
    // The products of the orders credited to the player, first purchase first, each once.
    virtual std::vector<std::string> CreditedProducts(const std::string& unionId) = 0;
    // Records a sign; false when it was used before (a unique key, so it is accepted once
    // across instances). Signs older than `forgetBeforeMs` may be dropped first: their
    // request time is outside the window anyway.
    virtual bool UseSign(const std::string& sign, int64_t nowMs, int64_t forgetBeforeMs) = 0;

    virtual int SchemaVersion() = 0;
};

// A batch whose transaction was not committed: logs why, and gives `batchError` to every piece
// in `errors` that has no error of its own (nothing of the batch was kept). Either back end.
void FailUncommittedBatch(std::vector<std::exception_ptr>& errors, const std::exception_ptr& batchError);

// Where the server keeps its rows: SQLite in one file for one instance, or PostgreSQL shared
// by several instances. Work is queued and run by the back end's own threads, several
// pieces per transaction; a piece's completion is called only after its commit, so a caller
// never learns of a change that is not committed. A piece that throws undoes only itself.
// The pieces for one player run one after the other in the order they were submitted.
//
// A piece of work may run more than once when the back end retries a transaction that lost
// a conflict with another instance (nothing of the lost run is kept): it must set its
// results, not add to them, and do nothing outside the Tables it is handed.
class Storage {
public:
    using Work = std::function<void(Tables&)>;
    // nullptr after the commit; else why the work did not happen (nothing of it was kept).
    using Done = std::function<void(std::exception_ptr error)>;

    virtual ~Storage() = default;

    // Queues `work` for the player `player` (empty: work that changes no player's rows).
    // `done` runs on a storage thread, so it must be quick (hand the result over to the
    // caller's own thread). Throws once the storage is stopped.
    virtual void Submit(const std::string& player, Work work, Done done) = 0;

    // Runs fn(Tables&) on a storage thread and waits for its commit; returns fn's result or
    // throws what fn threw. Throws std::logic_error when called from inside storage work
    // (it would wait on itself).
    template <typename Fn>
    auto Transaction(Fn&& fn, const std::string& player = {});

    // Runs what is queued, commits it, then ends the storage threads. Idempotent.
    virtual void Stop() = 0;

    // True on the back end's own threads (inside storage work).
    virtual bool InsideWork() const = 0;

    // What the log says about the store: never a password.
    virtual std::string Describe() const = 0;

    int SchemaVersion();
};

// The back end `settings.database` names: a postgresql:// URI is PostgreSQL (with `password`,
// DatabasePassword's answer), anything else the SQLite file. Opens it and brings the schema up
// to date; throws when that fails.
std::unique_ptr<Storage> OpenStorage(const ServerSettings& settings, std::optional<std::string> password);
// The PostgreSQL password of server.database_password_file, or nullopt when none is set
// (libpq then reads PGPASSWORD or PGPASSFILE). Throws when the file cannot be read or is
// readable by others than its owner.
std::optional<std::string> DatabasePassword(const ServerSettings& settings);

template <typename Fn>
auto Storage::Transaction(Fn&& fn, const std::string& player) {
    using Result = std::invoke_result_t<Fn&, Tables&>;
    if (InsideWork()) {
        throw std::logic_error("Storage::Transaction called from inside storage work");
    }
    std::promise<void> finished;
    auto future = finished.get_future();
    auto finish = [&finished](std::exception_ptr error) {
        error ? finished.set_exception(std::move(error)) : finished.set_value();
    };
    if constexpr (std::is_void_v<Result>) {
        Submit(
            player, [&fn](Tables& tables) { fn(tables); }, finish);
        future.get();
    } else {
        std::optional<Result> result;
        Submit(
            player, [&fn, &result](Tables& tables) { result.emplace(fn(tables)); }, finish);
        future.get();
        return std::move(*result);
    }
}

inline int Storage::SchemaVersion() {
    return Transaction([](Tables& tables) { return tables.SchemaVersion(); });
}

} // namespace KestroCatServer
