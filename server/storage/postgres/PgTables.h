#pragma once

#include "server/storage/Storage.h"
#include "server/storage/postgres/PgConnection.h"

namespace KestroCatServer::Postgres {

// The Tables of one piece of work on one PostgreSQL connection, inside the worker's
// transaction (read committed). A player's row is locked (FOR UPDATE) when it is loaded, and
// every other row of a player is only touched by work that holds that lock, so two instances
// never interleave a read-modify-write of one player. Uniqueness (used signs, request tokens,
// devices, credited orders) is decided by the database in one statement, never by a read
// followed by a write.
class PgTables final : public Tables {
public:
    explicit PgTables(PgConnection& conn) : _conn(conn) {}

    std::optional<PlayerRecord> LoadPlayer(const std::string& unionId) override;
    bool InsertPlayer(const PlayerRecord& record) override;
    void SavePlayer(const PlayerRecord& record) override;

    std::optional<std::string> OpenIdOfDevice(const std::string& deviceId) override;
    std::optional<std::string> DeviceOfOpenId(const std::string& openId) override;
    std::string AddDevice(const std::string& deviceId, const std::string& openId, int64_t nowMs) override;
    void AddRequestToken(const std::string& token, int64_t nowMs) override;
    RequestTokenUse UseRequestToken(const std::string& token, int64_t nowMs, int64_t ttlMs) override;
    void PruneRequestTokens(int64_t nowMs, int64_t ttlMs) override;

    BenefitCounter LoadBenefit(const std::string& unionId, int benefitId, int64_t day) override;
    void SaveBenefit(const std::string& unionId, int benefitId, const BenefitCounter& counter,
                     int64_t day) override;
    AdventureProgress LoadAdventure(const std::string& unionId) override;
    void SaveAdventure(const std::string& unionId, const AdventureProgress& progress) override;
    GiftPackState LoadGiftPack(const std::string& unionId, const std::string& pack, size_t rows) override;
    void SaveGiftPack(const std::string& unionId, const std::string& pack,
                      const GiftPackState& state) override;

    void CreateOrder(const StoredOrder& order) override;
    std::optional<StoredOrder> FindOrder(const std::string& orderNum) override;

    bool CreditOrder(const std::string& orderNum, const std::string& unionId, const std::string& productId,
                     int64_t nowMs) override;
    std::vector<std::string> CreditedProducts(const std::string& unionId) override;
    bool UseSign(const std::string& sign, int64_t nowMs, int64_t forgetBeforeMs) override;

    int SchemaVersion() override;

private:
    PgConnection& _conn;
};

// Locks the rows of `players` (sorted, each once) in that order, so that two instances
// locking overlapping sets of players never wait on each other in a circle.
void LockPlayers(PgConnection& conn, const std::vector<std::string>& players);

// The schema, versioned like the SQLite one. Brings it up to date once even when several
// instances start at the same moment: the version row is locked while the steps run, and
// each step is recorded in schema_history in the same transaction.
inline constexpr int CurrentSchemaVersion = 4;
void Migrate(PgConnection& conn);

} // namespace KestroCatServer::Postgres
