#include "server/storage/StatementCache.h"

#include "server/storage/AccountTable.h"
#include "server/storage/Database.h"
#include "server/storage/PlayerTable.h"
#include "tests/server/TestPeer.h"

#include <future>
#include <string>
#include <thread>
#include <vector>

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

namespace KestroCatServerTest::StatementCacheTests {

using KestroCatServer::AccountTable;
using KestroCatServer::CachedStatement;
using KestroCatServer::Database;
using KestroCatServer::StatementCache;

namespace {

// An in-memory table of the numbers 1..5 and a cache on it.
class StatementCacheTest : public ::testing::Test {
protected:
    SQLite::Database db{":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE};

    void SetUp() override {
        db.exec("CREATE TABLE numbers (n INTEGER PRIMARY KEY NOT NULL)");
        db.exec("INSERT INTO numbers VALUES (1), (2), (3), (4), (5)");
    }

    static std::vector<int> Rows(CachedStatement& q) {
        std::vector<int> rows;
        while (q->executeStep()) {
            rows.push_back(q->getColumn(0).getInt());
        }
        return rows;
    }
};

// A statement comes back from a use that stopped halfway through its rows, or whose step
// failed, with no row pending and no value bound, and is the same prepared statement.
TEST_F(StatementCacheTest, ReturnedStatementIsResetAndUnbound) {
    StatementCache cache(db);
    const char* const above = "SELECT n FROM numbers WHERE n > ? ORDER BY n";
    SQLite::Statement* first = nullptr;
    {
        auto q = cache.Take(above);
        first = &*q;
        q->bind(1, 3);
        ASSERT_TRUE(q->executeStep());
        EXPECT_EQ(q->getColumn(0).getInt(), 4);
    }
    {
        auto q = cache.Take(above);
        EXPECT_TRUE(q.IsLent());
        EXPECT_EQ(&*q, first) << "the prepared statement is reused";
        EXPECT_EQ(Rows(q), std::vector<int>{})
            << "the earlier binding (3) is cleared: n > NULL matches nothing";
        q->reset();
        q->bind(1, 1);
        EXPECT_EQ(Rows(q), (std::vector<int>{2, 3, 4, 5}));
    }

    const char* const insert = "INSERT INTO numbers (n) VALUES (?)";
    {
        auto q = cache.Take(insert);
        q->bind(1, 2);
        EXPECT_THROW(q->exec(), SQLite::Exception) << "2 is there already";
    }
    {
        auto q = cache.Take(insert);
        q->bind(1, 6);
        EXPECT_EQ(q->exec(), 1);
    }
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM numbers").getInt(), 6);
    EXPECT_EQ(cache.Size(), 2u);
}

// The same text used twice at once (a helper calling another inside a row loop) gets a
// second, separate statement rather than the one being stepped.
TEST_F(StatementCacheTest, SameTextTwiceAtOnceGetsSeparateStatements) {
    StatementCache cache(db);
    const char* const all = "SELECT n FROM numbers ORDER BY n";
    auto outer = cache.Take(all);
    ASSERT_TRUE(outer->executeStep());
    {
        auto inner = cache.Take(all);
        EXPECT_FALSE(inner.IsLent());
        EXPECT_EQ(Rows(inner), (std::vector<int>{1, 2, 3, 4, 5}));
    }
    EXPECT_EQ(outer->getColumn(0).getInt(), 1);
    EXPECT_EQ(Rows(outer), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(cache.Size(), 1u);
}

// More texts than slots: the least recently used idle statement makes room, one still in
// use is never dropped, and every answer stays right.
TEST_F(StatementCacheTest, ManyDifferentStatementsStayWithinCapacity) {
    StatementCache cache(db, 4);
    auto held = cache.Take("SELECT n FROM numbers WHERE n = 5");
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20; ++i) {
            auto q = cache.Take("SELECT n + " + std::to_string(i) + " FROM numbers WHERE n = ?");
            q->bind(1, 1 + round);
            ASSERT_TRUE(q->executeStep());
            EXPECT_EQ(q->getColumn(0).getInt(), 1 + round + i);
            EXPECT_LE(cache.Size(), cache.Capacity());
        }
    }
    ASSERT_TRUE(held->executeStep());
    EXPECT_EQ(held->getColumn(0).getInt(), 5);

