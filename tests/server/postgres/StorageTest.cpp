// One suite over both back ends: what the game relies on from the storage, whichever it is.
#include "server/storage/SqliteStorage.h"
#include "server/storage/postgres/PostgresStorage.h"
#include "tests/server/PgCluster.h"
#include "tests/server/TestPeer.h"

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace KestroCatServerTest::StorageTests {

using namespace KestroCatServer;

namespace {

// Each value gives every StorageSuite test one run, so a rule checked there holds for both back
// ends unless the test itself branches on the parameter.
enum class Backend { Sqlite, Postgres };

// GoogleTest puts this after the test's name, as in
// Backends/StorageSuite.PlayerSideTablesRoundTrip/Sqlite. The names must differ from each other
// and hold only letters, digits and underscores.
std::string Name(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// Builds a record with fields of several kinds filled, so that comparing a loaded record with the
// saved one shows a lost or swapped column. The same arguments give an equal record again, which
// lets tests build their expected value with it.
PlayerRecord Player(const std::string& unionId, int coin = 500) {
    PlayerRecord r;
    r.unionId = unionId;
    r.casId = "cas-" + unionId;
    r.coin = coin;
    r.diamond = 100;
    r.boxCount = 30;
    // This needs 41 bits and ends in 123, so a column of 32 bits or one rounded to whole seconds
    // would fail the equality checks.
    r.boxUpgradeEndMs = 1'700'000'000'123;
    r.pending = "1-2-3";
    // Two slots far apart are filled and those between are left alone, so a shifted or shortened
    // list does not compare equal.
    r.worn[0] = "a";
    r.worn[11] = "b";
    r.createdMs = 1'700'000'000'000;
    return r;
}

// GoogleTest makes a new fixture for each test and back end, so each test starts on an empty
// database and can reuse plain ids such as "p".
class StorageSuite : public ::testing::TestWithParam<Backend> {
protected:
    // The database is created here and not in Open, so that a second Open in the same test finds
    // the data of the first. SharedCluster() is set by the global environment before the first
    // test.
    StorageSuite() {
        if (GetParam() == Backend::Postgres) {
            _uri = SharedCluster()->CreateDatabase();
        }
    }

    // Each call makes a new storage object on the test's one database. Tests drop the first object
    // and call this again to show that data was committed, and the PostgreSQL run of the
    // concurrency test keeps two objects open at once.
    std::unique_ptr<Storage> Open() {
        if (GetParam() == Backend::Sqlite) {
            return std::make_unique<SqliteStorage>(dir.Path() / "game.db", false);
        }
        Postgres::PostgresStorage::Options options;
        options.uri = _uri;
        options.connections = 3;
        return std::make_unique<Postgres::PostgresStorage>(options);
    }

    // The fixture outlives the storages, which are locals of the test bodies, so the SQLite file
    // is closed before this member goes away.
    TempDir dir;
    // Filled only for PostgreSQL; the SQLite run never reads it.
    std::string _uri;
};

// Follows one player through a missing load, an insert, a refused second insert, a save and a
// reopen.
TEST_P(StorageSuite, PlayerRecordsRoundTripAndInsertNeverOverwrites) {
    auto storage = Open();
    // Opening a new database already brings it to the current schema. A further schema step
    // changes this number, and also the one expected where several instances start together.
    EXPECT_EQ(storage->SchemaVersion(), 4);
    const PlayerRecord first = Player("p1");
    EXPECT_FALSE(storage->Transaction([](Tables& t) { return t.LoadPlayer("p1"); }, "p1"));
    EXPECT_TRUE(storage->Transaction([&](Tables& t) { return t.InsertPlayer(first); }, "p1"));
    // The coin differs from the first insert's (9 against 500), so the load below would show it if
    // the refused insert had overwritten the row.
    EXPECT_FALSE(storage->Transaction([&](Tables& t) { return t.InsertPlayer(Player("p1", 9)); }, "p1"))
        << "the second insert of a player is refused";
    EXPECT_EQ(storage->Transaction([](Tables& t) { return t.LoadPlayer("p1"); }, "p1"), first);
    // Covers values that are easy to lose: a coin close to the 32-bit limit of 2,147,483,647, a
    // task id of zero that must be stored as zero, and a slot between the two already filled.
    PlayerRecord changed = first;
    changed.coin = 2'000'000'000;
    changed.exp = 77;
    changed.taskId = 0;
    changed.worn[5] = "c";
    storage->Transaction([&](Tables& t) { t.SavePlayer(changed); }, "p1");
    // Closing the storage first means the next read cannot come from anything this object kept in
    // memory.
    storage.reset();
    EXPECT_EQ(Open()->Transaction([](Tables& t) { return t.LoadPlayer("p1"); }, "p1"), changed)
        << "kept across a reopen";
}

// Three pieces of one player each add a token, and the middle one throws. The tokens that can be
// used afterwards show what the batch kept.
TEST_P(StorageSuite, PieceThatThrowsUndoesOnlyItselfInItsBatch) {
    auto storage = Open();
    std::promise<void> release;
    // A shared future can be copied into the submitted work, which a plain std::future cannot.
    auto released = release.get_future().share();
    // Holds the worker, so the next pieces of the player queue up and run as one batch.
    storage->Submit(
        "p", [released](Tables&) { released.wait(); }, nullptr);
    // The completions write into these promises by reference, so the test has to wait for each one
    // before the vector goes out of scope. The gets below do that.
    std::vector<std::promise<std::exception_ptr>> done(3);
    const char* tokens[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        // The index and the token are captured by value because the piece runs after this turn of
        // the loop has ended.
        storage->Submit(
            "p",
            [i, token = tokens[i]](Tables& t) {
                // The token is added before the throw, so the failing piece has a row that must be
                // undone.
                t.AddRequestToken(token, 0);
                if (i == 1) {
                    throw std::runtime_error("refused");
                }
            },
            [&done, i](std::exception_ptr error) { done[i].set_value(error); });
    }
    // Released only when all three pieces are queued; earlier, the worker could take them one at a
    // time and the test would no longer exercise a batch.
    release.set_value();
    // A completion gets a null exception pointer on success, so false here means that the piece
    // was kept.
    EXPECT_FALSE(done[0].get_future().get());
    EXPECT_TRUE(done[1].get_future().get());
    EXPECT_FALSE(done[2].get_future().get());
    // Using a token spends it, so each token can be checked only once this way. Issue time and use
    // time are both 0, which keeps the age inside the lifetime of 1000.
    auto use = [&](const char* token) {
        return storage->Transaction([&](Tables& t) { return t.UseRequestToken(token, 0, 1000); });
    };
    EXPECT_EQ(use("a"), RequestTokenUse::Accepted);
    EXPECT_EQ(use("b"), RequestTokenUse::Unknown) << "the piece that threw left nothing";
    EXPECT_EQ(use("c"), RequestTokenUse::Accepted);
}

// Pieces of one batch on players' records: each sees what the pieces before it kept, and a
// piece that throws (after a statement the database refused, or after its own saves) leaves
// neither its records nor its other rows, while the pieces around it keep theirs.
TEST_P(StorageSuite, PiecesOfABatchSeeEachOthersRecordsAndAThrowUndoesOnlyItsOwn) {
    auto storage = Open();
    // Both players start at 0 coins, so the final coins are simply the sum of the additions that
    // were kept. The work is keyed to "p" although it also creates "other".
    storage->Transaction(
        [](Tables& t) {
            t.InsertPlayer(Player("p", 0));
            t.InsertPlayer(Player("other", 0));
        },
        "p");
    std::promise<void> release;
    auto released = release.get_future().share();
    storage->Submit(
        "p", [released](Tables&) { released.wait(); }, nullptr);
    // Adds to whatever the piece can see at that moment. A missing player throws instead of being
    // created, so a piece that cannot see an earlier piece's insert is reported as failed.
    auto addCoin = [](Tables& t, const std::string& unionId, int coin) {
        auto record = t.LoadPlayer(unionId);
        if (!record) {
            throw std::runtime_error("no " + unionId);
        }
        record->coin += coin;
        t.SavePlayer(*record);
    };
    // One piece of the batch; they are submitted in list order, and fails tells whether its
    // completion must receive an exception.
    struct Piece {
        const char* what;
        std::function<void(Tables&)> work;
        bool fails;
    };
    // The amounts given to "p" are 1, 10, 100 and 1000, so each digit of the final sum tells which
    // piece was kept. The order matters: the later pieces depend on the token and the player that
    // earlier ones leave behind.
    const std::vector<Piece> pieces = {
        {"saves", [&](Tables& t) { addCoin(t, "p", 1); }, false},
        {"saves, then throws",
         [&](Tables& t) {
             addCoin(t, "p", 10);
             throw std::runtime_error("refused");
         },
         true},
        {"sees the first save, adds a token",
         [&](Tables& t) {
             addCoin(t, "p", 100);
             t.AddRequestToken("kept", 0);
         },
         false},
        {"saves, then a statement the database refuses",
         [&](Tables& t) {
             // The record and the token "mine" are written before the refused statement, so there
             // is work of both kinds to undo.
             addCoin(t, "p", 1000);
             t.AddRequestToken("mine", 0);
             t.AddRequestToken("kept", 0); // issued already: the key refuses it
         },
         true},
        {"a player locked only now", [&](Tables& t) { addCoin(t, "other", 5); }, false},
        {"a player created in the batch",
         [&](Tables& t) {
             // The player starts at 7, gets 1 here and 2 from the next piece, which makes the 10
             // expected at the end.
             EXPECT_TRUE(t.InsertPlayer(Player("new", 7)));
             addCoin(t, "new", 1);
         },
         false},
        {"sees the created player", [&](Tables& t) { addCoin(t, "new", 2); }, false},
    };
    std::vector<std::promise<std::exception_ptr>> done(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        storage->Submit("p", pieces[i].work,
                        [&done, i](std::exception_ptr error) { done[i].set_value(error); });
    }
    release.set_value();
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Non-null means failed. The piece's label is printed, as the index alone would say
        // little.
        EXPECT_EQ(done[i].get_future().get() != nullptr, pieces[i].fails) << pieces[i].what;
    }
    // Reads in a transaction of its own after the batch. The player must exist, since the result
    // is dereferenced without a check.
    auto coin = [&](const char* unionId) {
        return storage->Transaction([&](Tables& t) { return t.LoadPlayer(unionId); }, unionId)->coin;
    };
    // 0 + 1 + 100: the 10 and the 1000 belong to pieces that threw. 1111 would mean that nothing
    // was undone, and 100 that the third piece missed the first one's save.
    EXPECT_EQ(coin("p"), 101);
    EXPECT_EQ(coin("other"), 5);
    EXPECT_EQ(coin("new"), 10);
    auto use = [&](const char* token) {
        return storage->Transaction([&](Tables& t) { return t.UseRequestToken(token, 0, 1000); });
    };
    // The duplicate insert was refused, yet the token issued by the earlier piece is still there
    // and unused.
    EXPECT_EQ(use("kept"), RequestTokenUse::Accepted);
    EXPECT_EQ(use("mine"), RequestTokenUse::Unknown) << "the refused piece left none of its rows";
    storage.reset();
    EXPECT_EQ(Open()->Transaction([](Tables& t) { return t.LoadPlayer("p"); }, "p")->coin, 101)
        << "committed, not only kept in memory";
}

// A record PostgreSQL refuses (text that is not UTF-8) is only written at the end of the
// batch: the batch then runs again piece by piece, so only that piece fails. SQLite keeps
// the bytes as they are.
TEST_P(StorageSuite, ARecordRefusedAtTheCommitFailsOnlyItsPiece) {
    auto storage = Open();
    storage->Transaction([](Tables& t) { t.InsertPlayer(Player("p", 0)); }, "p");
    std::promise<void> release;
    auto released = release.get_future().share();
    storage->Submit(
        "p", [released](Tables&) { released.wait(); }, nullptr);
    // The bytes FF and FE never occur in UTF-8, so PostgreSQL cannot take this as text. The array
    // is cut at its terminating zero, which leaves a string of two bytes.
    const std::string notText = "\xff\xfe";
    // Distinct powers of ten, so the final coin names the pieces that were kept.
    const int adds[] = {1, 10, 100};
    std::vector<std::promise<std::exception_ptr>> done(3);
    for (int i = 0; i < 3; ++i) {
        storage->Submit(
            "p",
            [&, i](Tables& t) {
                // On PostgreSQL this work can run more than once, so it loads the record anew on
                // each run and carries nothing over from an earlier one. Work that counted in a
                // captured variable would count twice.
                auto record = t.LoadPlayer("p");
                record->coin += adds[i];
                if (i == 1) {
                    // The work itself returns normally; only the write of the record at the commit
                    // is refused.
                    record->pending = notText;
                }
                t.SavePlayer(*record);
            },
            [&done, i](std::exception_ptr error) { done[i].set_value(error); });
    }
    release.set_value();
    // The one difference between the back ends in this test, on which the three expectations below
    // depend.
    const bool refused = GetParam() == Backend::Postgres;
    EXPECT_FALSE(done[0].get_future().get());
    EXPECT_EQ(done[1].get_future().get() != nullptr, refused);
    EXPECT_FALSE(done[2].get_future().get());
    const auto record = storage->Transaction([](Tables& t) { return t.LoadPlayer("p"); }, "p");
    // PostgreSQL keeps 0 + 1 + 100 = 101; SQLite keeps the middle piece too, 0 + 1 + 10 + 100 =
    // 111.
    EXPECT_EQ(record->coin, refused ? 101 : 111);
    // After the refusal the text is still the one the player was inserted with, so the third piece
    // did not save the bad text again with its own coin.
    EXPECT_EQ(record->pending, refused ? Player("p").pending : notText);
}

// A save that changes the player's open id (a registration) is kept as one that does not, and
// undone as well: what a piece saved and then undid is never read back, its ids included.
TEST_P(StorageSuite, SavesThatChangeTheIdsAreKeptAndUndoneAsOthers) {
    auto storage = Open();
    storage->Transaction([](Tables& t) { t.InsertPlayer(Player("p", 100)); }, "p");
    std::promise<void> release;
    auto released = release.get_future().share();
    storage->Submit(
        "p", [released](Tables&) { released.wait(); }, nullptr);
    // One save in the batch: each step sets the coin and the open id outright instead of adding to
    // them, so the coin found by the next step tells which save it sees.
    struct Step {
        const char* what;
        int coin;           // saved by the step
        const char* openId; // saved by the step
        bool throws;
    };
    // Kept and undone saves alternate, and each undone one leaves values (999, 998, "open-3") that
    // appear nowhere in the expected results.
    const Step steps[] = {
        {"kept", 101, "", false},
        {"undone", 999, "", true},
        {"kept with a new open id", 102, "open-2", false},
        {"undone with another open id", 998, "open-3", true},
    };
    std::vector<std::promise<int>> seen(std::size(steps)); // the coin each step found
    for (size_t i = 0; i < std::size(steps); ++i) {
        // The step is copied into the work, while the promises are shared by reference and must
        // outlive it. No completion is given, as the coin each step saw is what gets checked.
        storage->Submit(
            "p",
            [&seen, step = steps[i], i](Tables& t) {
                auto record = t.LoadPlayer("p");
                // Set before the save and the throw, so a failing step reports too. A promise
                // takes one value, so a step that ran a second time would throw here.
                seen[i].set_value(record->coin);
                record->coin = step.coin;
                record->openId = step.openId;
                t.SavePlayer(*record);
                if (step.throws) {
                    throw std::runtime_error("refused");
                }
            },
            nullptr);
    }
    release.set_value();
    // The start value 100, then 101 twice because the 999 was undone, then 102. The undone 998 is
    // ruled out by the read that follows.
    const int expectedSeen[] = {100, 101, 101, 102};
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(seen[i].get_future().get(), expectedSeen[i]) << "before the step " << steps[i].what;
    }
    // The whole record is compared, so a leftover "open-3" fails the test even when the coin is
    // right.
    auto expected = Player("p", 102);
    expected.openId = "open-2";
    EXPECT_EQ(storage->Transaction([](Tables& t) { return t.LoadPlayer("p"); }, "p"), expected);
    storage.reset();
    EXPECT_EQ(Open()->Transaction([](Tables& t) { return t.LoadPlayer("p"); }, "p"), expected)
        << "kept across a reopen";
}

// Checks the things that may be used once: request tokens, signs and orders, and then that a
// device keeps its first open id.
TEST_P(StorageSuite, TokensSignsOrdersAndDevicesAreUsedOnce) {
    auto storage = Open();
    // The second argument is the time of issue, from which the age is counted at use.
    storage->Transaction([](Tables& t) {
        t.AddRequestToken("fresh", 10'000);
        t.AddRequestToken("old", 0);
    });
    // The order counts, as the second use of "fresh" depends on the first. With a lifetime of
    // 1000, "fresh" is 10,500 - 10,000 = 500 old and accepted, while "old" is 5,000 old and
    // expired.
    struct Case {
        const char* token;
        int64_t now;
        RequestTokenUse expected;
    } cases[] = {
        {"fresh", 10'500, RequestTokenUse::Accepted},
        {"fresh", 10'500, RequestTokenUse::Used},
        {"old", 5'000, RequestTokenUse::Expired},
        {"nope", 0, RequestTokenUse::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(storage->Transaction([&](Tables& t) { return t.UseRequestToken(c.token, c.now, 1000); }),
                  c.expected)
            << c.token;
    }
    // At time 10,000 the token issued at 0 is far past the lifetime of 1000. The use below passes
    // time 0, at which its age would be 0, so Unknown can only mean that the row is gone.
    storage->Transaction([](Tables& t) { t.PruneRequestTokens(10'000, 1000); });
    EXPECT_EQ(storage->Transaction([](Tables& t) { return t.UseRequestToken("old", 0, 1000); }),
              RequestTokenUse::Unknown)
        << "pruned";

    // The last argument is the time before which accepted signs are forgotten; 0 forgets none of
    // those here.
    auto sign = [&](const char* text, int64_t now, int64_t forget) {
        return storage->Transaction([&](Tables& t) { return t.UseSign(text, now, forget); });
    };
    EXPECT_TRUE(sign("s1", 100, 0));
    EXPECT_FALSE(sign("s1", 200, 0)) << "a sign is accepted once";
    // s1 was accepted at 100, which lies before 150, so it is dropped and can be accepted again on
    // the next line.
    EXPECT_TRUE(sign("s2", 300, 150)) << "s1 is forgotten: its time is outside any window";
    EXPECT_TRUE(sign("s1", 400, 150));

    // Created in the order o1, o2, o3 but credited below as o2, o3, o1, so that the two orders can
    // be told apart.
    storage->Transaction([](Tables& t) {
        t.CreateOrder({"o1", "cas", "pl", "prodA", 1});
        t.CreateOrder({"o2", "cas", "pl", "prodB", 2});
        t.CreateOrder({"o3", "cas", "pl", "prodA", 3});
    });
    // The && stops at the first refusal, so true means that all three credits were accepted within
    // one transaction.
    EXPECT_TRUE(storage->Transaction([](Tables& t) {
        return t.CreditOrder("o2", "u", "prodB", 10) && t.CreditOrder("o3", "u", "prodA", 20) &&
               t.CreditOrder("o1", "u", "prodA", 30);
    }));
    EXPECT_FALSE(storage->Transaction([](Tables& t) { return t.CreditOrder("o1", "u", "prodA", 40); }))
        << "an order is credited once";
    // Each product appears once, in the order of its first credit: prodB at 10, then prodA at 20.
    // The second prodA at 30 adds nothing, and sorting by name or by creation would put prodA
    // first.
    EXPECT_EQ(storage->Transaction([](Tables& t) { return t.CreditedProducts("u"); }),
              (std::vector<std::string>{"prodB", "prodA"}));
    const auto order = storage->Transaction([](Tables& t) { return t.FindOrder("o1"); });
    ASSERT_TRUE(order);
    EXPECT_EQ(order->productId, "prodA");
    EXPECT_EQ(order->casId, "cas");

    // Returns the open id that is in force for the device, which is the given one only when the
    // device is new.
    EXPECT_EQ(storage->Transaction([](Tables& t) { return t.AddDevice("dev", "open-1", 0); }), "open-1");
    EXPECT_EQ(storage->Transaction([](Tables& t) { return t.AddDevice("dev", "open-2", 0); }), "open-1")
        << "a known device keeps its first open id";
    EXPECT_EQ(storage->Transaction([](Tables& t) { return t.DeviceOfOpenId("open-1"); }), "dev");
}

TEST_P(StorageSuite, PlayerSideTablesRoundTrip) {
    auto storage = Open();
    // The last argument of SaveBenefit is the day, 7, against which the loads below are compared.
    storage->Transaction([](Tables& t) {
        t.SaveBenefit("u", 1, {2, 12345}, 7);
        t.SaveAdventure("u", {12, {1, 3}, 9, 2});
        t.SaveGiftPack("u", "pack", {true, {true, false, true}, {false, true, false}});
    });
    const auto benefit = storage->Transaction([](Tables& t) { return t.LoadBenefit("u", 1, 7); });
    EXPECT_EQ(benefit.useNum, 2);
    EXPECT_EQ(benefit.lastUseMs, 12345);
    // The row saved for day 7 is still there, but read for day 8 its count no longer applies.
    EXPECT_EQ(storage->Transaction([](Tables& t) { return t.LoadBenefit("u", 1, 8); }).useNum, 0)
        << "a new day starts at 0";
    const auto adventure = storage->Transaction([](Tables& t) { return t.LoadAdventure("u"); });
    EXPECT_EQ(adventure.passed, 12);
    EXPECT_EQ(adventure.claimed, (std::set<int>{1, 3}));
    EXPECT_EQ(adventure.SweepsUsedOn(9), 2);
    // Three flags were saved and four are asked for, so the missing last one is filled with false
    // in both lists.
    const auto pack = storage->Transaction([](Tables& t) { return t.LoadGiftPack("u", "pack", 4); });
    EXPECT_TRUE(pack.vip);
    EXPECT_EQ(pack.rec, (std::vector<bool>{true, false, true, false})) << "a new row reads as not collected";
    EXPECT_EQ(pack.vipRec, (std::vector<bool>{false, true, false, false}));
}

// Two misuses must fail with an exception instead of hanging or being dropped.
TEST_P(StorageSuite, WaitingFromInsideWorkAndSubmittingAfterStopAreRefused) {
    auto storage = Open();
    std::promise<bool> refused;
    storage->Submit(
        "",
        [&](Tables&) {
            // Only std::logic_error is caught. With any other exception the promise would stay
            // unset and the get below would wait without end.
            try {
                storage->Transaction([](Tables&) {});
                refused.set_value(false);
            } catch (const std::logic_error&) {
                refused.set_value(true);
            }
        },
        nullptr);
    EXPECT_TRUE(refused.get_future().get());
    storage->Stop();
    // The refusal comes straight from Submit on the calling thread, not through the completion,
    // which is null here.
    EXPECT_THROW(storage->Submit(
                     "", [](Tables&) {}, nullptr),
                 std::runtime_error);
}

// Read-modify-writes of one player from many threads, and on PostgreSQL from two storages on
// one database (two instances): none is lost.
TEST_P(StorageSuite, ConcurrentReadModifyWritesOfOnePlayerLoseNothing) {
    // PostgreSQL gets a second storage on the same database, so an order kept only inside one
    // object would not be enough. SQLite runs with a single one.
    std::vector<std::unique_ptr<Storage>> storages;
    storages.push_back(Open());
    if (GetParam() == Backend::Postgres) {
        storages.push_back(Open());
    }
    storages[0]->Transaction([](Tables& t) { t.InsertPlayer(Player("hot", 0)); }, "hot");
    constexpr int Threads = 4;
    constexpr int Rounds = 50;
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i) {
        threads.emplace_back([&, i] {
            // With two storages, threads 0 and 2 use the first and threads 1 and 3 the second;
            // with one storage all four share it.
            Storage& storage = *storages[static_cast<size_t>(i) % storages.size()];
            for (int round = 0; round < Rounds; ++round) {
                // Load and save stay in one transaction keyed to the player. Split in two, both
                // threads could read the same coin and one addition would be lost.
                storage.Transaction(
                    [](Tables& t) {
                        auto record = t.LoadPlayer("hot");
                        record->coin += 1;
                        t.SavePlayer(*record);
                    },
                    "hot");
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // 4 threads of 50 rounds each must give exactly 200.
    EXPECT_EQ(storages[0]->Transaction([](Tables& t) { return t.LoadPlayer("hot"); }, "hot")->coin,
              Threads * Rounds);
}

// The database drops every connection of the server (a restart, a proxy's failover): the next
// batch finds its connection broken before it committed anything, runs again on a new one, and
// the caller never sees the break.
TEST(PostgresStorage, WorkAfterTheConnectionsWereCutRunsOnNewOnes) {
    const std::string uri = SharedCluster()->CreateDatabase();
    // Takes the name between "@/" and "?", so both must be in the URI. In "x@/db1?y" they are at 1
    // and 6: the name starts at 3 and is 6 - 1 - 2 = 3 characters long.
    const std::string database = uri.substr(uri.find("@/") + 2, uri.find('?') - uri.find("@/") - 2);
    Postgres::PostgresStorage::Options options;
    options.uri = uri;
    options.connections = 2;
    Postgres::PostgresStorage storage(options);
    storage.Transaction([](Tables& t) { t.InsertPlayer(Player("p", 0)); }, "p");
    constexpr int Rounds = 3;
    for (int round = 0; round < Rounds; ++round) {
        // Psql connects to the database "postgres" and ends only the sessions on this test's
        // database, so the rest of the shared cluster is left alone.
        SharedCluster()->Psql("postgres",
                              "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                                  database + "' AND pid <> pg_backend_pid()");
        // The work adds to the record it has just loaded, so running it again after an attempt
        // that was not committed still adds 1 only once.
        EXPECT_NO_THROW(storage.Transaction(
            [](Tables& t) {
                auto record = t.LoadPlayer("p");
                record->coin += 1;
                t.SavePlayer(*record);
            },
            "p"))
            << "round " << round;
        // Work without a player goes through the same recovery. The round is part of the token,
        // since adding the same one twice would be refused.
        EXPECT_NO_THROW(storage.Transaction([round](Tables& t) {
            t.AddRequestToken("t" + std::to_string(round), 0);
        })) << "round "
            << round;
    }
    EXPECT_EQ(storage.Transaction([](Tables& t) { return t.LoadPlayer("p"); }, "p")->coin, Rounds)
        << "each piece applied once";
}

// Without this line the parameterised tests would have no back end to run on.
INSTANTIATE_TEST_SUITE_P(Backends, StorageSuite, ::testing::Values(Backend::Sqlite, Backend::Postgres), Name);

} // namespace

} // namespace KestroCatServerTest::StorageTests
