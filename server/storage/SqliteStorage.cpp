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
class SqliteTables final : public Tables {
public:
    explicit SqliteTables(SQLite::Database& db) : _db(db) {}

    std::optional<PlayerRecord> LoadPlayer(const std::string& unionId) override {
        return PlayerTable::Load(_db, unionId);
    }
    bool InsertPlayer(const PlayerRecord& record) override { return PlayerTable::Insert(_db, record); }
    void SavePlayer(const PlayerRecord& record) override { PlayerTable::Save(_db, record); }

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
};

} // namespace

SqliteStorage::SqliteStorage(const std::filesystem::path& file, bool synchronousFull)
    : _file(file), _database(file, synchronousFull) {}

void SqliteStorage::Submit(const std::string&, Work work, Done done) {
    _database.Submit(
        [work = std::move(work)](SQLite::Database& db) {
            SqliteTables tables(db);
            work(tables);
        },
        std::move(done));
}

std::string SqliteStorage::Describe() const {
    return "sqlite " + _file.string();
}

} // namespace KestroCatServer
