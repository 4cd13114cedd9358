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

// What a piece or a batch wrote is seen by what follows in the same batch, and kept only
// when the piece is kept and the batch commits.
TEST(PlayerCache, WritesLastOnlyWhenTheirPieceAndBatchAreKept) {
    struct Case {
        const char* what;
        bool pieceKept;
        bool batchCommitted;
        int after; // the coin found once the batch ended
    };
    const Case cases[] = {
        {"kept and committed", true, true, 2},
        {"piece undone", false, true, 1},
        {"batch rolled back", true, false, 1},
    };
    for (const auto& c : cases) {
        PlayerCache cache(10);
        cache.Loaded(Record("p", 1));
        cache.Written(Record("p", 2));
        EXPECT_EQ(CoinOf(cache, "p"), 2) << c.what << ": the piece sees its own write";
        cache.PieceEnded(c.pieceKept);
        EXPECT_EQ(CoinOf(cache, "p"), c.pieceKept ? 2 : 1) << c.what << ": the next piece of the batch";
        cache.BatchEnded(c.batchCommitted);
        EXPECT_EQ(CoinOf(cache, "p"), c.after) << c.what;
    }
    PlayerCache cache(10);
    cache.Written(Record("new", 5));
    cache.PieceEnded(true);
    cache.BatchEnded(false);
    EXPECT_EQ(cache.Find("new"), nullptr) << "a player created by a batch rolled back is not known";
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
    EXPECT_EQ(CoinOf(none, "b"), 2) << "the batch's own writes are still seen within it";
    none.BatchEnded(true);
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_EQ(CoinOf(none, "a"), -1);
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
