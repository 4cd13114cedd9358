#include "server/storage/SqliteStorage.h"

#include "server/storage/AccountTable.h"
#include "server/storage/AdventureTable.h"
#include "server/storage/BenefitTable.h"
#include "server/storage/GiftPackTable.h"
#include "server/storage/OrderTable.h"
#include "server/storage/PlayerTable.h"

namespace KestroCatServer {

namespace {

// The Tables of one piece of work on the writer's connection: the SQLite row mappings.
// The players' records go through the writer's PlayerCache: read from it when it has them,
// and every write reported to it.
class SqliteTables final : public Tables {
public:
    SqliteTables(SQLite::Database& db, PlayerCache& players) : _db(db), _players(players) {}

    std::optional<PlayerRecord> LoadPlayer(const std::string& unionId) override {
        if (const PlayerRecord* known = _players.Find(unionId)) {
            return *known;
        }
        auto loaded = PlayerTable::Load(_db, unionId);
        if (loaded) {
            _players.Loaded(*loaded);
        }
        return loaded;
    }
    bool InsertPlayer(const PlayerRecord& record) override {
        if (_players.Find(record.unionId) != nullptr || !PlayerTable::Insert(_db, record)) {
            return false;
        }
        _players.Written(record);
        return true;
    }
    void SavePlayer(const PlayerRecord& record) override {
        const PlayerRecord* known = _players.Find(record.unionId);
        if (known != nullptr && known->casId == record.casId && known->openId == record.openId &&
            known->createdMs == record.createdMs) {
            PlayerTable::SaveProgress(_db, record);
        } else {
            PlayerTable::Save(_db, record);
        }
        _players.Written(record);
    }

    std::optional<std::string> OpenIdOfDevice(const std::string& deviceId) override {
        return AccountTable::OpenIdOfDevice(_db, deviceId);
    }
    std::optional<std::string> DeviceOfOpenId(const std::string& openId) override {
        return AccountTable::DeviceOfOpenId(_db, openId);
    }
    std::string AddDevice(const std::string& deviceId, const std::string& openId, int64_t nowMs) override {
        if (auto known = AccountTable::OpenIdOfDevice(_db, deviceId)) {
            return *known;
        }
        AccountTable::AddDevice(_db, deviceId, openId, nowMs);
        return openId;
    }
    void AddRequestToken(const std::string& token, int64_t nowMs) override {
        AccountTable::AddRequestToken(_db, token, nowMs);
    }
    RequestTokenUse UseRequestToken(const std::string& token, int64_t nowMs, int64_t ttlMs) override {
        return AccountTable::UseRequestToken(_db, token, nowMs, ttlMs);
    }
    void PruneRequestTokens(int64_t nowMs, int64_t ttlMs) override {
        AccountTable::PruneRequestTokens(_db, nowMs, ttlMs);
    }

    BenefitCounter LoadBenefit(const std::string& unionId, int benefitId, int64_t day) override {
        return BenefitTable::Load(_db, unionId, benefitId, day);
    }
    void SaveBenefit(const std::string& unionId, int benefitId, const BenefitCounter& counter,
                     int64_t day) override {
        BenefitTable::Save(_db, unionId, benefitId, counter, day);
    }

    AdventureProgress LoadAdventure(const std::string& unionId) override {
        return AdventureTable::Load(_db, unionId);
    }
    void SaveAdventure(const std::string& unionId, const AdventureProgress& progress) override {
        AdventureTable::Save(_db, unionId, progress);
    }

    GiftPackState LoadGiftPack(const std::string& unionId, const std::string& pack, size_t rows) override {
        return GiftPackTable::Load(_db, unionId, pack, rows);
    }
    void SaveGiftPack(const std::string& unionId, const std::string& pack,
                      const GiftPackState& state) override {
        GiftPackTable::Save(_db, unionId, pack, state);
    }

    void CreateOrder(const StoredOrder& order) override { OrderTable::Create(_db, order); }
    std::optional<StoredOrder> FindOrder(const std::string& orderNum) override {
        return OrderTable::Find(_db, orderNum);
    }

    bool CreditOrder(const std::string& orderNum, const std::string& unionId, const std::string& productId,
                     int64_t nowMs) override {
        return OrderTable::Credit(_db, orderNum, unionId, productId, nowMs);
    }
    std::vector<std::string> CreditedProducts(const std::string& unionId) override {
        return OrderTable::CreditedProducts(_db, unionId);
    }
    bool UseSign(const std::string& sign, int64_t nowMs, int64_t forgetBeforeMs) override {
        return OrderTable::UseSign(_db, sign, nowMs, forgetBeforeMs);
    }

    int SchemaVersion() override { return _db.execAndGet("PRAGMA user_version").getInt(); }

private:
    SQLite::Database& _db;
    PlayerCache& _players;
};

} // namespace

SqliteStorage::SqliteStorage(const std::filesystem::path& file, bool synchronousFull, size_t cachedPlayers)
    : _file(file), _players(cachedPlayers), _observer(_players),
      _database(file, synchronousFull, Database::DefaultMaxBatch, {}, &_observer) {}

void SqliteStorage::Submit(const std::string&, Work work, Done done) {
    _database.Submit(
        [this, work = std::move(work)](SQLite::Database& db) {
            SqliteTables tables(db, _players);
            work(tables);
        },
        std::move(done));
}

std::string SqliteStorage::Describe() const {
    return "sqlite " + _file.string();
}

} // namespace KestroCatServer