    // All slots lent out: the next text is prepared for its use alone.
    std::vector<CachedStatement> lent;
    for (int i = 0; i < 3; ++i) {
        lent.push_back(cache.Take("SELECT " + std::to_string(i)));
    }
    auto extra = cache.Take("SELECT 99");
    EXPECT_FALSE(extra.IsLent());
    ASSERT_TRUE(extra->executeStep());
    EXPECT_EQ(extra->getColumn(0).getInt(), 99);
    EXPECT_EQ(cache.Size(), 4u);
}

TEST_F(StatementCacheTest, RefusesBadSqlAndOtherThreadsAndOtherConnections) {
    StatementCache cache(db);
    EXPECT_THROW(cache.Take("SELECT n FROM no_such_table"), SQLite::Exception);
    EXPECT_EQ(cache.Size(), 0u) << "a text that does not prepare is not kept";

    std::exception_ptr offThread;
    std::thread([&] {
        try {
            cache.Take("SELECT 1");
        } catch (...) {
            offThread = std::current_exception();
        }
    }).join();
    EXPECT_THROW(std::rethrow_exception(offThread), std::logic_error);

    // Prepare uses this thread's cache only for its own connection.
    EXPECT_TRUE(StatementCache::Prepare(db, "SELECT 1").IsLent());
    SQLite::Database other(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    auto foreign = StatementCache::Prepare(other, "SELECT 1");
    EXPECT_FALSE(foreign.IsLent());
    EXPECT_EQ(cache.Size(), 1u);
}

void AddCachedToken(SQLite::Database& db, const std::string& token) {
    AccountTable::AddRequestToken(db, token, 0);
}

int CachedTokens(Database& database) {
    return database.Transaction(
        [](SQLite::Database& db) { return db.execAndGet("SELECT COUNT(*) FROM request_tokens").getInt(); });
}

// Pieces of one batch share the writer's statements: one whose insert failed, and one that
// threw while a select was still on a row, leave the statements usable for the next
// pieces, and only their own changes are undone.
TEST(ServerDatabaseStatements, StatementsSurviveFailedPiecesInOneBatch) {
    TempDir dir;
    Database database(dir.Path() / "game.db", false);
    database.Transaction([](SQLite::Database& db) { AddCachedToken(db, "kept"); });

    std::promise<void> release;
    auto released = release.get_future().share();
    database.Submit([released](SQLite::Database&) { released.wait(); }, nullptr);
    const char* const select = "SELECT token FROM request_tokens ORDER BY token";
    std::vector<Database::Work> pieces = {
        [](SQLite::Database& db) { AddCachedToken(db, "a"); },
        [](SQLite::Database& db) {
            AddCachedToken(db, "b");
            AddCachedToken(db, "kept"); // already there: the cached insert fails mid-step
        },
        [](SQLite::Database& db) { AddCachedToken(db, "c"); },
        [select](SQLite::Database& db) {
            AddCachedToken(db, "d");
            auto q = StatementCache::Prepare(db, select);
            (void)q->executeStep();
            throw std::runtime_error("gave up on a row");
        },
        [select](SQLite::Database& db) {
            auto q = StatementCache::Prepare(db, select);
            std::string tokens;
            while (q->executeStep()) {
                tokens += q->getColumn(0).getString() + " ";
            }
            if (tokens != "a c kept ") {
                throw std::runtime_error("read " + tokens);
            }
            AddCachedToken(db, "e");
        },
    };
    std::vector<std::promise<std::exception_ptr>> done(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        database.Submit(pieces[i], [&done, i](std::exception_ptr error) { done[i].set_value(error); });
    }
    release.set_value();
    const bool failed[] = {false, true, false, true, false};
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto error = done[i].get_future().get();
        EXPECT_EQ(error != nullptr, failed[i]) << "piece " << i;
        if (error && !failed[i]) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
    EXPECT_EQ(CachedTokens(database), 4); // kept, a, c, e
}

// Statements prepared before the schema changes are prepared again by SQLite, and a
// database closed after using them leaves no WAL behind (its statements were finalized
// before the connection closed).
TEST(ServerDatabaseStatements, SchemaChangeAndCloseWithCachedStatements) {
    TempDir dir;
    const auto file = dir.Path() / "game.db";
    KestroCatServer::PlayerRecord record;
    record.unionId = "u1";
    record.casId = "c1";
    record.coin = 10;
    {
        Database database(file, false);
        database.Transaction([&](SQLite::Database& db) { KestroCatServer::PlayerTable::Save(db, record); });
        database.Transaction([](SQLite::Database& db) {
            db.exec("ALTER TABLE players ADD COLUMN note TEXT NOT NULL DEFAULT ''");
            db.exec("DROP INDEX players_open_id");
            db.exec("CREATE INDEX players_open_id ON players(open_id, union_id)");
        });
        record.coin = 25;
        database.Transaction([&](SQLite::Database& db) { KestroCatServer::PlayerTable::Save(db, record); });
        const auto loaded = database.Transaction(
            [](SQLite::Database& db) { return KestroCatServer::PlayerTable::Load(db, "u1"); });
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->coin, 25);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    Database reopened(file, false);
    EXPECT_EQ(reopened.SchemaVersion(), Database::CurrentSchemaVersion);
    const auto loaded = reopened.Transaction(
        [](SQLite::Database& db) { return KestroCatServer::PlayerTable::Load(db, "u1"); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->coin, 25);
}

} // namespace

} // namespace KestroCatServerTest::StatementCacheTests
