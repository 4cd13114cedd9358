#include "server/storage/PlayerCache.h"

#include "server/storage/SqliteStorage.h"
#include "tests/server/TestPeer.h"

#include <future>

#include <gtest/gtest.h>

namespace KestroCatServerTest::PlayerCacheTests {

using namespace KestroCatServer;

namespace {

PlayerRecord Record(const std::string& unionId, int coin) {
    PlayerRecord r;
    r.unionId = unionId;
    r.casId = "cas-" + unionId;
    r.coin = coin;
    return r;
}

// The coin the cache holds for the player, or -1 when it holds nothing for it.
int CoinOf(PlayerCache& cache, const std::string& unionId) {
    const PlayerRecord* found = cache.Find(unionId);
    return found ? found->coin : -1;
}

// What a piece wrote is seen by what follows in the same batch; a piece undone or a batch
// rolled back forgets it, so the next read takes the row, which the rollback restored.
TEST(PlayerCache, WritesLastOnlyWhenTheirPieceAndBatchAreKept) {
    struct Case {
        const char* what;
        bool pieceKept;
        bool batchCommitted;
        int afterPiece; // the coin found by the next piece (-1: read the row)
        int afterBatch; // and once the batch ended
    };
    const Case cases[] = {
        {"kept and committed", true, true, 2, 2},
        {"piece undone", false, true, -1, -1},
        {"batch rolled back", true, false, 2, -1},
    };
    for (const auto& c : cases) {
        PlayerCache cache(10);
        cache.Loaded(Record("p", 1));
        cache.Loaded(Record("q", 7));
        cache.Written(Record("p", 2));
        EXPECT_EQ(CoinOf(cache, "p"), 2) << c.what << ": the piece sees its own write";
        cache.PieceEnded(c.pieceKept);
        EXPECT_EQ(CoinOf(cache, "p"), c.afterPiece) << c.what << ": the next piece of the batch";
        cache.BatchEnded(c.batchCommitted);
        EXPECT_EQ(CoinOf(cache, "p"), c.afterBatch) << c.what;
        EXPECT_EQ(CoinOf(cache, "q"), 7) << c.what << ": a record the batch did not write stays";
    }
    PlayerCache cache(10);
    cache.Written(Record("new", 5));
    cache.PieceEnded(true);
    cache.Written(Record("new", 6));
    cache.BatchEnded(false);
    EXPECT_EQ(cache.Find("new"), nullptr) << "a batch given up inside a piece forgets what both wrote";
}

TEST(PlayerCache, KeepsAtMostItsCapacityDroppingTheLeastRecentlyUsed) {
    PlayerCache cache(2);
    cache.Loaded(Record("a", 1));
    cache.Loaded(Record("b", 2));
    EXPECT_EQ(CoinOf(cache, "a"), 1); // a is now the most recently used
    cache.Loaded(Record("c", 3));
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(CoinOf(cache, "b"), -1);
    EXPECT_EQ(CoinOf(cache, "a"), 1);
    EXPECT_EQ(CoinOf(cache, "c"), 3);

    PlayerCache none(0);
    none.Loaded(Record("a", 1));
    none.Written(Record("b", 2));
    none.PieceEnded(true);
    none.BatchEnded(true);
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_EQ(CoinOf(none, "a"), -1);
    EXPECT_EQ(CoinOf(none, "b"), -1);
}

// A batch that SQLite gives up as a whole (as on an I/O error) keeps nothing, also not in the
// writer's records: the next command reads the player as committed before it.
TEST(PlayerCache, ABatchGivenUpLeavesTheCommittedRecord) {
    TempDir dir;
    SqliteStorage storage(dir.Path() / "game.db", false);
    storage.Transaction([](Tables& t) { t.InsertPlayer(Record("p", 1)); }, "p");
    std::promise<void> release;
    auto released = release.get_future().share();
    storage.Submit(
        "p", [released](Tables&) { released.wait(); }, nullptr);
    std::promise<std::exception_ptr> saved;
    storage.Submit(
        "p",
        [](Tables& t) {
            auto record = t.LoadPlayer("p");
            record->coin = 2;
            t.SavePlayer(*record);
        },
        [&saved](std::exception_ptr error) { saved.set_value(error); });
    // In the same batch: ends the transaction under the writer's feet.
    storage.Sqlite().Submit([](SQLite::Database& db) { db.exec("ROLLBACK"); }, nullptr);
    release.set_value();
    EXPECT_TRUE(saved.get_future().get()) << "the save is reported failed with its batch";
    EXPECT_EQ(storage.Transaction([](Tables& t) { return t.LoadPlayer("p"); }, "p")->coin, 1);
}

} // namespace

} // namespace KestroCatServerTest::PlayerCacheTests
