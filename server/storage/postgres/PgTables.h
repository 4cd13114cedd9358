#pragma once

#include "server/storage/Storage.h"
#include "server/storage/postgres/PgConnection.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace KestroCatServer::Postgres {

// The Tables of one transaction of a worker on one PostgreSQL connection (read committed),
// handed to each of its pieces of work in turn. Begin locks the rows of the batch's players
// (FOR UPDATE, in key order, so two instances locking overlapping sets never wait on each
// other in a circle) and reads them in the same round trip; a player loaded later is locked
// as it is read. While the transaction holds a row no other instance can change it, so the
// pieces read and change these records here, and Commit writes the changed ones and commits
// in one round trip. A piece that touches other rows opens its savepoint with its first
// statement (sent together), so a piece that only reads and saves its player costs no round
// trip at all. Uniqueness (used signs, request tokens, devices, credited orders) is decided
// by the database in one statement, never by a read followed by a write. Every call throws
// PgError when the database fails.
class PgTables final : public Tables {
public:
    explicit PgTables(PgConnection& conn) : _conn(conn) {}

    // BEGIN, and the rows of `players` (sorted, each once) locked and read.
    void Begin(const std::vector<std::string>& players);
    // Around each piece: KeepPiece after it returned (its saves join the transaction's),
    // UndoPiece after it threw (its saves are forgotten and its statements rolled back).
    void KeepPiece();
    void UndoPiece();
    // Writes the players' rows that were saved and commits.
    void Commit();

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
    // A statement of the current piece; the piece's savepoint goes ahead of its first one.
    PgResult Run(const std::string& sql, const PgParams& params = {});

    PgConnection& _conn;
    // The locked players' records as the kept pieces left them, and which of them changed.
    std::unordered_map<std::string, PlayerRecord> _players;
    std::unordered_set<std::string> _changed;
    // The current piece's records (loaded or saved by it) until it is kept.
    std::unordered_map<std::string, PlayerRecord> _piecePlayers;
    std::unordered_set<std::string> _pieceChanged;
    // Saved without being read or inserted here: written by an upsert, not an update.
    std::unordered_set<std::string> _unread;
    std::unordered_set<std::string> _pieceUnread;
    bool _pieceSavepoint = false; // the current piece opened its savepoint
    bool _savepoint = false;      // a savepoint is open (the next piece releases it)
};

// The schema, versioned like the SQLite one. Brings it up to date once even when several
// instances start at the same moment: the version row is locked while the steps run, and
// each step is recorded in schema_history in the same transaction.
inline constexpr int CurrentSchemaVersion = 4;
void Migrate(PgConnection& conn);

} // namespace KestroCatServer::Postgres
